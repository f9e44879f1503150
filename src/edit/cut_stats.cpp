// Cut statistics of a layout, counted over its contours.
#include "edit/cut_stats.h"

namespace pendrake {

CutStats cutStats(const ContourSet& contours) {
    CutStats stats;
    for (const Contour& c : contours.contours) {
        if (c.closed) {
            ++stats.closedContours;
        } else {
            ++stats.openChains;
        }
        stats.cutLength += c.length();
    }
    return stats;
}

}  // namespace pendrake
