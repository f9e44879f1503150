// Turning and mirroring the layout's element records in place.
#include "edit/elm_shift.h"

#include <cmath>

#include "base/number_text.h"
#include "edit/slot_view.h"
#include "model/geometry.h"
#include "view/store_measure.h"

namespace pendrake {

namespace {

// Angles this close to a full turn are taken as exactly 2*pi, so that a quarter turn of
// an arc ending at 270 degrees ends at the full circle and not a hair short of it.
constexpr double kSnap = 0.000001;

double turnStep(std::int16_t roteAngle) { return roteAngle / 180.0 * kPi; }

void turnPoint(double& x, double& y, double hx, double hy, double step) {
    const double d = calcDistance(hx, hy, x, y);
    const double a = calcAngle(hx, hy, x, y) + step;
    x = arcPointX(a, d, hx);
    y = arcPointY(a, d, hy);
}

void mirrorCentre(double& x, double& y, double hx, double hy) {
    const double d = calcDistance(hx, hy, x, y);
    double a = kPi - calcAngle(hx, hy, x, y);
    if (a < 0) a += kTwoPi;
    x = arcPointX(a, d, hx);
    y = arcPointY(a, d, hy);
}

void finishLine(elmRecord& e) {
    e.centerX = e.centerY = 0;
    e.startAng = e.endAng = 0;
    e.radius = 0;
    e.elmLength = calcDistance(e.startX, e.startY, e.endX, e.endY);
}

void finishCircle(elmRecord& e) {
    e.startAng = e.endAng = 0;
    completeCircle(e);
}

void finishArc(elmRecord& e) {
    e.startAng = normaliseArcAngle(e.startAng);
    e.endAng = normaliseArcAngle(e.endAng);
    arcSignSteps(e.startAng, e.endAng);
    completeArcPoints(e);
}

}  // namespace

double normaliseArcAngle(double angle) {
    if (angle > kTwoPi + kSnap) return angle - kTwoPi;
    if (angle >= kTwoPi - kSnap) return kTwoPi;
    return angle;
}

void turnElement(elmRecord& e, double hx, double hy, std::int16_t roteAngle) {
    const double step = turnStep(roteAngle);
    switch (e.elmKind) {
        case elmLine:
            turnPoint(e.startX, e.startY, hx, hy, step);
            turnPoint(e.endX, e.endY, hx, hy, step);
            finishLine(e);
            break;
        case elmCircle:
            turnPoint(e.centerX, e.centerY, hx, hy, step);
            finishCircle(e);
            break;
        case elmArc:
            turnPoint(e.centerX, e.centerY, hx, hy, step);
            e.startAng += step;
            e.endAng += step;
            finishArc(e);
            break;
        case elmPoint:
            turnPoint(e.startX, e.startY, hx, hy, step);
            e.endX = e.startX;
            e.endY = e.startY;
            break;
        default:
            break;
    }
}

void mirrorElement(elmRecord& e, double hx, double hy) {
    switch (e.elmKind) {
        case elmLine:
            e.startX = 2 * hx - e.startX;
            e.endX = 2 * hx - e.endX;
            finishLine(e);
            break;
        case elmCircle:
            mirrorCentre(e.centerX, e.centerY, hx, hy);
            finishCircle(e);
            break;
        case elmArc: {
            // Mirroring reverses the sense of the arc, so start and end swap.
            mirrorCentre(e.centerX, e.centerY, hx, hy);
            const double oldStart = e.startAng;
            e.startAng = kPi - e.endAng;
            e.endAng = kPi - oldStart;
            finishArc(e);
            break;
        }
        case elmPoint:
            e.startX = 2 * hx - e.startX;
            e.endX = e.startX;
            break;
        default:
            break;
    }
}

// The reference point (index 0, the last POINT read, drawn as a dot) turns and mirrors with
// the drawing, so that it keeps its place on the part; it is never measured or saved.
void elmShift::roteElm() {
    ViewSlot& s = store_.slot(kLayoutSlot);
    for (std::size_t i = 0; i < s.elms.size(); ++i) turnElement(s.elms[i], s.halfX, s.halfY, roteAngle);
    remeasureAndDraw();
}

void elmShift::turnElm() {
    ViewSlot& s = store_.slot(kLayoutSlot);
    for (std::size_t i = 0; i < s.elms.size(); ++i) mirrorElement(s.elms[i], s.halfX, s.halfY);
    remeasureAndDraw();
}

void elmShift::remeasureAndDraw() {
    ViewSlot& s = store_.slot(kLayoutSlot);
    measureExtents(s);
    keepOffset(s);
    shiftToOrigin(s);
    view_.clearSurface();
    view_.showSlot();
}

}  // namespace pendrake
