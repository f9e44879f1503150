// A closed chain of arcs that goes once round one circle: the cutting forms write it as a circle.
#pragma once

#include <optional>

#include "model/contour.h"

namespace pendrake {

struct RoundContour {
    CutPoint center;
    double radius = 0;
};

// The circle that a closed cut chain traces, or nothing. It is one when every piece is an
// arc, the arcs' centres and radii agree with the first arc's within the join tolerance
// (the ends of such arcs meet as closely as the chain's own joints), every arc turns the
// same way, and together they turn once round. The first arc's centre and radius are the
// circle's. Circles stay circles; open chains, chains with a line and bend contours give
// nothing. Punching and cutting programs recognise a hole by its CIRCLE, not by its arcs.
std::optional<RoundContour> roundContourOf(const Contour& c, double tolerance = kJoinTolerance);

}  // namespace pendrake
