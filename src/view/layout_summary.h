// The layout window's information as values: the layout's size and its drawing's statistics,
// rounded as shown, and the texts the window and the command line show of them.
#pragma once

#include <cstdint>
#include <string>

#include "model/drawing_store.h"

namespace pendrake {

// The frame "レイアウト情報": sizeX and sizeY of the layout, millimetres rounded to 0.01.
struct LayoutSize {
    double x = 0, y = 0;
    friend bool operator==(const LayoutSize&, const LayoutSize&) = default;
};

// The last row of the frame "要素情報": lines, arcs and circles together.
inline std::int32_t elementCount(const LayoutStats& s) { return s.lineCount + s.arcCount + s.circleCount; }
// The sum of the totals as they stand (the rounded ones once shown), in this order.
inline double totalLength(const LayoutStats& s) { return s.lineTotal + s.arcTotal + s.circleTotal; }

// What the layout window shows last: the size from the last load, trim or turn, and the
// statistics of the last drawing of the layout. The two change at different moments (a
// mirror redraws but leaves the size as shown before), so they are kept as given.
struct LayoutSummary {
    LayoutSize size;
    LayoutStats stats;  // each total rounded to 0.01
    friend bool operator==(const LayoutSummary&, const LayoutSummary&) = default;
};

// "2 個": a count as short number text.
std::string countLabelText(std::int32_t count);
// ".5 ミリ": a total as short number text, no zero before the point.
std::string lengthLabelText(double total);
// "0.5 ミリ": a layout size as plain number text.
std::string sizeLabelText(double size);

// Each total rounded to 0.01 (whole part of value x 100 + 0.5, over 100).
void roundStats(LayoutStats& stats);

// Replaces sizeX and sizeY of the slot by their values rounded to 0.01 and returns them:
// the size as the window shows it after a load, a trim and a turn.
LayoutSize roundLayoutSize(ViewSlot& slot);

}  // namespace pendrake
