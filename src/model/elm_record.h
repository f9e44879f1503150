// One element of a loaded drawing: a small value type shared by reader, store, views and edits.
#pragma once

#include <cstdint>
#include <string>

namespace pendrake {

enum ElmKind : std::int16_t { elmPoint = 0, elmLine = 1, elmArc = 2, elmCircle = 3 };

// Coordinates in millimetres, y upwards; angles in radians counter-clockwise from +x.
//
// Removal rule: an element is removed (trimmed away) when `removed` is set, never by its
// group number. A removed element is not drawn, not measured, not counted in the
// statistics, cannot be picked and is not saved; restoring clears the flag. Trimming sets
// and clears the flag for every element of one group (same grpNo), so the group number
// stays a plain running number that may grow past 5000 without hiding anything.
//
// The small fields come first, packed into one 16-byte head: a large drawing's table is
// written once per element, and every byte of it is memory touched.
struct elmRecord {
    std::int32_t grpNo = 0;     // slot 50: 1000 + 100 per POINT read before; 0 elsewhere
    std::int16_t elmKind = elmPoint;
    std::int16_t layerNo = 0;
    std::int16_t colorNo = 0;
    bool removed = false;  // trimmed away; see the removal rule above
    std::string lineType;
    double startX = 0, startY = 0;
    double endX = 0, endY = 0;
    double centerX = 0, centerY = 0;
    double startAng = 0, endAng = 0;
    double radius = 0;
    double elmLength = 0;
};

}  // namespace pendrake
