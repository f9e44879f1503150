// The size and statistics labels of the layout window and their texts.
#pragma once

#include <cstdint>
#include <string>

#include "model/drawing_store.h"
#include "view/view_hooks.h"

namespace pendrake {

// "2 個": a count as short number text.
std::string countLabelText(std::int32_t count);
// ".5 ミリ": a total as short number text, no zero before the point.
std::string lengthLabelText(double total);
// "0.5 ミリ": a layout size as plain number text.
std::string sizeLabelText(double size);

// Each total rounded to 0.01 (whole part of value x 100 + 0.5, over 100).
void roundStats(LayoutStats& stats);

// Label16/15 lines, Label19/23 arcs, Label25/26 circles, Label28/22 all three; the total
// length is the sum of the totals as they stand (rounded by the caller).
void showStatsLabels(const LayoutStats& stats, ViewHooks& hooks);

// Replaces sizeX and sizeY of the slot by their values rounded to 0.01 and shows them in
// Label10 and Label11; used after a load, a trim and a turn of the layout.
void showLayoutSize(ViewSlot& slot, ViewHooks& hooks);

}  // namespace pendrake
