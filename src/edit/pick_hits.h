// Whether a pointer on the drawing surface lies on a drawn line, arc or circle.
#pragma once

#include "model/drawing_store.h"

namespace pendrake {

// All in pixels of the drawing surface (y down); t is the picking tolerance.
// A line is hit within t at right angles to it and strictly between its end points along
// its main axis, so a click on its extension beyond an end point misses.
bool lineHit(const ScrGeomRow& g, double x, double y, double t);
// An arc is hit in the ring r - t < distance < r + t where the pointer's direction (y
// turned up) lies on the arc; startAng/endAng are the record's radians.
bool arcHit(const ScrGeomRow& g, double startAng, double endAng, double x, double y, double t);
// A circle is hit in the ring r - t < distance < r + t.
bool circleHit(const ScrGeomRow& g, double x, double y, double t);

// The hit test of one element by its kind; points and other kinds are never hit.
bool elementHit(const elmRecord& e, const ScrGeomRow& g, double x, double y, double t);

}  // namespace pendrake
