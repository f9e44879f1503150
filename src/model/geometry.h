// The geometry every floor computes the same way: distances, directions, points on arcs,
// and what an element record derives from its defining values. Millimetres and radians,
// y up, angles counter-clockwise from +x. Each formula is written once so that every
// caller gets the same last bit.
#pragma once

#include <cmath>
#include <optional>

#include "model/constants.h"
#include "model/elm_record.h"

namespace pendrake {

inline double calcDistance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x2 - x1) * (x2 - x1) + (y1 - y2) * (y1 - y2));
}

// The direction from (px, py) to (qx, qy) in radians, 0 up to (not including) 2*pi,
// counter-clockwise with y up; none when the two points are the same or a coordinate is
// not a number.
std::optional<double> directionAngle(double px, double py, double qx, double qy);
// The direction, 0 when there is none.
inline double calcAngle(double px, double py, double qx, double qy) {
    return directionAngle(px, py, qx, qy).value_or(0.0);
}

// The sweep from startAng counter-clockwise to endAng (once round when startAng > endAng)
// times the radius.
double calcArcLength(double startAng, double endAng, double r);

// Inline, so that a caller asking for both gets one sincos.
inline double arcPointX(double ang, double r, double cx) { return cx + r * std::cos(ang); }
inline double arcPointY(double ang, double r, double cy) { return cy + r * std::sin(ang); }

// Brings a start/end pair into the form the records keep: the start may be negative (an
// arc across direction 0), the end lies above 0 and at most 2*pi. The steps run in a
// fixed order, each on the result before.
void arcSignSteps(double& startAng, double& endAng);

// Arc angles as read (radians) brought to the stored form: an end of exactly 0 is a full
// turn, then the sign steps.
void normaliseArcAngles(double& startAng, double& endAng);

// A circle's bounding corners (start and end) and length from its centre and radius.
void completeCircle(elmRecord& e);

// An arc's end points and length from its centre, radius and stored angles.
void completeArcPoints(elmRecord& e);

// Fills in what a record derives from what a file gives: a line's length; a circle's
// bounding corners and length; an arc's stored angles, end points and length. Every
// reader completes its records this one way.
void completeElement(elmRecord& e);

}  // namespace pendrake
