// Arc bridges: centre, tangent points and angles of the arc that rounds a corner.
#include "interp/arc_bridge.h"

#include <cmath>
#include <initializer_list>

#include "base/number_text.h"
#include "model/geometry.h"

namespace pendrake {

namespace {

// Tangent points are kept to 5 decimals: value * 100000 + 0.5, rounded down, / 100000.
double roundFiveDecimals(double v) { return std::floor(v * 100000.0 + 0.5) / 100000.0; }

bool allFinite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

struct Point {
    double x, y;
};

// Foot of the perpendicular from the centre onto the line through a and the corner c.
Point footOnRun(double ax, double ay, double cx, double cy, double cenX, double cenY) {
    if (cx == ax) return {cx, cenY};
    const double m = (cy - ay) / (cx - ax);
    const double k = cy - m * cx;
    const double x = (cenX - m * (k - cenY)) / (1 + m * m);
    return {x, m * x + k};
}

double distance(Point p, Point q) { return calcDistance(p.x, p.y, q.x, q.y); }

// The centre by the foot point F of the bisector on the chord from start to far end: of
// the two points at distance d from the corner on the line through corner and F, the one
// nearer to F (the first on equal distances). False when the lines give no centre.
bool bridgeCentre(double startX, double startY, double crossX, double crossY, double endX, double endY,
                  double b, bool bisectorVertical, double d, Point& cen) {
    double bisSlope = 0;
    if (!bisectorVertical) {
        if (b < kHalfPi) {
            bisSlope = std::tan(b);
        } else if (b <= kPi) {
            bisSlope = -std::tan(kPi - b);
        } else if (b < kThreeHalfPi) {
            bisSlope = std::tan(b - kPi);
        } else {
            bisSlope = -std::tan(kTwoPi - b);
        }
    }
    const double bisIntercept = crossY - bisSlope * crossX;

    // The chord from start to far end, and the foot point F where the bisector meets it.
    const bool chordVertical = startX == endX;
    double chordSlope = 0;
    double chordIntercept = 0;
    if (!chordVertical) {
        chordSlope = (startY - endY) / (startX - endX);
        chordIntercept = startY - chordSlope * startX;
    }
    double fx, fy;
    if (!bisectorVertical && !chordVertical) {
        if (bisSlope == chordSlope) return false;
        fx = (chordIntercept - bisIntercept) / (bisSlope - chordSlope);
        fy = bisSlope * fx + bisIntercept;
    } else if (chordVertical && !bisectorVertical) {
        fx = startX;
        fy = bisSlope * fx + bisIntercept;
    } else if (bisectorVertical && !chordVertical) {
        fx = crossX;
        fy = chordSlope * fx + chordIntercept;
    } else {
        return false;
    }
    if (!allFinite({fx, fy})) return false;

    // Two candidates at distance d from the corner on the line through corner and F;
    // the centre is the one nearer to F (the first on equal distances).
    Point c1, c2;
    if (fx == crossX) {
        c1 = {crossX, crossY + d};
        c2 = {crossX, crossY - d};
    } else {
        const double m = (crossY - fy) / (crossX - fx);
        const double k = crossY - m * crossX;
        const double a = k - crossY;
        const double qa = 1 + m * m;
        const double qb = 2 * (m * a - crossX);
        const double qc = crossX * crossX + a * a - d * d;
        const double disc = qb * qb - 4 * qa * qc;
        if (!(disc >= 0)) return false;
        const double root = std::sqrt(disc);
        const double x1 = (-qb + root) / (2 * qa);
        const double x2 = (-qb - root) / (2 * qa);
        c1 = {x1, m * x1 + k};
        c2 = {x2, m * x2 + k};
    }
    cen = distance(c2, {fx, fy}) < distance(c1, {fx, fy}) ? c2 : c1;
    return true;
}

}  // namespace

double arcBridge::LenghtL(double sitenx, double siteny, double syutenx, double syuteny) const {
    return calcDistance(sitenx, siteny, syutenx, syuteny);
}

double arcBridge::pointAngle(double x0, double y0, double x, double y) {
    if (const auto angle = directionAngle(x0, y0, x, y)) return *angle;
    messages_.push_back(makeRunMessage(RunMessageKind::samePoints));
    return 0.0;
}

bool arcBridge::twoBridge(double startX, double startY, double crossX, double crossY, double endX, double endY,
                          double rad, PenState& state) {
    if (!allFinite({startX, startY, crossX, crossY, endX, endY, rad}) || !(rad > 0)) return false;

    const double l1 = LenghtL(startX, startY, crossX, crossY);
    const double l2 = LenghtL(crossX, crossY, endX, endY);
    const double l3 = LenghtL(startX, startY, endX, endY);
    if (!(l1 > 0) || !(l2 > 0) || !allFinite({l1, l2, l3})) return false;

    // Cosine of the corner angle; at +-1 the runs go straight on or fold back and no arc
    // touches both.
    const double h = (l1 * l1 + l2 * l2 - l3 * l3) / (2 * l1 * l2);
    if (!(h > -1 && h < 1)) return false;
    const double theta = std::atan(-h / std::sqrt(1 - h * h)) + 2 * std::atan(1.0);
    const double d = rad / std::sin(theta / 2);  // corner to centre
    if (!std::isfinite(d)) return false;

    // The bisector: b and b + pi give the same line through the corner.
    const double alphaS = pointAngle(crossX, crossY, startX, startY);
    const double alphaE = pointAngle(crossX, crossY, endX, endY);
    const double b = (alphaS + alphaE) / 2;
    const bool bisectorVertical = b == kHalfPi || b == kThreeHalfPi;
    // A bisector a hair off vertical gives a slope of up to 1E+15 below, and the centre
    // lands on the corner or kilometres away. Near vertical the centre is taken straight
    // on the inner bisector instead, from the unit vectors along the two runs.
    const bool bisectorNearVertical =
        !bisectorVertical && (std::fabs(b - kHalfPi) < 0.001 || std::fabs(b - kThreeHalfPi) < 0.001);
    Point cen;
    if (bisectorNearVertical) {
        const double ux = (startX - crossX) / l1, uy = (startY - crossY) / l1;
        const double vx = (endX - crossX) / l2, vy = (endY - crossY) / l2;
        const double wx = ux + vx, wy = uy + vy;
        const double wl = std::sqrt(wx * wx + wy * wy);
        if (!(wl > 0)) return false;
        cen = {crossX + d * (wx / wl), crossY + d * (wy / wl)};
    } else if (!bridgeCentre(startX, startY, crossX, crossY, endX, endY, b, bisectorVertical, d, cen)) {
        return false;
    }

    const Point t1 = footOnRun(startX, startY, crossX, crossY, cen.x, cen.y);
    const Point t2 = footOnRun(endX, endY, crossX, crossY, cen.x, cen.y);
    if (!allFinite({cen.x, cen.y, t1.x, t1.y, t2.x, t2.y})) return false;

    // The shorter arc between the tangent points, counterclockwise from start to end: the
    // last of the four differences that lies strictly between 0 and pi decides.
    const double beta1 = pointAngle(cen.x, cen.y, t1.x, t1.y);
    const double beta2 = pointAngle(cen.x, cen.y, t2.x, t2.y);
    const double diffs[4] = {beta2 - beta1, beta1 - beta2, beta2 - (beta1 - kTwoPi), beta1 - (beta2 - kTwoPi)};
    int choice = 0;
    for (int i = 0; i < 4; ++i) {
        if (diffs[i] > 0 && diffs[i] < kPi) choice = i;
    }
    double start = beta1, end = beta2;
    switch (choice) {
        case 1: start = beta2; end = beta1; break;
        case 2: start = beta1 - kTwoPi; end = beta2; break;
        case 3: start = beta2 - kTwoPi; end = beta1; break;
        default: break;
    }

    BridgeResults r;
    r.cenX = cen.x;
    r.cenY = cen.y;
    r.arcRad = rad;
    r.arcStart = start * 180 / kPi;
    r.arcEnd = end * 180 / kPi;
    r.tanX1 = roundFiveDecimals(t1.x);
    r.tanY1 = roundFiveDecimals(t1.y);
    r.tanX2 = roundFiveDecimals(t2.x);
    r.tanY2 = roundFiveDecimals(t2.y);
    const double shortX = std::fabs(crossX - t2.x);
    const double shortY = std::fabs(crossY - t2.y);
    if (!allFinite({r.tanX1, r.tanY1, r.tanX2, r.tanY2, shortX, shortY, r.arcStart, r.arcEnd})) return false;

    state.bridge = r;
    state.shortX = shortX;
    state.shortY = shortY;
    return true;
}

}  // namespace pendrake
