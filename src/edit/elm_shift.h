// Turning and mirroring the whole layout (slot 50) about the centre of its measured extents.
#pragma once

#include <cstdint>

#include "model/drawing_store.h"
#include "model/geometry.h"

namespace pendrake {

class SlotView;

// One arc angle after a turn or a mirror: above 2*pi (beyond a small tolerance) it loses
// a full turn, within the tolerance of 2*pi it becomes exactly 2*pi; negative angles are
// left to arcSignSteps.
double normaliseArcAngle(double angle);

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
