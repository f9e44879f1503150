// DXF R2000 (AC1015) for cutting programs: contours as LWPOLYLINE with arc bulges, circles as CIRCLE.
#pragma once

#include <string>

#include "edit/contours.h"

namespace pendrake {

// Every entity sits on this layer, as in the system's own DXF form; its colour is the
// contour's colour number.
inline constexpr const char* kCutLayerName = "1";

// The complete file: header with $INSUNITS 4 (millimetres) and $MEASUREMENT 1 (metric),
// the tables, blocks and objects a reader of R2000 files needs, one entity per contour
// (closed chains as closed LWPOLYLINE, open chains as open LWPOLYLINE, circles as CIRCLE).
// ASCII, CR LF line ends. Colour numbers outside 1 to 255 are written as 7 (black/white),
// the colour the views show for them.
std::string dxf2000Text(const ContourSet& contours);

}  // namespace pendrake
