// Cutting contours as the writers get them: chains of lines and arcs end to end, or circles.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "model/constants.h"
#include "model/geometry.h"
#include "model/line_roles.h"

namespace pendrake {

// Two piece ends closer than this (millimetres) are one point of a contour.
//
// Why not tighter: in a drawing the system generated, a rounded corner's line ends at a
// tangent point rounded to 5 decimals, while the arc's ends are recomputed by the reader
// from a centre and angles that the system's DXF form rounds to 4 decimals once their text
// is longer than ten characters (line ends beyond 1000 mm are cut the same way). The two
// ends of one joint then miss each other by up to about 2e-4 mm plus 9e-7 times the radius
// (3e-4 mm at radius 100). 1e-3 mm joins every such corner up to radius 800 mm and is
// still far below any cutting kerf, so no two pieces a cutter could tell apart are merged.
inline constexpr double kJoinTolerance = 1.0e-3;

struct CutPoint {
    double x = 0, y = 0;
};

// One piece of a chain, in the direction the chain runs. Millimetres and radians.
struct CutSegment {
    CutPoint start, end;     // the chain's joint points (pieces meeting there share them exactly)
    bool isArc = false;
    CutPoint center;         // arcs: the element's centre
    double radius = 0;       // arcs: the element's radius
    double startAng = 0;     // arcs: angle of `start` seen from the centre
    double sweep = 0;        // arcs: angle turned from start to end; > 0 counter-clockwise, < 0 clockwise
    double length = 0;       // the element's own length (line length, radius x |sweep|)
    std::int32_t elmIndex = 0;  // index of the element record it came from

    // The DXF polyline bulge of the piece from start to end: tan(sweep / 4), 0 for lines;
    // negative when the arc runs clockwise.
    double bulge() const { return isArc ? std::tan(sweep / 4.0) : 0.0; }
};

struct Contour {
    bool closed = false;      // the last segment ends where the first starts (always for circles)
    bool isCircle = false;    // a CIRCLE element: center and radius, no segments
    CutPoint center;
    double radius = 0;
    std::int16_t colorNo = 0;  // every piece of a contour has this colour
    LineRole role = LineRole::cut;  // of its colour; only cut contours are joined from several pieces
    std::vector<CutSegment> segments;  // chains: at least one, each starting where the one before ends
    std::int32_t firstElm = 0;  // the lowest element index among its pieces

    double length() const;
};

struct CutExtents {
    bool empty = true;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

struct ContourSet {
    std::vector<Contour> contours;  // in the order of their firstElm
    CutExtents extents;             // of the contours as cut: arcs by their bulges too
    std::int32_t duplicatesDropped = 0;  // pieces lying exactly on an earlier piece of the same colour
    std::int32_t zeroLengthDropped = 0;  // pieces no longer than the tolerance
    std::int32_t unusableDropped = 0;    // values that are not finite or beyond any drawing
};

// The segment itself when it turns by at most a half turn, else its two halves: writers
// that describe arcs by their end points (SVG) or by bulges need that to stay well defined,
// a full turn having equal end points.
inline std::vector<CutSegment> halfTurnPieces(const CutSegment& seg) {
    if (!seg.isArc || std::fabs(seg.sweep) <= kPi) return {seg};
    CutSegment first = seg, second = seg;
    const double midAng = seg.startAng + seg.sweep / 2.0;
    const CutPoint mid{arcPointX(midAng, seg.radius, seg.center.x), arcPointY(midAng, seg.radius, seg.center.y)};
    first.end = mid;
    first.sweep = seg.sweep / 2.0;
    first.length = seg.length / 2.0;
    second.start = mid;
    second.startAng = midAng;
    second.sweep = seg.sweep / 2.0;
    second.length = seg.length / 2.0;
    return {first, second};
}

}  // namespace pendrake
