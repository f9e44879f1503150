// The net area of a layout's cut: what the closed cut contours enclose, holes taken away.
#pragma once

#include "model/contour.h"

namespace pendrake {

// Square millimetres of material inside the closed cut contours of a set turned by the
// direction rule (cuttingContours): chains count with their sign (outer ones and islands
// counterclockwise, holes clockwise), circles with the sign of their depth (a circle inside
// an odd number of other closed cut contours is a hole). Open chains and bend lines
// enclose nothing. Contours are taken not to cross one another, as the direction rule does.
double netCutArea(const ContourSet& set);

}  // namespace pendrake
