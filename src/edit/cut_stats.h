// Cut statistics of a layout: pierces (closed contours), open chains and the length to cut.
#pragma once

#include <cstdint>

#include "edit/contours.h"

namespace pendrake {

struct CutStats {
    std::int32_t closedContours = 0;  // closed chains and circles: one pierce each
    std::int32_t openChains = 0;      // chains whose ends stay apart
    double cutLength = 0;             // millimetres, every contour once (duplicates dropped)
};

CutStats cutStats(const ContourSet& contours);

}  // namespace pendrake
