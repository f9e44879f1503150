// What the command line prints of a layout: the size and statistics the window shows, and the cut.
#pragma once

#include "edit/cut_stats.h"
#include "model/drawing_store.h"
#include "view/layout_summary.h"

namespace pendrake::cli {

// One line each: "寸法 X , Y: …", "線分: …", "円弧: …", "円: …", "総要素: …", "切断: …", "曲げ線 …";
// the first five in the texts of the layout window's labels.
void printLayoutReport(const LayoutSummary& summary, const CutStats& cut);

}  // namespace pendrake::cli
