// The colours lines, arcs and circles are drawn in, on screen and in SVG files alike.
#pragma once

#include "port/surface_port.h"

namespace pendrake {

// Colour numbers 1 to 6 (red, yellow, green, cyan, blue, magenta); anything else black.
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

}  // namespace pendrake
