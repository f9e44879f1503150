// The shared geometry: directions, arc lengths, arc angle steps and record completion.
#include "model/geometry.h"

namespace pendrake {

// The cases compare coordinates, so equal points match none and end in none, as does a NaN, since
// every comparison with it is false. The vertical cases take the points where dx is 0. For
// example, p = (0, 0) and q = (-1, -1) fall to the third case: pi + atan(1/1) = pi + pi/4.
std::optional<double> directionAngle(double px, double py, double qx, double qy) {
    // Decided by comparing the coordinates, not by the signs of the differences, so that
    // points far apart whose difference overflows still have their direction.
    const double dx = std::fabs(qx - px);
    const double dy = std::fabs(qy - py);
    if (px < qx && qy >= py) return std::atan(dy / dx);
    if (qx == px && qy > py) return kHalfPi;
    if (qx < px && qy >= py) return kPi - std::atan(dy / dx);
    if (qx < px && qy < py) return kPi + std::atan(dy / dx);
    if (qx == px && qy < py) return kThreeHalfPi;
    if (px < qx && qy < py) return kTwoPi - std::atan(dy / dx);
    return std::nullopt;
}

double calcArcLength(double startAng, double endAng, double r) {
    double sweep = endAng - startAng;
    // A start past the end goes once round: start 6.0 and end 0.5 give -5.5 + 2*pi, about 0.783.
    if (startAng > endAng) sweep += kTwoPi;
    return r * kTwoPi * sweep / kTwoPi;
}

void arcSignSteps(double& s, double& e) {
    // Both negative: the end moves up a turn, and so does the start if it lay below the end. s =
    // -1, e = -0.5 becomes about 5.28 and 5.78.
    if (s < 0 && e < 0) {
        const bool startBelow = s < e;
        e += kTwoPi;
        if (startBelow) s += kTwoPi;
    }
    // A start above the end goes a turn down, so the arc crosses direction 0: s = 5, e = 1 gives s
    // about -1.28.
    if (s >= 0 && e > 0 && s > e) s -= kTwoPi;
    if (s < 0 && e > 0 && s + kTwoPi < e) s += kTwoPi;
    if (s >= 0 && e < 0) e += kTwoPi;
}

void normaliseArcAngles(double& startAng, double& endAng) {
    // Start pi with end 0 becomes end 2*pi, a half turn counter-clockwise, not a start above its
    // end.
    if (endAng == 0) endAng = kTwoPi;
    arcSignSteps(startAng, endAng);
}

void completeCircle(elmRecord& e) {
    // Start and end hold the lower-left and upper-right corners of the bounding square, not points
    // on the circle.
    e.startX = e.centerX - e.radius;
    e.startY = e.centerY - e.radius;
    e.endX = e.centerX + e.radius;
    e.endY = e.centerY + e.radius;
    e.elmLength = e.radius * 2 * kPi;
}

void completeArcPoints(elmRecord& e) {
    e.startX = arcPointX(e.startAng, e.radius, e.centerX);
    e.startY = arcPointY(e.startAng, e.radius, e.centerY);
    e.endX = arcPointX(e.endAng, e.radius, e.centerX);
    e.endY = arcPointY(e.endAng, e.radius, e.centerY);
    e.elmLength = calcArcLength(e.startAng, e.endAng, e.radius);
}

void completeElement(elmRecord& e) {
    // Points and other kinds are left as read.
    if (e.elmKind == elmLine) {
        e.elmLength = calcDistance(e.startX, e.startY, e.endX, e.endY);
    } else if (e.elmKind == elmCircle) {
        completeCircle(e);
    } else if (e.elmKind == elmArc) {
        normaliseArcAngles(e.startAng, e.endAng);
        completeArcPoints(e);
    }
}

}  // namespace pendrake
