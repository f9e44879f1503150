// The two colour tables of the views: lines, arcs and circles, and points.
#pragma once

#include "port/surface_port.h"

namespace pendrake {

// Colour numbers 1 to 6 (red, yellow, green, cyan, blue, magenta); anything else black.
port::Rgb lineColour(int colorNo);
// Points of the parameter and layout windows: as lines, but 4 is blue and 5 navy.
port::Rgb pointColour(int colorNo);

}  // namespace pendrake
