// Turning and mirroring the layout: directions, arc angles, and whole drawings.
#include <gtest/gtest.h>

#include "edit/elm_shift.h"
#include "edit_fakes.h"

namespace pendrake {
namespace {

using namespace testing;

// Values within 0.0000005 of a full turn snap to exactly kTwoPi. Values past a full turn lose one
// turn, so 390 degrees becomes 30. Negative and small positive values come back unchanged.
TEST(ArcAngles, NormalisingSnapsAndReduces) {
    EXPECT_EQ(normaliseArcAngle(kTwoPi + 0.0000005), kTwoPi);  // within the tolerance: exactly 2pi
    EXPECT_EQ(normaliseArcAngle(kTwoPi - 0.0000005), kTwoPi);
    EXPECT_DOUBLE_EQ(normaliseArcAngle(deg(390)), deg(390) - kTwoPi);
    EXPECT_EQ(normaliseArcAngle(-1.0), -1.0);  // left for the sign steps
    EXPECT_EQ(normaliseArcAngle(1.0), 1.0);
}

// Every case is an arc of radius 10 about (50, 25). Each case is either turned a quarter turn
// about that point or mirrored about x = 50.
struct ArcCase {
    bool mirror;
    double a1, a2;    // degrees as read
    double e1, e2;    // degrees after the transform
    const char* why;
};

// A quarter turn adds 90 to each angle: 300 and 350 become 390 and 440, which reduce to 30 and 80.
// A mirror maps a to 180 - a and swaps the ends. For example, 200 and 300 become -120 and -20, and
// are lifted by 360 to 240 and 340.
TEST(ArcTransform, AnglesAfterTurnAndMirror) {
    const ArcCase cases[] = {
        {false, 300, 350, 30, 80, "390 degrees is reduced to 30"},
        {false, 270, 360, 0, 90, "360 snaps to 2pi, then the start comes down to 0"},
        {false, -60, 30, 30, 120, "a start across 0 turns to a positive start"},
        {false, 90, 180, 180, 270, "a plain quarter turn"},
        {true, 200, 300, 240, 340, "both mirrored angles negative: lifted by a full turn"},
        {true, 0, 90, 90, 180, "start and end swap"},
        {true, -10, 10, 170, 190, "an arc across 0 mirrors to one across 180"},
        {true, 30, 120, 60, 150, "plain mirror"},
    };
    for (const auto& c : cases) {
        elmRecord e = readArcElm(50, 25, 10, c.a1, c.a2, editPen());
        if (c.mirror)
            mirrorElement(e, 50, 25);
        else
            turnElement(e, 50, 25, 90);
        // The tolerance is in degrees after converting back from radians.
        EXPECT_NEAR(toDeg(e.startAng), c.e1, 1e-9) << c.why;
        EXPECT_NEAR(toDeg(e.endAng), c.e2, 1e-9) << c.why;
        // End points and length follow the new angles on the circle of the new centre.
        EXPECT_NEAR(e.startX, e.centerX + 10 * std::cos(e.startAng), 1e-9) << c.why;
        EXPECT_NEAR(e.startY, e.centerY + 10 * std::sin(e.startAng), 1e-9) << c.why;
        EXPECT_NEAR(e.endX, e.centerX + 10 * std::cos(e.endAng), 1e-9) << c.why;
        // The length is the radius times the sweep, so it comes out positive only if the end angle
        // is still above the start angle after every case.
        EXPECT_NEAR(e.elmLength, 10 * (e.endAng - e.startAng), 1e-9) << c.why;
    }
}

// The centre is at the origin, so the start direction -60 turned by 90 becomes 30. The start point
// must then be (10 cos 30, 10 sin 30), about (8.66, 5).
TEST(ArcTransform, TurnedArcStartsOnItsCircleAtThirtyDegrees) {
    elmRecord e = readArcElm(0, 0, 10, -60, 30, editPen());
    turnElement(e, 0, 0, 90);
    EXPECT_NEAR(e.startX, 10 * std::cos(deg(30)), 1e-9);
    EXPECT_NEAR(e.startY, 10 * std::sin(deg(30)), 1e-9);
}

TEST(CircleTransform, CentresAboutTheDrawingCentre) {
    // Centre of the drawing (50, 25); the circles 10 below and 10 above it.
    elmRecord below = circleElm(50, 15, 2, editPen());
    // The turn is counterclockwise: the offset (0, -10) from the centre becomes (10, 0), putting
    // the centre at (60, 25).
    turnElement(below, 50, 25, 90);
    EXPECT_NEAR(below.centerX, 60, 1e-9);
    EXPECT_NEAR(below.centerY, 25, 1e-9);
    // The enclosing square of radius 2 moves with the centre: startX is 60 - 2 and endY is 25 + 2.
    EXPECT_NEAR(below.startX, 58, 1e-9);  // enclosing square follows
    EXPECT_NEAR(below.endY, 27, 1e-9);

    elmRecord above = circleElm(50, 35, 2, editPen());
    turnElement(above, 50, 25, 90);
    // The offset (0, 10) turns to (-10, 0), giving (40, 25).
    EXPECT_NEAR(above.centerX, 40, 1e-9);
    EXPECT_NEAR(above.centerY, 25, 1e-9);

    elmRecord lowLeft = circleElm(20, 5, 2, editPen());
    // The mirror is about x = 50, so x = 20 becomes 80.
    mirrorElement(lowLeft, 50, 25);
    EXPECT_NEAR(lowLeft.centerX, 80, 1e-9);
    EXPECT_NEAR(lowLeft.centerY, 5, 1e-9);  // below the centre line: y kept
    // For a circle the length is the full circumference, 2 pi times the radius of 2.
    EXPECT_NEAR(lowLeft.elmLength, 4 * kPi, 1e-12);
}

// A rectangle 100 wide and 50 high from (0, 0). Its sides run in order: bottom, right, top, left.
// After loadLayout they sit at indices 1 to 4.
std::vector<elmRecord> rectangle() {
    return {lineElm(0, 0, 100, 0, editPen()), lineElm(100, 0, 100, 50, editPen()), lineElm(100, 50, 0, 50, editPen()),
            lineElm(0, 50, 0, 0, editPen())};
}

TEST(ElmShift, TurningTheRectangleSwapsItsSides) {
    DrawingStore store;
    loadLayout(store, rectangle());
    RecordingSlotView view;
    elmShift shift(store, view);
    shift.roteElm();
    const ViewSlot& s = store.slot(kLayoutSlot);
    // elms[1] is the bottom side (0,0)-(100,0). Under (x, y) -> (50 - y, x) it becomes
    // (50,0)-(50,100), so its length stays 100.
    EXPECT_NEAR(s.elms[1].startX, 50, 1e-9);
    EXPECT_NEAR(s.elms[1].startY, 0, 1e-9);
    EXPECT_NEAR(s.elms[1].endX, 50, 1e-9);
    EXPECT_NEAR(s.elms[1].endY, 100, 1e-9);
    EXPECT_NEAR(s.elms[1].elmLength, 100, 1e-9);
    EXPECT_NEAR(s.sizeX, 50, 1e-9);
    EXPECT_NEAR(s.sizeY, 100, 1e-9);
    // Every point (x, y) ends at (sizeY - y, x).
    EXPECT_NEAR(s.elms[3].startX, 0, 1e-9);
    EXPECT_NEAR(s.elms[3].startY, 100, 1e-9);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"clear", "show"}));
}

TEST(ElmShift, MirroringTheRectangleKeepsItsSize) {
    DrawingStore store;
    loadLayout(store, rectangle());
    RecordingSlotView view;
    elmShift(store, view).turnElm();
    const ViewSlot& s = store.slot(kLayoutSlot);
    // The mirror maps x to 100 - x in place, so the bottom side runs from (100, 0) back to (0, 0).
    EXPECT_NEAR(s.elms[1].startX, 100, 1e-9);
    EXPECT_NEAR(s.elms[1].endX, 0, 1e-9);
    EXPECT_NEAR(s.elms[1].startY, 0, 1e-9);
    EXPECT_NEAR(s.sizeX, 100, 1e-9);
    EXPECT_NEAR(s.sizeY, 50, 1e-9);
}

// Four quarter turns and two mirrors are each the identity. Every coordinate and angle must
// therefore return within 1e-9, including those of the arc that crosses 0 and of the removed line.
TEST(ElmShift, FourTurnsAndTwoMirrorsComeBackRemovedElementsIncluded) {
    DrawingStore store;
    auto elms = rectangle();
    elms.push_back(readArcElm(30, 20, 8, 350, 80, editPen(1100)));
    elms.push_back(circleElm(70, 30, 5, editPen(1200)));
    elms.push_back(lineElm(10, 10, 40, 45, editPen(1300)));
    elms.back().removed = true;  // removed groups turn with the drawing
    loadLayout(store, elms);
    // The records are copied before editing so each field can be compared afterwards.
    const std::vector<elmRecord> before = store.slot(kLayoutSlot).elms;
    RecordingSlotView view;
    for (int k = 0; k < 4; ++k) elmShift(store, view).roteElm();
    for (int k = 0; k < 2; ++k) elmShift(store, view).turnElm();
    const auto& after = store.slot(kLayoutSlot).elms;
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i].startX, before[i].startX, 1e-9) << i;
        EXPECT_NEAR(after[i].startY, before[i].startY, 1e-9) << i;
        EXPECT_NEAR(after[i].endX, before[i].endX, 1e-9) << i;
        EXPECT_NEAR(after[i].endY, before[i].endY, 1e-9) << i;
        EXPECT_NEAR(after[i].centerX, before[i].centerX, 1e-9) << i;
        EXPECT_NEAR(after[i].startAng, before[i].startAng, 1e-9) << i;
        EXPECT_NEAR(after[i].endAng, before[i].endAng, 1e-9) << i;
    }
}

// The reference point is drawn as a dot: it keeps its place on the part, inside it, after
// a turn and a mirror, and is still never measured.
TEST(ElmShift, ReferencePointTurnsAndMirrorsWithTheDrawing) {
    // Each case moves the reference point to (7, 3), inside the rectangle, before the edit.
    struct Case {
        bool mirror;
        double x, y;
        const char* why;
    };
    const Case cases[] = {
        {false, 47, 7, "turned about (50, 25) to (72, -18), then shifted by (25, -25) with the rectangle"},
        {true, 93, 3, "mirrored about x = 50; the rectangle keeps its place"},
    };
    // A fresh store per case keeps the turn and the mirror independent.
    for (const auto& c : cases) {
        DrawingStore store;
        loadLayout(store, rectangle());
        ViewSlot& s = store.slot(kLayoutSlot);
        s.elms[0].startX = s.elms[0].endX = 7;
        s.elms[0].startY = s.elms[0].endY = 3;
        RecordingSlotView view;
        if (c.mirror)
            elmShift(store, view).turnElm();
        else
            elmShift(store, view).roteElm();
        // Turned, (7, 3) has offset (-43, -22) from (50, 25), which becomes (22, -43), that is
        // (72, -18). The shift that brings the rectangle to the origin then puts it at (47, 7).
        // Mirrored, x = 7 becomes 93.
        EXPECT_NEAR(s.elms[0].startX, c.x, 1e-9) << c.why;
        EXPECT_NEAR(s.elms[0].startY, c.y, 1e-9) << c.why;
        // The point must stay a single point, with its end equal to its start.
        EXPECT_EQ(s.elms[0].endX, s.elms[0].startX) << c.why;
        EXPECT_EQ(s.elms[0].endY, s.elms[0].startY) << c.why;
        // The expected sizes are the rectangle's alone: 50 wide after a turn and 100 after a
        // mirror.
        EXPECT_NEAR(s.sizeX, c.mirror ? 100 : 50, 1e-9) << c.why;
    }
}

}  // namespace
}  // namespace pendrake
