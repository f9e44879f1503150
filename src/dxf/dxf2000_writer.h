// DXF R2000 (AC1015) for cutting programs: contours as LWPOLYLINE with arc bulges, circles as CIRCLE.
#pragma once

#include <string>
#include <vector>

#include "model/contour.h"

namespace pendrake {

// The complete file: header with $INSUNITS 4 (millimetres) and $MEASUREMENT 1 (metric),
// the tables, blocks and objects a reader of R2000 files needs, one entity per contour on
// the layer of its role (roleLayerName: "CUT", "BEND"), with the contour's colour number.
// Cut contours: closed chains as closed LWPOLYLINE, open chains as open LWPOLYLINE,
// circles as CIRCLE, and so are closed chains of arcs once round one circle (roundContourOf):
// a CIRCLE has no direction, so such a hole no longer runs clockwise. Bend pieces as
// drawn: LINE, ARC or CIRCLE.
// ASCII, CR LF line ends. Colour numbers outside 1 to 255 are written as 7 (black/white),
// the colour the views show for them.
std::string dxf2000Text(const ContourSet& contours);

// A single-line text to engrave: layer MARK (colour 3), never CUT, centred on (x, y),
// height in millimetres. UTF-8; characters beyond ASCII are written as \U+XXXX.
struct Dxf2000Mark {
    std::string text;
    double x = 0, y = 0, height = 0;
};

// The same file with the marks after the contours, and layer MARK in the layer table.
// Without marks the text is exactly dxf2000Text(contours).
std::string dxf2000Text(const ContourSet& contours, const std::vector<Dxf2000Mark>& marks);

}  // namespace pendrake
