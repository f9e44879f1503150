// Cut statistics of a layout, counted over its contours; bend lines apart from the cut.
#include "edit/cut_stats.h"

#include "calc/number_text.h"

namespace pendrake {

CutStats cutStats(const ContourSet& contours) {
    CutStats stats;
    for (const Contour& c : contours.contours) {
        if (c.role == LineRole::bend) {
            ++stats.bendLines;
            stats.bendLength += c.length();
            continue;
        }
        if (c.closed) {
            ++stats.closedContours;
        } else {
            ++stats.openChains;
        }
        stats.cutLength += c.length();
    }
    return stats;
}

std::string bendStatsText(const CutStats& stats) {
    return "曲げ線 " + std::to_string(stats.bendLines) + " 本 , " + shortNumberText(roundCents(stats.bendLength)) +
           " ミリ";
}

}  // namespace pendrake
