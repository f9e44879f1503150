// Element records built by hand: lines, arcs, circles and points with their derived values
// (end points, lengths) completed as the reader completes them, and the drawing's reference point.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/constants.h"
#include "model/elm_record.h"
#include "model/geometry.h"

namespace pendrake::testing {

// What a record carries beside its geometry. A bare colour converts to a pen, so the
// records of the store and renderer tests are lineElm(..., colour).
struct ElmPen {
    ElmPen(int colour = 1) : colour(static_cast<std::int16_t>(colour)) {}  // NOLINT: a colour is a pen
    std::int16_t colour;
    std::int32_t grp = 0;
    std::int16_t layer = 0;
    std::string lineType;
};

// The pen of a record the reader stores in the layout slot: layer 1, CONTINUOUS, group 1000
// for the first group.
inline ElmPen layoutPen(int colour = 1, std::int32_t grp = 1000) {
    ElmPen pen(colour);
    pen.grp = grp;
    pen.layer = 1;
    pen.lineType = "CONTINUOUS";
    return pen;
}

inline elmRecord penned(std::int16_t kind, const ElmPen& pen) {
    elmRecord e;
    e.elmKind = kind;
    e.colorNo = pen.colour;
    e.grpNo = pen.grp;
    e.layerNo = pen.layer;
    e.lineType = pen.lineType;
    return e;
}

inline elmRecord pointElm(double x, double y, const ElmPen& pen = {}) {
    elmRecord e = penned(elmPoint, pen);
    e.startX = e.endX = x;
    e.startY = e.endY = y;
    return e;
}

inline elmRecord lineElm(double x1, double y1, double x2, double y2, const ElmPen& pen = {}) {
    elmRecord e = penned(elmLine, pen);
    e.startX = x1, e.startY = y1, e.endX = x2, e.endY = y2;
    e.elmLength = calcDistance(x1, y1, x2, y2);
    return e;
}

// The end points of a circle are the corners of its square, as the reader keeps them.
inline elmRecord circleElm(double cx, double cy, double r, const ElmPen& pen = {}) {
    elmRecord e = penned(elmCircle, pen);
    e.centerX = cx, e.centerY = cy, e.radius = r;
    e.startX = cx - r, e.startY = cy - r, e.endX = cx + r, e.endY = cy + r;
    e.elmLength = r * 2 * kPi;
    return e;
}

// Angles in radians taken as stored, without the reader's normalising.
inline elmRecord arcElm(double cx, double cy, double r, double a1, double a2, const ElmPen& pen = {}) {
    elmRecord e = penned(elmArc, pen);
    e.centerX = cx, e.centerY = cy, e.radius = r;
    e.startAng = a1, e.endAng = a2;
    e.startX = arcPointX(a1, r, cx), e.startY = arcPointY(a1, r, cy);
    e.endX = arcPointX(a2, r, cx), e.endY = arcPointY(a2, r, cy);
    e.elmLength = calcArcLength(a1, a2, r);
    return e;
}

// As the reader stores an ARC written counter-clockwise from fromDeg to toDeg: the angles
// brought to the stored form by the reader's own rule.
inline elmRecord readArcElm(double cx, double cy, double r, double fromDeg, double toDeg, const ElmPen& pen = {}) {
    double a1 = fromDeg * kPi / 180, a2 = toDeg * kPi / 180;
    normaliseArcAngles(a1, a2);
    return arcElm(cx, cy, r, a1, a2, pen);
}

// The first record of every drawing.
inline elmRecord referencePoint() {
    elmRecord e;
    e.lineType = "1";
    e.colorNo = 1;
    return e;
}

// The records of a drawing: the reference point, then the pieces.
inline std::vector<elmRecord> withReferencePoint(std::vector<elmRecord> pieces) {
    pieces.insert(pieces.begin(), referencePoint());
    return pieces;
}

}  // namespace pendrake::testing
