// Tests of the re-measuring steps and the emptying of the store.
#include <gtest/gtest.h>

#include <cmath>

#include "base/number_text.h"
#include "model/drawing_store.h"
#include "support/elements.h"
#include "view/store_measure.h"

namespace pendrake {
namespace {

using namespace testing;

// The reference element always goes first, at index 0, so drawing elements start at index 1.
ViewSlot slotOf(std::vector<elmRecord> drawing, elmRecord reference = pointElm(0, 0)) {
    ViewSlot s;
    s.elms.push_back(reference);
    for (auto& e : drawing) s.elms.push_back(e);
    return s;
}

// The extents must be measured before the offset is kept from them, and the shift uses that
// offset.
void remeasure(ViewSlot& s) {
    measureExtents(s);
    keepOffset(s);
    shiftToOrigin(s);
}

TEST(Measure, ExtentsOffsetAndShiftMoveEverythingByTheSameAmount) {
    elmRecord removed = lineElm(-100, -100, 500, 500);
    removed.removed = true;
    // Worked: the line spans x -5..20 and y 12..30, and the circle's square x -5..5 and y 10..20;
    // the removed line is ignored, giving minimum (-5, 10), size 25 by 20 and half 12.5 by 10.
    ViewSlot s = slotOf({lineElm(-5, 12, 20, 30), circleElm(0, 15, 5), removed}, pointElm(100, 100));
    remeasure(s);
    EXPECT_EQ(s.minX, -5);
    EXPECT_EQ(s.maxX, 20);
    EXPECT_EQ(s.minY, 10);
    EXPECT_EQ(s.maxY, 30);
    EXPECT_EQ(s.offsetX, -5);
    EXPECT_EQ(s.offsetY, 10);
    EXPECT_EQ(s.sizeX, 25);
    EXPECT_EQ(s.sizeY, 20);
    EXPECT_EQ(s.halfX, 12.5);
    EXPECT_EQ(s.halfY, 10);
    EXPECT_EQ(s.drawW, 25);
    EXPECT_EQ(s.drawH, 20);
    // Moved by (+5, -10): the reference point, the circle's centre and the removed line too.
    EXPECT_EQ(s.elms[0].startX, 105);
    EXPECT_EQ(s.elms[0].endY, 90);
    EXPECT_EQ(s.elms[1].startX, 0);
    EXPECT_EQ(s.elms[1].startY, 2);
    EXPECT_EQ(s.elms[2].centerX, 5);
    EXPECT_EQ(s.elms[2].centerY, 5);
    EXPECT_EQ(s.elms[3].startX, -95);
    EXPECT_EQ(s.elms[3].endY, 490);
}

// A shift by a positive zero changes no bit; one by a negative zero still turns -0 into 0,
// as taking it away always did.
TEST(Measure, ShiftByZeroKeepsEveryBitAndANegativeZeroStillShifts) {
    for (const double zero : {0.0, -0.0}) {
        ViewSlot s = slotOf({lineElm(-0.0, 3, 4, -0.0)}, pointElm(-0.0, 1));
        s.offsetX = zero;
        s.offsetY = zero;
        // Taking away the offset gives -0 - (+0) = -0, which keeps the sign, and -0 - (-0) = +0,
        // which is what the sign checks expect for each zero.
        shiftToOrigin(s);
        EXPECT_EQ(std::signbit(s.elms[0].startX), !std::signbit(zero)) << zero;
        EXPECT_EQ(std::signbit(s.elms[1].startX), !std::signbit(zero)) << zero;
        EXPECT_EQ(std::signbit(s.elms[1].endY), !std::signbit(zero)) << zero;
        EXPECT_EQ(s.elms[1].endX, 4);
    }
}

TEST(Measure, OnlyStoredEndPointsCount) {
    struct Case {
        const char* why;
        elmRecord e;
        double sizeX, sizeY;
    } cases[] = {
        {"half circle arc: its two ends only", arcElm(0, 0, 10, 0, kPi), 20, 0},
        {"vertical line has no width", lineElm(3, 0, 3, 7), 0, 7},
        {"circle: its enclosing square", circleElm(1, 1, 2), 4, 4},
    };
    for (const auto& c : cases) {
        ViewSlot s = slotOf({c.e});
        remeasure(s);
        EXPECT_NEAR(s.sizeX, c.sizeX, 1e-9) << c.why;
        EXPECT_NEAR(s.sizeY, c.sizeY, 1e-9) << c.why;
    }
}

// Groups past the fortieth are measured like the others: only the removed flag leaves out.
TEST(Measure, GroupNumberDoesNotHideButRemovalDoes) {
    elmRecord far = lineElm(0, 0, 50, 0);
    far.grpNo = 5100;
    elmRecord fifth = lineElm(0, 0, 40, 0);
    fifth.grpNo = 5000;
    // The line in group 5100 reaches 50 and sets the size; once it is removed, the line in group
    // 5000 sets 40.
    ViewSlot s = slotOf({lineElm(0, 0, 10, 0), fifth, far});
    measureExtents(s);
    EXPECT_EQ(s.sizeX, 50);
    s.elms[3].removed = true;
    measureExtents(s);
    EXPECT_EQ(s.sizeX, 40);
}

TEST(Measure, NothingPresentKeepsThePreviousExtents) {
    ViewSlot s = slotOf({lineElm(2, 3, 12, 8)});
    measureExtents(s);
    s.elms[1].removed = true;
    measureExtents(s);
    EXPECT_EQ(s.minX, 2);
    EXPECT_EQ(s.sizeX, 10);
    ViewSlot onlyReference = slotOf({}, pointElm(40, 40));
    onlyReference.minX = 7;
    onlyReference.maxX = 9;
    measureExtents(onlyReference);
    // With nothing measured, the preset 7..9 is kept and the size 2 comes from it.
    EXPECT_EQ(onlyReference.sizeX, 2) << "the reference point is never measured";
}

TEST(Store, EmptyingClearsEverySlotAndTheScreenGeometry) {
    DrawingStore store;
    for (int n : {kCatalogueSlot, kParameterSlot, kLayoutSlot}) store.slot(n).elms.resize(5);
    store.scrGeom.resize(5);
    // Emptying frees each slot's storage, not only its elements, as the capacity checks require.
    emptyAllSlots(store);
    for (const auto& s : store.slots) {
        EXPECT_EQ(s.elmCount(), 0);
        EXPECT_EQ(s.elms.capacity(), 0u);
    }
    EXPECT_TRUE(store.scrGeom.empty());
}

}  // namespace
}  // namespace pendrake
