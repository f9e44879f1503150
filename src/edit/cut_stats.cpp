// Cut statistics of a layout, counted over its contours; bend lines apart from the cut.
#include "edit/cut_stats.h"

#include "base/number_text.h"

namespace pendrake {

// Each bend contour counts only toward bendLines and bendLength; every other contour counts once
// as closed or open and adds its length to cutLength.
CutStats cutStats(std::span<const ContourTally> contours) {
    CutStats stats;
    for (const ContourTally& c : contours) {
        if (c.role == LineRole::bend) {
            ++stats.bendLines;
            stats.bendLength += c.length;
            continue;
        }
        if (c.closed) {
            ++stats.closedContours;
        } else {
            ++stats.openChains;
        }
        stats.cutLength += c.length;
    }
    return stats;
}

// Turns each contour into its tally so that both overloads count by the same rule; reserving first
// keeps it to one allocation.
CutStats cutStats(const ContourSet& contours) {
    std::vector<ContourTally> tallies;
    tallies.reserve(contours.contours.size());
    for (const Contour& c : contours.contours) tallies.push_back({c.role, c.closed, c.length()});
    return cutStats(tallies);
}

// Counts from tallies only, so no contour segment is kept.
CutStats layoutCutStats(const ViewSlot& layout) { return cutStats(tallyContours(layout.elms)); }

std::string bendStatsText(const CutStats& stats) {
    // The bend length is rounded to cents before shortNumberText formats it.
    return "曲げ線 " + std::to_string(stats.bendLines) + " 本 , " + shortNumberText(roundCents(stats.bendLength)) +
           " ミリ";
}

}  // namespace pendrake
