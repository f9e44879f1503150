// The two colour tables of the views: lines, arcs and circles, and points.
#pragma once

#include "model/line_colours.h"
#include "port/surface_port.h"

namespace pendrake {

// Points of the parameter and layout windows: as lines, but 4 is blue and 5 navy.
port::Rgb pointColour(int colorNo);

}  // namespace pendrake
