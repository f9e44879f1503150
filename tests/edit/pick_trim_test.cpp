// Picking tolerance, removing groups by pick and by rectangle, and restoring them.
#include <gtest/gtest.h>

#include "edit/layout_export.h"
#include "edit/layout_trim.h"
#include "edit/pick_hits.h"
#include "edit/store_slot_view.h"
#include "edit/zoom_control.h"
#include "edit_fakes.h"

namespace pendrake {
namespace {

using namespace testing;

// Screen rows for the hit tests: field 0 is zero, a line fills fields 1 to 4 with its end points,
// a ring fills 5 to 7 with centre and radius, the same fields the fixture's scrGeom checks read.
ScrGeomRow lineRow(double x1, double y1, double x2, double y2) { return {0, x1, y1, x2, y2, 0, 0, 0}; }
ScrGeomRow ringRow(double cx, double cy, double r) { return {0, 0, 0, 0, 0, cx, cy, r}; }

TEST(PickHits, Lines) {
    // d is the offset along each axis that puts a point exactly 10 from the line y = x: (50 + a,
    // 50 - a) lies a * sqrt(2) away, so 0.99 * d gives 9.9 and 1.01 * d gives 10.1.
    const double d = 10 / std::sqrt(2.0);
    struct Case {
        ScrGeomRow g;
        double x, y;
        bool hit;
        const char* why;
    };
    const Case cases[] = {
        {lineRow(20, 320, 420, 320), 200, 310, true, "10 pixels beside a flat line"},
        {lineRow(20, 320, 420, 320), 200, 309, false, "11 pixels beside it"},
        {lineRow(20, 320, 420, 320), 430, 320, false, "on its extension beyond the end"},
        {lineRow(20, 320, 420, 320), 420, 321, false, "at the end point's x: not strictly between"},
        {lineRow(420, 120, 420, 320), 430, 200, true, "10 beside a vertical line"},
        {lineRow(420, 120, 420, 320), 431, 200, false, "11 beside a vertical line"},
        {lineRow(420, 320, 420, 120), 415, 119, false, "vertical, above its upper end"},
        {lineRow(0, 0, 100, 100), 50 + 0.99 * d, 50 - 0.99 * d, true, "just within 10 of a diagonal"},
        {lineRow(0, 0, 100, 100), 50 + 1.01 * d, 50 - 1.01 * d, false, "just beyond 10 of a diagonal"},
        {lineRow(100, 0, 110, 100), 108, 50, true, "steep line: judged along y"},
        {lineRow(100, 0, 110, 100), 105, 101, false, "steep line, beyond its upper end"},
    };
    // The tolerance 10 is included: 10 pixels off is a hit, 11 is not.
    for (const auto& c : cases) EXPECT_EQ(lineHit(c.g, c.x, c.y, 10), c.hit) << c.why;
}

TEST(PickHits, CirclesAndArcs) {
    const ScrGeomRow circle = ringRow(120, 220, 20);
    // Distance to the ring counts, not to the centre: 149 is 29 from the centre, 9 beyond radius
    // 20.
    EXPECT_TRUE(circleHit(circle, 149, 220, 10)) << "9 outside";
    EXPECT_FALSE(circleHit(circle, 150, 220, 10)) << "10 outside: the ring is open";
    EXPECT_TRUE(circleHit(circle, 109, 220, 10)) << "9 inside the line of the circle";
    EXPECT_FALSE(circleHit(circle, 120, 220, 10)) << "the centre of a large circle";
    // At radius 5 the centre itself is only 5 from the ring, within the tolerance.
    EXPECT_TRUE(circleHit(ringRow(120, 220, 5), 120, 220, 10)) << "the centre of a small one";

    // Arc across direction 0 (-45 to 45 degrees as the reader stores it).
    const ScrGeomRow arc = ringRow(320, 220, 40);
    const double s = deg(-45), e = deg(45);
    // (358, 210) is 38 right of and 10 up from the centre on screen, about 39 away, near direction
    // 0 inside the -45 to 45 span.
    EXPECT_TRUE(arcHit(arc, s, e, 358, 210, 10)) << "above the direction 0 (screen y up)";
    EXPECT_TRUE(arcHit(arc, s, e, 358, 230, 10)) << "below it";
    // (280, 220) is 40 left of the centre: on the circle at 180 degrees.
    EXPECT_FALSE(arcHit(arc, s, e, 280, 220, 10)) << "on the circle but off the arc";
    // A plain arc from 30 to 120 degrees.
    EXPECT_TRUE(arcHit(arc, deg(30), deg(120), 320, 180, 10)) << "straight above the centre";
    // (320, 260) lies at 270 degrees with screen y counted up, outside 30 to 120.
    EXPECT_FALSE(arcHit(arc, deg(30), deg(120), 320, 260, 10)) << "straight below";
    // An arc kept as start > end (from 300 to 60 through 0).
    EXPECT_TRUE(arcHit(arc, deg(300), deg(60), 360, 220, 10));
    EXPECT_FALSE(arcHit(arc, deg(300), deg(60), 280, 220, 10));
}

// A frame of 100 x 50 (group 1000), a circle (1100), an arc across 0 and a line (1200),
// drawn on 440 x 440 pixels: scale 4, (x, y) lands at (4x + 20, 320 - 4y).
struct TrimFixture : ::testing::Test {
    DrawingStore store;
    // A 440 x 440 drawing surface, matching the canvas set in SetUp.
    FakeViewHooks hooks{440, 440};
    EditShared shared;
    StoreSlotView view{store, kLayoutSlot, hooks};
    layoutTrim trim{store, view, shared};

    // Records 1 to 7 in load order: four frame lines, the circle, the arc, then the line of 1200.
    void SetUp() override {
        loadLayout(store, {lineElm(0, 0, 100, 0, editPen()), lineElm(100, 0, 100, 50, editPen()),
                           lineElm(100, 50, 0, 50, editPen()), lineElm(0, 50, 0, 0, editPen()),
                           circleElm(25, 25, 5, editPen(1100)), readArcElm(75, 25, 10, -45, 45, editPen(1200)),
                           lineElm(60, 10, 90, 10, editPen(1200))});
        store.slot(kLayoutSlot).canvasW = 440;
        store.slot(kLayoutSlot).canvasH = 440;
        // showSlot fills viewScale and the screen rows that picks and rectangles are tested
        // against.
        view.showSlot();
    }
    const ViewSlot& layout() const { return store.slot(kLayoutSlot); }
    // Lists removed records' groups from index 1, one entry per run of a group, so a group removed
    // whole appears once while its records sit together.
    std::vector<std::int32_t> removedGroups() const {
        std::vector<std::int32_t> g;
        for (std::size_t i = 1; i < layout().elms.size(); ++i)
            if (layout().elms[i].removed && (g.empty() || g.back() != layout().elms[i].grpNo))
                g.push_back(layout().elms[i].grpNo);
        return g;
    }
};

TEST_F(TrimFixture, ScreenPlacementAsExpected) {
    EXPECT_DOUBLE_EQ(store.viewScale, 4);
    // Record 1 starts at (0, 0), which lands at (20, 320); record 6, the arc, has its centre x 75
    // placed at 320.
    EXPECT_DOUBLE_EQ(store.scrGeom[1][1], 20);
    EXPECT_DOUBLE_EQ(store.scrGeom[1][2], 320);
    EXPECT_DOUBLE_EQ(store.scrGeom[6][5], 320);
}

TEST_F(TrimFixture, PickingALineRemovesItsWholeGroupOnly) {
    trim.pickElement(300, 285);  // 5 pixels above the line of group 1200
    EXPECT_EQ(removedGroups(), (std::vector<std::int32_t>{1200}));
    EXPECT_EQ(hooks.labels["Label16"], "4 個");  // the frame is left
    EXPECT_EQ(hooks.labels["Label19"], "0 個");
    // The arc and the line of 1200 went together, so the 7 records drop to 5.
    EXPECT_EQ(hooks.labels["Label28"], "5 個");
    EXPECT_EQ(hooks.labels["Label10"], "100 ミリ");
}

TEST_F(TrimFixture, PickingWhereOnlyRemovedElementsLieRemovesNothingMore) {
    trim.pickElement(300, 285);
    trim.pickElement(300, 285);
    // The second pick lands on removed records only and removes no other group.
    EXPECT_EQ(removedGroups(), (std::vector<std::int32_t>{1200}));
    // presLine on record 7, already removed, reports false.
    EXPECT_FALSE(trim.presLine(7));
}

TEST_F(TrimFixture, RemovingTheFrameShrinksAndShiftsTheRest) {
    trim.pickElement(200, 325);  // the bottom line of the frame
    EXPECT_EQ(removedGroups(), (std::vector<std::int32_t>{1000}));
    // Left: the circle (20..30 across, 20..30 up) and the arc and line of 1200 (60..90, 10..32.07).
    EXPECT_NEAR(layout().minX, 20, 1e-9);
    // The circle, record 5, was at (25, 25); minus the minimum (20, 10) gives (5, 15).
    EXPECT_NEAR(layout().elms[5].centerX, 5, 1e-9);  // moved back to the origin
    EXPECT_NEAR(layout().elms[5].centerY, 15, 1e-9);
    EXPECT_EQ(hooks.labels["Label10"], "70 ミリ");
    EXPECT_EQ(hooks.labels["Label11"], "22.07 ミリ");
}

TEST_F(TrimFixture, RectangleRules) {
    struct Case {
        // Screen rectangle as left, right, top, bottom.
        float l, r, t, b;
        std::vector<std::int32_t> removed;
        const char* why;
    };
    const Case cases[] = {
        {100, 300, 300, 340, {}, "the middle of a long line, neither end"},
        {10, 30, 310, 330, {1000}, "one end point of a frame line"},
        {310, 330, 210, 230, {1200}, "the arc's centre, the arc itself outside"},
        {350, 370, 200, 240, {}, "across the arc but not its centre"},
        {20, 30, 310, 330, {}, "an end point on the border counts as outside"},
    };
    // A group goes only when a line's end point, or a circle's or arc's centre, lies strictly
    // inside: the frame corner (20, 320) is inside 10..30 by 310..330 but on the border of 20..30.
    for (const auto& c : cases) {
        // redoTrim brings every record back first, so each case starts from the full drawing.
        trim.redoTrim();
        trim.trimWindow(c.l, c.r, c.t, c.b);
        EXPECT_EQ(removedGroups(), c.removed) << c.why;
    }
}

TEST_F(TrimFixture, TrimmingEverythingKeepsTheExtentsAndDrawsNothing) {
    hooks.surface.calls.clear();
    // The rectangle covers the whole 440 x 440 surface.
    trim.trimWindow(0, 440, 0, 440);
    EXPECT_EQ(removedGroups(), (std::vector<std::int32_t>{1000, 1100, 1200}));
    // With nothing left, the extents keep their last values: sizeX stays 100.
    EXPECT_NEAR(layout().sizeX, 100, 1e-9);
    EXPECT_EQ(hooks.labels["Label28"], "0 個");
    // Every drawing call is a clear or a single pixel.
    for (const auto& call : hooks.surface.calls) EXPECT_TRUE(call.op == "clear" || call.op == "pixel") << call.op;
}

TEST_F(TrimFixture, RedoBringsBackTheWholeDrawing) {
    trim.pickElement(300, 285);
    trim.pickElement(200, 325);
    // One redoTrim undoes both picks, restoring all seven records and the 100 x 50 extents.
    trim.redoTrim();
    EXPECT_TRUE(removedGroups().empty());
    EXPECT_EQ(hooks.labels["Label10"], "100 ミリ");
    EXPECT_EQ(hooks.labels["Label11"], "50 ミリ");
    EXPECT_EQ(hooks.labels["Label28"], "7 個");
}

TEST_F(TrimFixture, ClickWithoutDragInTrimmingModePicksAndStaysInTheMode) {
    RecordingZoomHooks zh;
    // zoomControl is given the trimmer, so its presses can pick and trim.
    zoomControl zoom(store, kLayoutSlot, shared, view, zh, &trim);
    zoom.setViewport(440, 440);
    zoom.startTrimming();
    // A press and release at one point count as a click: the line of 1200 is picked.
    zoom.press(MouseButton::left, 300, 285);
    zoom.release(300, 285);
    EXPECT_EQ(removedGroups(), (std::vector<std::int32_t>{1200}));
    EXPECT_EQ(shared.trimMode, 1);
    // Then a rectangle around the circle's centre (120, 220) removes its group and ends the mode.
    zoom.press(MouseButton::right, 100, 200);
    zoom.release(140, 240);
    EXPECT_EQ(removedGroups(), (std::vector<std::int32_t>{1100, 1200}));
    // The rectangle ends trimming mode, where the click did not, and the pointer goes back to the
    // arrow.
    EXPECT_EQ(shared.trimMode, 0);
    EXPECT_EQ(zh.pointer, Pointer::arrow);
}

TEST_F(TrimFixture, LeftPressPicksOnlyInTheFirstStage) {
    RecordingZoomHooks zh;
    zoomControl zoom(store, kLayoutSlot, shared, view, zh, &trim);
    // In stage 1 the same left press leaves everything in place.
    shared.layoutStage = 1;
    zoom.press(MouseButton::left, 300, 285);
    EXPECT_TRUE(removedGroups().empty());
    shared.layoutStage = 0;
    zoom.press(MouseButton::left, 300, 285);
    EXPECT_EQ(removedGroups(), (std::vector<std::int32_t>{1200}));
}

TEST(ManyGroups, EveryGroupCanBeRemovedAndRestored) {
    DrawingStore store;
    FakeViewHooks hooks{440, 440};
    EditShared shared;
    StoreSlotView view{store, kLayoutSlot, hooks};
    layoutTrim trim{store, view, shared};
    std::vector<elmRecord> elms;
    // Line k is 10 long at y = k with group 1000 + 100 k, so 5000 is k = 40 and 5400 is the last,
    // k = 44.
    for (int k = 0; k < 45; ++k) elms.push_back(lineElm(0, k, 10, k, editPen(1000 + 100 * k)));
    loadLayout(store, elms);
    // The 41st group and beyond are ordinary groups: measured from the start.
    EXPECT_NEAR(store.slot(kLayoutSlot).sizeY, 44, 1e-9);
    for (std::int32_t g : {1000, 5000, 5100, 5400}) {
        // firstOfGroup must find each group at an index above 0.
        const std::int32_t i = trim.firstOfGroup(g);
        ASSERT_GT(i, 0) << g;
        EXPECT_TRUE(trim.presLine(i)) << g;
    }
    const auto& s = store.slot(kLayoutSlot);
    int removed = 0;
    for (const auto& e : s.elms) removed += e.removed;
    EXPECT_EQ(removed, 4);
    // Index k + 1 holds line k, so 41 is group 5000.
    EXPECT_TRUE(s.elms[41].removed);   // group 5000
    EXPECT_TRUE(s.elms[42].removed);   // group 5100
    EXPECT_FALSE(s.elms[43].removed);  // group 5200
    EXPECT_EQ(hooks.labels["Label28"], "41 個");
    // Lines at y 1 to 43 remain: height 42.
    EXPECT_EQ(hooks.labels["Label11"], "42 ミリ");  // groups 1000 and 5400 were the outer lines

    // redoTrim restores all 45, and the height returns to 44.
    trim.redoTrim();
    for (const auto& e : s.elms) EXPECT_FALSE(e.removed);
    EXPECT_EQ(hooks.labels["Label28"], "45 個");
    EXPECT_EQ(hooks.labels["Label11"], "44 ミリ");
    // Saved as well: every one of the 45 lines is in the file.
    const std::string text = layoutDxfText(s);
    std::size_t lines = 0;
    // Counts the entity name LINE standing on its own CRLF-ended line in the exported text.
    for (std::size_t p = text.find("\r\nLINE\r\n"); p != std::string::npos; p = text.find("\r\nLINE\r\n", p + 1)) ++lines;
    EXPECT_EQ(lines, 45u);
}

}  // namespace
}  // namespace pendrake
