// What the command line prints of a layout: the window's size and statistics labels, and the cut.
#pragma once

#include "cli/headless_hooks.h"
#include "model/drawing_store.h"

namespace pendrake::cli {

// One line each: "寸法 X , Y: …", "線分: …", "円弧: …", "円: …", "総要素: …", "切断: …", "曲げ線 …".
void printLayoutReport(const HeadlessHooks& hooks, const ViewSlot& layout);

}  // namespace pendrake::cli
