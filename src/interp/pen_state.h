// The pen of one drawing run: pen and target points, pending shortening, colour, bridge results.
#pragma once

#include <string>

namespace pendrake {

// Results of one arc bridge, read once when the bridge is written. Angles in degrees,
// the arc running counterclockwise from arcStart to arcEnd (arcStart may be negative).
struct BridgeResults {
    double tanX1 = 0, tanY1 = 0;  // first tangent point, on the run into the corner
    double cenX = 0, cenY = 0;
    double arcRad = 0;
    double arcStart = 0, arcEnd = 0;
    double tanX2 = 0, tanY2 = 0;  // second tangent point, where the pen goes on
};

// Drawing units throughout. shortX and shortY are never negative: they are what the last
// arc bridge took off the next line row's run on each drawing axis (0 when none pending).
struct PenState {
    double penX = 0, penY = 0;
    double toX = 0, toY = 0;
    double shortX = 0, shortY = 0;
    double farX = 0, farY = 0;  // far end of the run after an arc row's corner
    std::string penColor = "1";
    BridgeResults bridge;
};

}  // namespace pendrake
