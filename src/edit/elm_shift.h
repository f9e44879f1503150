// Turning and mirroring the whole layout (slot 50) about the centre of its measured extents.
#pragma once

#include <cstdint>

#include "view/drawing_store.h"

namespace pendrake {

class SlotView;

// The direction from (px, py) to (qx, qy) in radians, 0 up to (not including) 2*pi,
// counter-clockwise with y up; 0 when the two points are the same.
double calcAngle(double px, double py, double qx, double qy);

// One arc angle after a turn or a mirror: above 2*pi (beyond a small tolerance) it loses
// a full turn, within the tolerance of 2*pi it becomes exactly 2*pi; negative angles are
// left to arcSignSteps.
double normaliseArcAngle(double angle);

// Brings a start/end pair into the form the records keep: the start may be negative (an
// arc across direction 0), the end lies above 0 and at most 2*pi.
void arcSignSteps(double& startAng, double& endAng);

// Holds no data of its own beyond the turning step; the window makes one per button press.
class elmShift {
public:
    elmShift(DrawingStore& store, SlotView& view) : store_(store), view_(view) {}

    std::int16_t roteAngle = 90;  // degrees, counter-clockwise

    // Turns every element of slot 50 (removed ones too) by roteAngle about (halfX, halfY),
    // then re-measures, moves the drawing back to the origin and draws it again.
    void roteElm();
    // Mirrors every element of slot 50 about x = halfX, then as roteElm.
    void turnElm();

private:
    void remeasureAndDraw();

    DrawingStore& store_;
    SlotView& view_;
};

// The element-wise steps, without re-measuring: exposed for the transform tables.
void turnElement(elmRecord& e, double halfX, double halfY, std::int16_t roteAngle);
void mirrorElement(elmRecord& e, double halfX, double halfY);

}  // namespace pendrake
