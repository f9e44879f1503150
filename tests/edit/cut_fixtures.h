// The rounded rectangle of the cutting-output tests, as the generator writes it.
#pragma once

#include <vector>

#include "base/number_text.h"
#include "dxf/dxf_reader.h"
#include "model/elm_record.h"
#include "support/elements.h"

namespace pendrake::cut_fixtures {

using namespace testing;

// A 100 x 60 rectangle at (x0, y0) with corners of radius 10, written as the generator
// writes it: a line up to each corner's tangent point, then the corner's arc. The line ends
// sit up to 5e-6 off the arc ends, as tangent points rounded to five decimals do.
// counterClockwise picks the way round the pen goes; arcs always run counter-clockwise.
inline std::vector<elmRecord> roundedRectangle(bool counterClockwise, double x0 = 0, double y0 = 0,
                                               std::int16_t colour = 1) {
    const double w = 100, h = 60, r = 10, e = 4.7e-6;
    std::vector<elmRecord> v;
    if (counterClockwise) {
        v.push_back(lineElm(x0 + r, y0, x0 + w - r + e, y0 - e, layoutPen(colour)));
        v.push_back(readArcElm(x0 + w - r, y0 + r, r, 270, 360, layoutPen(colour)));
        v.push_back(lineElm(x0 + w - e, y0 + r, x0 + w, y0 + h - r - e, layoutPen(colour)));
        v.push_back(readArcElm(x0 + w - r, y0 + h - r, r, 0, 90, layoutPen(colour)));
        v.push_back(lineElm(x0 + w - r + e, y0 + h + e, x0 + r, y0 + h, layoutPen(colour)));
        v.push_back(readArcElm(x0 + r, y0 + h - r, r, 90, 180, layoutPen(colour)));
        v.push_back(lineElm(x0, y0 + h - r + e, x0 - e, y0 + r - e, layoutPen(colour)));
        v.push_back(readArcElm(x0 + r, y0 + r, r, 180, 270, layoutPen(colour)));
    } else {
        v.push_back(lineElm(x0 + w - r, y0, x0 + r + e, y0 + e, layoutPen(colour)));
        v.push_back(readArcElm(x0 + r, y0 + r, r, 180, 270, layoutPen(colour)));
        v.push_back(lineElm(x0 + e, y0 + r, x0, y0 + h - r + e, layoutPen(colour)));
        v.push_back(readArcElm(x0 + r, y0 + h - r, r, 90, 180, layoutPen(colour)));
        v.push_back(lineElm(x0 + r - e, y0 + h, x0 + w - r, y0 + h - e, layoutPen(colour)));
        v.push_back(readArcElm(x0 + w - r, y0 + h - r, r, 0, 90, layoutPen(colour)));
        v.push_back(lineElm(x0 + w, y0 + h - r, x0 + w + e, y0 + r + e, layoutPen(colour)));
        v.push_back(readArcElm(x0 + w - r, y0 + r, r, 270, 360, layoutPen(colour)));
    }
    return v;
}

}  // namespace pendrake::cut_fixtures
