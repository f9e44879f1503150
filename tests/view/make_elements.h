// Element records built by hand for the store and renderer tests.
#pragma once

#include <cmath>

#include "dxf/dxf_reader.h"
#include "model/drawing_store.h"

namespace pendrake::testing {

// A point stores the same position as its start and its end and sets no length.
inline elmRecord pointElm(double x, double y, int colour = 1) {
    elmRecord e;
    e.elmKind = elmPoint;
    e.startX = e.endX = x;
    e.startY = e.endY = y;
    // The colour is narrowed to the 16 bits the record holds.
    e.colorNo = static_cast<std::int16_t>(colour);
    return e;
}

// The length is the distance between the two ends, as calcDistance gives it.
inline elmRecord lineElm(double x1, double y1, double x2, double y2, int colour = 1) {
    elmRecord e;
    e.elmKind = elmLine;
    e.startX = x1;
    e.startY = y1;
    e.endX = x2;
    e.endY = y2;
    e.colorNo = static_cast<std::int16_t>(colour);
    e.elmLength = calcDistance(x1, y1, x2, y2);
    return e;
}

// The start and end are the corners of the circle's enclosing square, which measuring uses as its
// extent; the length is the circumference 2 x pi x r.
inline elmRecord circleElm(double cx, double cy, double r, int colour = 1) {
    elmRecord e;
    e.elmKind = elmCircle;
    e.centerX = cx;
    e.centerY = cy;
    e.radius = r;
    e.startX = cx - r;
    e.startY = cy - r;
    e.endX = cx + r;
    e.endY = cy + r;
    e.colorNo = static_cast<std::int16_t>(colour);
    e.elmLength = r * 2 * kPi;
    return e;
}

// Angles in radians as stored (already normalised).
inline elmRecord arcElm(double cx, double cy, double r, double a1, double a2, int colour = 1) {
    elmRecord e;
    e.elmKind = elmArc;
    e.centerX = cx;
    e.centerY = cy;
    e.radius = r;
    e.startAng = a1;
    e.endAng = a2;
    // The end points come from the stored angles, so a measured arc spans only these two points.
    e.startX = arcPointX(a1, r, cx);
    e.startY = arcPointY(a1, r, cy);
    e.endX = arcPointX(a2, r, cx);
    e.endY = arcPointY(a2, r, cy);
    e.colorNo = static_cast<std::int16_t>(colour);
    e.elmLength = calcArcLength(a1, a2, r);
    return e;
}

}  // namespace pendrake::testing
