// The layout's size and statistics as the window shows them: rounding and texts.
#include "view/layout_summary.h"

#include "base/number_text.h"

namespace pendrake {

std::string countLabelText(std::int32_t count) { return shortNumberText(count) + " 個"; }
std::string lengthLabelText(double total) { return shortNumberText(total) + " ミリ"; }
std::string sizeLabelText(double size) { return plainNumberText(size) + " ミリ"; }

void roundStats(LayoutStats& stats) {
    stats.lineTotal = roundCents(stats.lineTotal);
    stats.arcTotal = roundCents(stats.arcTotal);
    stats.circleTotal = roundCents(stats.circleTotal);
}

LayoutSize roundLayoutSize(ViewSlot& slot) {
    slot.sizeX = roundCents(slot.sizeX);
    slot.sizeY = roundCents(slot.sizeY);
    return {slot.sizeX, slot.sizeY};
}

}  // namespace pendrake
