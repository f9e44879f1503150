// SVG picture of the cutting contours: millimetre units, y upwards as in the drawing, true arcs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/contour.h"
#include "port/surface_port.h"

namespace pendrake {

struct SvgOptions {
    std::string title;         // UTF-8; written as the picture's <title> when not empty
    double strokeWidth = 0.1;  // millimetres; also the margin around the drawing
};

// The stroke colour of a colour number: the line colours of the views, 1 to 6, else black.
port::Rgb svgStrokeColour(int colorNo);

// A complete SVG document, UTF-8. One user unit is one millimetre: width and height are
// the contours' extents plus one stroke width, in "mm", and the viewBox starts at 0 0 with
// the same size; the drawing's lowest left point lies half a stroke width in from the
// picture's lower left corner, y upwards as in the drawing. Each chain is one <path>
// (M, L and A commands, Z when closed), each circle one <circle>, and so is a closed cut
// chain of arcs once round one circle (roundContourOf); stroke from the colour
// table, fill none, and the class of the contour's role ("CUT", "BEND") for programs that
// sort lines into operations. A stroke width that is not a positive number counts as 0.1.
std::string svgText(const ContourSet& contours, const SvgOptions& options = {});

// The same document handed to `sink` in pieces of about 64 KiB, in order, so that a large
// picture goes to its file as it is made; false as soon as the sink says false.
bool writeSvg(const ContourSet& contours, const SvgOptions& options,
              const std::function<bool(std::string_view piece)>& sink);

}  // namespace pendrake
