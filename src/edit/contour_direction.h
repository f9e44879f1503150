// One direction for the cut contours: outer ones counterclockwise, holes clockwise.
#pragma once

#include "edit/contours.h"

namespace pendrake {

// Twice the signed area enclosed by a closed chain, its arcs' segments included:
// positive when it runs counterclockwise. Millimetres squared.
double twiceSignedArea(const Contour& c);

// Whether the point lies inside the closed chain or circle (a point on it counts as either).
bool containsPoint(const Contour& c, CutPoint p);

// Turns every closed cut chain round where needed, so that a chain inside an even number of
// other closed cut contours (chains or circles: an outer contour, an island in a hole, ...)
// runs counterclockwise and one inside an odd number (a hole) clockwise. A turned chain
// starts at the same point. Open chains, circles and bend lines stay as they are. Contours
// are taken not to cross one another; the depth of a chain is counted at one point of it,
// as the parity of the crossings of a ray from there. One sweep over all pieces: time
// n log n in their number, however deeply the contours nest.
void applyDirectionRule(ContourSet& set);

// The chain run the other way round from the same first point.
void reverseChain(Contour& c);

}  // namespace pendrake
