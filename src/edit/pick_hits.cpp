// Hit tests of picking, on the screen geometry that the last drawing recorded.
#include "edit/pick_hits.h"

#include <cmath>

#include "base/number_text.h"
#include "model/geometry.h"

namespace pendrake {

namespace {

bool strictlyBetween(double v, double a, double b) { return (a < v && v < b) || (b < v && v < a); }

}  // namespace

bool lineHit(const ScrGeomRow& g, double x, double y, double t) {
    const double x1 = g[1], y1 = g[2], x2 = g[3], y2 = g[4];
    if (x2 == x1) return std::fabs(x1 - x) <= t && strictlyBetween(y, y1, y2);
    // The circle of radius t around the pointer meets the line through both points.
    const double b = (y2 - y1) / (x2 - x1);
    const double c = y1 - b * x1 - y;
    const double p = 2 * c * b - 2 * x;
    const double disc = p * p - 4 * (1 + b * b) * (c * c + x * x - t * t);
    if (disc < 0) return false;
    if (std::fabs(b) <= 1) return strictlyBetween(x, x1, x2);
    return strictlyBetween(y, y1, y2);
}

bool arcHit(const ScrGeomRow& g, double startAng, double endAng, double x, double y, double t) {
    const double cx = g[5], cy = g[6], r = g[7];
    const double d = calcDistance(cx, cy, x, y);
    if (!(r - t < d && d < r + t)) return false;
    // Screen y runs down; the record's angles count with y up.
    const double dir = calcAngle(cx, -cy, x, -y);
    if (startAng < 0) return dir >= startAng + kTwoPi || dir <= endAng;
    if (startAng > endAng) return dir >= startAng || dir <= endAng;
    return startAng <= dir && dir <= endAng;
}

bool circleHit(const ScrGeomRow& g, double x, double y, double t) {
    const double cx = g[5], cy = g[6], r = g[7];
    const double d = calcDistance(cx, cy, x, y);
    return r - t < d && d < r + t;
}

bool elementHit(const elmRecord& e, const ScrGeomRow& g, double x, double y, double t) {
    switch (e.elmKind) {
        case elmLine: return lineHit(g, x, y, t);
        case elmArc: return arcHit(g, e.startAng, e.endAng, x, y, t);
        case elmCircle: return circleHit(g, x, y, t);
        default: return false;
    }
}

}  // namespace pendrake
