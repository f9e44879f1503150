// The two colour tables of the views: lines, arcs and circles, and points.
#pragma once

#include "port/surface_port.h"

namespace pendrake {

// Colour numbers 1 to 6 (red, yellow, green, cyan, blue, magenta); anything else black.
// Inline: the SVG writer, below the views, paints with the same table.
inline port::Rgb lineColour(int colorNo) {
    switch (colorNo) {
        case 1: return {255, 0, 0};
        case 2: return {255, 255, 0};
        case 3: return {0, 255, 0};
        case 4: return {0, 255, 255};
        case 5: return {0, 0, 255};
        case 6: return {255, 0, 255};
        default: return {0, 0, 0};
    }
}
// Points of the parameter and layout windows: as lines, but 4 is blue and 5 navy.
port::Rgb pointColour(int colorNo);

}  // namespace pendrake
