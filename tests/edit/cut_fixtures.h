// Element records for the cutting-output tests: single pieces, a rounded rectangle, a plate with holes.
#pragma once

#include <cmath>
#include <vector>

#include "base/number_text.h"
#include "dxf/dxf_reader.h"
#include "model/elm_record.h"

namespace pendrake::cut_fixtures {

inline elmRecord line(double x1, double y1, double x2, double y2, std::int16_t colour = 1) {
    elmRecord e;
    e.grpNo = 1000;
    e.elmKind = elmLine;
    e.layerNo = 1;
    e.lineType = "CONTINUOUS";
    e.colorNo = colour;
    e.startX = x1;
    e.startY = y1;
    e.endX = x2;
    e.endY = y2;
    e.elmLength = std::hypot(x2 - x1, y2 - y1);
    return e;
}

// An arc as the reader stores it: counter-clockwise from `fromDeg` to `toDeg`, angles
// brought to the stored form by the reader's own rule.
inline elmRecord arc(double cx, double cy, double r, double fromDeg, double toDeg, std::int16_t colour = 1) {
    elmRecord e;
    e.grpNo = 1000;
    e.elmKind = elmArc;
    e.layerNo = 1;
    e.lineType = "CONTINUOUS";
    e.colorNo = colour;
    e.centerX = cx;
    e.centerY = cy;
    e.radius = r;
    e.startAng = fromDeg * kPi / 180;
    e.endAng = toDeg * kPi / 180;
    normaliseArcAngles(e.startAng, e.endAng);
    e.startX = arcPointX(e.startAng, r, cx);
    e.startY = arcPointY(e.startAng, r, cy);
    e.endX = arcPointX(e.endAng, r, cx);
    e.endY = arcPointY(e.endAng, r, cy);
    e.elmLength = calcArcLength(e.startAng, e.endAng, r);
    return e;
}

inline elmRecord circle(double cx, double cy, double r, std::int16_t colour = 1) {
    elmRecord e;
    e.grpNo = 1000;
    e.elmKind = elmCircle;
    e.layerNo = 1;
    e.lineType = "CONTINUOUS";
    e.colorNo = colour;
    e.centerX = cx;
    e.centerY = cy;
    e.radius = r;
    e.startX = cx - r;
    e.startY = cy - r;
    e.endX = cx + r;
    e.endY = cy + r;
    e.elmLength = r * 2 * kPi;
    return e;
}

// Records of a drawing start with the reference point.
inline std::vector<elmRecord> drawing(std::vector<elmRecord> pieces) {
    std::vector<elmRecord> elms(1);
    elms[0].colorNo = 1;
    elms[0].lineType = "1";
    elms.insert(elms.end(), pieces.begin(), pieces.end());
    return elms;
}

// A 100 x 60 rectangle at (x0, y0) with corners of radius 10, written as the generator
// writes it: a line up to each corner's tangent point, then the corner's arc. The line ends
// sit up to 5e-6 off the arc ends, as tangent points rounded to five decimals do.
// counterClockwise picks the way round the pen goes; arcs always run counter-clockwise.
inline std::vector<elmRecord> roundedRectangle(bool counterClockwise, double x0 = 0, double y0 = 0,
                                               std::int16_t colour = 1) {
    const double w = 100, h = 60, r = 10, e = 4.7e-6;
    std::vector<elmRecord> v;
    if (counterClockwise) {
        v.push_back(line(x0 + r, y0, x0 + w - r + e, y0 - e, colour));
        v.push_back(arc(x0 + w - r, y0 + r, r, 270, 360, colour));
        v.push_back(line(x0 + w - e, y0 + r, x0 + w, y0 + h - r - e, colour));
        v.push_back(arc(x0 + w - r, y0 + h - r, r, 0, 90, colour));
        v.push_back(line(x0 + w - r + e, y0 + h + e, x0 + r, y0 + h, colour));
        v.push_back(arc(x0 + r, y0 + h - r, r, 90, 180, colour));
        v.push_back(line(x0, y0 + h - r + e, x0 - e, y0 + r - e, colour));
        v.push_back(arc(x0 + r, y0 + r, r, 180, 270, colour));
    } else {
        v.push_back(line(x0 + w - r, y0, x0 + r + e, y0 + e, colour));
        v.push_back(arc(x0 + r, y0 + r, r, 180, 270, colour));
        v.push_back(line(x0 + e, y0 + r, x0, y0 + h - r + e, colour));
        v.push_back(arc(x0 + r, y0 + h - r, r, 90, 180, colour));
        v.push_back(line(x0 + r - e, y0 + h, x0 + w - r, y0 + h - e, colour));
        v.push_back(arc(x0 + w - r, y0 + h - r, r, 0, 90, colour));
        v.push_back(line(x0 + w, y0 + h - r, x0 + w + e, y0 + r + e, colour));
        v.push_back(arc(x0 + w - r, y0 + r, r, 270, 360, colour));
    }
    return v;
}

}  // namespace pendrake::cut_fixtures
