// One element of a loaded drawing: a small value type shared by reader, store, views and edits.
#pragma once

#include <cstdint>
#include <string>

namespace pendrake {

enum ElmKind : std::int16_t { elmPoint = 0, elmLine = 1, elmArc = 2, elmCircle = 3 };

// Coordinates in millimetres, y upwards; angles in radians counter-clockwise from +x.
struct elmRecord {
    std::int16_t grpNo = 0;     // slot 50: 1000 + 100 per POINT read before; 0 elsewhere
    std::int16_t elmKind = elmPoint;
    std::int16_t layerNo = 0;
    std::string lineType;
    std::int16_t colorNo = 0;
    double startX = 0, startY = 0;
    double endX = 0, endY = 0;
    double centerX = 0, centerY = 0;
    double startAng = 0, endAng = 0;
    double radius = 0;
    double elmLength = 0;
};

}  // namespace pendrake
