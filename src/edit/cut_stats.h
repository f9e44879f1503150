// Cut statistics of a layout: pierces (closed contours), open chains and the length to cut.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "edit/contours.h"

namespace pendrake {

struct CutStats {
    std::int32_t closedContours = 0;  // closed cut chains and circles: one pierce each
    std::int32_t openChains = 0;      // cut chains whose ends stay apart
    double cutLength = 0;             // millimetres, every cut contour once (duplicates dropped)
    std::int32_t bendLines = 0;       // bend pieces (lines, arcs, circles), counted apart from the cut
    double bendLength = 0;            // millimetres
};

CutStats cutStats(std::span<const ContourTally> contours);
CutStats cutStats(const ContourSet& contours);

// The cut figures of the layout's present elements, counted without keeping the contours.
CutStats layoutCutStats(const ViewSlot& layout);

// "曲げ線 N 本 , L ミリ", L rounded to 0.01 as the statistics labels are.
std::string bendStatsText(const CutStats& stats);

}  // namespace pendrake
