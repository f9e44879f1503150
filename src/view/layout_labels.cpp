// The size and statistics labels of the layout window.
#include "view/layout_labels.h"

#include "calc/number_text.h"

namespace pendrake {

// Counts and totals use the short number text; only the layout size uses the plain one.
std::string countLabelText(std::int32_t count) { return shortNumberText(count) + " 個"; }
std::string lengthLabelText(double total) { return shortNumberText(total) + " ミリ"; }
std::string sizeLabelText(double size) { return plainNumberText(size) + " ミリ"; }

// Only the three totals are rounded, in place; the counts stay as they are.
void roundStats(LayoutStats& stats) {
    stats.lineTotal = roundCents(stats.lineTotal);
    stats.arcTotal = roundCents(stats.arcTotal);
    stats.circleTotal = roundCents(stats.circleTotal);
}

void showStatsLabels(const LayoutStats& stats, ViewHooks& hooks) {
    // The totals are shown as given; rounding them first is the caller's task, as loadSlot does
    // with roundStats.
    hooks.setLayoutLabel("Label16", countLabelText(stats.lineCount));
    hooks.setLayoutLabel("Label15", lengthLabelText(stats.lineTotal));
    hooks.setLayoutLabel("Label19", countLabelText(stats.arcCount));
    hooks.setLayoutLabel("Label23", lengthLabelText(stats.arcTotal));
    hooks.setLayoutLabel("Label25", countLabelText(stats.circleCount));
    hooks.setLayoutLabel("Label26", lengthLabelText(stats.circleTotal));
    // Label28 and Label22 sum the three counts and the three totals, the totals in the order line,
    // arc, circle.
    hooks.setLayoutLabel("Label28", countLabelText(stats.lineCount + stats.arcCount + stats.circleCount));
    hooks.setLayoutLabel("Label22", lengthLabelText(stats.lineTotal + stats.arcTotal + stats.circleTotal));
}

void showLayoutSize(ViewSlot& slot, ViewHooks& hooks) {
    // The slot's own sizes are overwritten, so later code sees the rounded values: 12.346 becomes
    // whole part of 1235.1, 1235, over 100, 12.35.
    slot.sizeX = roundCents(slot.sizeX);
    slot.sizeY = roundCents(slot.sizeY);
    hooks.setLayoutLabel("Label10", sizeLabelText(slot.sizeX));
    hooks.setLayoutLabel("Label11", sizeLabelText(slot.sizeY));
}

}  // namespace pendrake
