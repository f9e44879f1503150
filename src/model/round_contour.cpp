// Telling a round contour drawn in arcs (four quarter arcs, two halves, one whole turn) from other chains.
#include "model/round_contour.h"

#include <cmath>

namespace pendrake {

std::optional<RoundContour> roundContourOf(const Contour& c, double tolerance) {
    if (c.isCircle) return RoundContour{c.center, c.radius};
    if (!c.closed || c.role != LineRole::cut || c.segments.empty()) return std::nullopt;
    const CutSegment& first = c.segments.front();
    if (!first.isArc) return std::nullopt;
    const double tol = std::isfinite(tolerance) && tolerance > 0 ? tolerance : 0.0;
    double turn = 0;
    for (const CutSegment& s : c.segments) {
        if (!s.isArc || (s.sweep > 0) != (first.sweep > 0)) return std::nullopt;
        if (std::hypot(s.center.x - first.center.x, s.center.y - first.center.y) > tol) return std::nullopt;
        if (std::fabs(s.radius - first.radius) > tol) return std::nullopt;
        turn += s.sweep;
    }
    // The chain is closed, so its arcs on one circle turn a whole number of times round;
    // more than once would cut the same line twice.
    if (std::lround(std::fabs(turn) / kTwoPi) != 1) return std::nullopt;
    return RoundContour{first.center, first.radius};
}

}  // namespace pendrake
