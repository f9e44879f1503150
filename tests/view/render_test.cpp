// Tests of the view renderers: scale, placement, colours, arcs, statistics, progress, scrGeom.
#include "view/view_render.h"

#include <gtest/gtest.h>

#include "base/number_text.h"
#include "support/elements.h"
#include "view/null_surface.h"
#include "view/recording_hooks.h"
#include "view/store_measure.h"
#include "view/view_colours.h"

namespace pendrake {
namespace {

using namespace testing;

// Degrees to radians, so 10 * kDeg is the ten-degree angle the arc test uses on either side of
// zero.
constexpr double kDeg = kPi / 180;

// Each test gets a fresh store and a fresh set of recording hooks. Surfaces, labels and events
// recorded by one test therefore never leak into another.
class RenderTest : public ::testing::Test {
protected:
    DrawingStore store;
    RecordingHooks hooks;

    // The element list is cleared first, so a second fill on the same slot replaces the drawing
    // instead of appending. The reference element always goes at index 0, which is why the first
    // drawing element's screen geometry is checked at scrGeom[1]. The canvas is fixed at 440 x 440
    // before the extents are measured and the drawing is shifted.
    ViewSlot& fill(int slot, std::vector<elmRecord> drawing, elmRecord reference = pointElm(0, 0)) {
        ViewSlot& s = store.slot(slot);
        s.elms.clear();
        s.elms.push_back(reference);
        for (auto& e : drawing) s.elms.push_back(e);
        s.canvasW = 440;
        s.canvasH = 440;
        measureExtents(s);
        keepOffset(s);
        shiftToOrigin(s);
        return s;
    }
    // Swapping with an empty vector drops the rows and their storage. A later scrGeom.empty()
    // check then shows whether the renderer itself grew the table.
    void emptyScreenGeometry() { std::vector<ScrGeomRow>().swap(store.scrGeom); }

    // Keeps only the recorded calls with the given op, in drawing order, so index 0 is the first
    // call of that kind.
    static std::vector<SurfaceCall> drawn(const RecordingSurface& surface, const std::string& op) {
        std::vector<SurfaceCall> out;
        for (const auto& c : surface.calls) {
            if (c.op == op) out.push_back(c);
        }
        return out;
    }
};

// The worked examples on a 440 x 440 surface, exactly.
TEST_F(RenderTest, FitsAndPlacesTheWorkedExamplesExactly) {
    // w and h are the drawing's size in drawing units; offX and offY are the expected placement.
    // At scale 4 the offsets are (440 - 100 * 4) / 2 = 20 and (440 - 50 * 4) / 2 = 120, with the
    // two sides swapped in the second case.
    struct Case {
        const char* why;
        double w, h;
        double offX, offY;
    } cases[] = {
        {"wider drawing: width is the tighter side", 100, 50, 20, 120},
        {"taller drawing: height is the tighter side", 50, 100, 120, 20},
    };
    for (const auto& c : cases) {
        hooks.layout.calls.clear();
        fill(kLayoutSlot, {lineElm(0, 0, c.w, c.h)});
        showSlot(store, kLayoutSlot, hooks);
        EXPECT_EQ(store.viewScale, 4) << c.why;
        const ScreenPlacement p = placeSlot(store.slot(kLayoutSlot), store.viewScale, 440, 440);
        EXPECT_EQ(p.offX, c.offX) << c.why;
        EXPECT_EQ(p.offY, c.offY) << c.why;
        const auto lines = drawn(hooks.layout, "line");
        ASSERT_EQ(lines.size(), 1u) << c.why;
        // Screen x is offX + x * 4, and screen y is measured down from the top: 440 - offY - y *
        // 4. For the first case, (100, 50) maps to (20 + 400, 440 - 120 - 200) = (420, 120).
        const std::vector<double> want = {c.offX, 440 - c.offY, c.offX + c.w * 4, 440 - c.offY - c.h * 4};
        EXPECT_EQ(lines[0].v, want) << c.why;
    }
    // The first case in the words of the example: (0, 0) at (20, 320), (100, 50) at (420, 120).
    fill(kLayoutSlot, {lineElm(0, 0, 100, 50)});
    showSlot(store, kLayoutSlot, hooks);
    // Row 1 holds the line's screen start and end in columns 1 to 4, and a line leaves columns 5
    // to 7 at zero.
    EXPECT_EQ(store.scrGeom[1], (ScrGeomRow{0, 20, 320, 420, 120, 0, 0, 0}));
}

// A drawing with zero width leaves the earlier 2.5 in place. A zero height alone is accepted: the
// 10-unit-wide flat line fits to 40. A canvas width of 0 then leaves 40 unchanged.
TEST_F(RenderTest, EmptyOrFlatDrawingsAndBlankSurfacesKeepThePreviousScale) {
    store.viewScale = 2.5;
    fill(kLayoutSlot, {lineElm(3, 0, 3, 10)});  // vertical: drawW 0
    fitScale(store, kLayoutSlot, hooks);
    EXPECT_EQ(store.viewScale, 2.5);
    fill(kParameterSlot, {lineElm(0, 0, 10, 0)});  // flat: drawH 0 is fine
    fitScale(store, kParameterSlot, hooks);
    EXPECT_EQ(store.viewScale, 40);
    store.slot(kParameterSlot).canvasW = 0;
    fitScale(store, kParameterSlot, hooks);
    EXPECT_EQ(store.viewScale, 40);
}

// The catalogue fits to its picture size (220 x 440), not to canvasW: a 100 x 100 drawing gives 2.
// The parameter slot ignores its 1000 x 1000 picture and fits to the 440 canvas, giving 4.
TEST_F(RenderTest, CatalogueFitsToItsPictureAndTheOthersToTheirCanvas) {
    hooks.catalogue.resize(220, 440);
    fill(kCatalogueSlot, {lineElm(0, 0, 100, 100)}).canvasW = 1000;
    fitScale(store, kCatalogueSlot, hooks);
    EXPECT_EQ(store.viewScale, 2);
    hooks.parameter.resize(1000, 1000);
    fill(kParameterSlot, {lineElm(0, 0, 100, 100)});
    fitScale(store, kParameterSlot, hooks);
    EXPECT_EQ(store.viewScale, 4);
}

// Without a surface and without picking (the command line), only the statistics are made:
// the same figures and label events as a drawing that records geometry, and no geometry.
TEST_F(RenderTest, WithoutPickingOnlyTheStatisticsAreCounted) {
    // The list mixes every drawable kind with one removed line. Only the two lines that are not
    // removed count toward lineCount.
    elmRecord removed = lineElm(0, 0, 5, 5);
    removed.removed = true;
    const std::vector<elmRecord> drawing = {lineElm(0, 0, 30, 0), arcElm(10, 10, 5, 0, kPi / 2), circleElm(20, 20, 4),
                                            removed, pointElm(3, 3), lineElm(30, 0, 30, 1.0 / 3)};
    hooks.withSurfaces = false;
    std::vector<std::vector<std::string>> events;
    // The same drawing is rendered with picking on and then off. The label events must match
    // between the two runs, and screen geometry may be filled only when picking is on.
    for (const bool picks : {true, false}) {
        fill(kLayoutSlot, drawing);
        hooks.picks = picks;
        hooks.events.clear();
        emptyScreenGeometry();
        renderSlot(store, kLayoutSlot, hooks);
        events.push_back(hooks.events);
        EXPECT_EQ(store.scrGeom.empty(), !picks);
    }
    EXPECT_EQ(events[0], events[1]);
    EXPECT_EQ(hooks.shown.stats.lineCount, 2);
}

// The free space is (441 - 400) / 2 = 20.5, which becomes 20, and (443 - 200) / 2 = 121.5, which
// becomes 122: halves go to the even neighbour. screenY(10) = 443 - 10 * 4 - 122 = 281.
TEST(Placement, OffsetsRoundHalvesToEvenAndYIsFlipped) {
    ViewSlot s;
    s.drawW = 100;
    s.drawH = 50;
    const ScreenPlacement p = placeSlot(s, 4, 441, 443);
    EXPECT_EQ(p.offX, 20);  // 20.5
    EXPECT_EQ(p.offY, 122);  // 121.5
    EXPECT_EQ(p.screenX(10), 60);
    EXPECT_EQ(p.screenY(10), 443 - 40 - 122);
}

// The line and point tables agree except for numbers 4 and 5. Number 7 and anything outside 1 to 7
// (0, -1, 256) give black in both tables.
TEST(Colours, TwoTablesThatDifferInFourAndFive) {
    struct Case {
        int colorNo;
        port::Rgb line, point;
    } cases[] = {
        {1, {255, 0, 0}, {255, 0, 0}},       {2, {255, 255, 0}, {255, 255, 0}},
        {3, {0, 255, 0}, {0, 255, 0}},       {4, {0, 255, 255}, {0, 0, 255}},
        {5, {0, 0, 255}, {0, 0, 128}},       {6, {255, 0, 255}, {255, 0, 255}},
        {7, {0, 0, 0}, {0, 0, 0}},           {0, {0, 0, 0}, {0, 0, 0}},
        {-1, {0, 0, 0}, {0, 0, 0}},          {256, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lineColour(c.colorNo), c.line) << c.colorNo;
        EXPECT_EQ(pointColour(c.colorNo), c.point) << c.colorNo;
    }
}

// The reference point has colour 5 and the drawing's point has colour 4. Outside the catalogue,
// these come out as navy and blue from the point table. In the catalogue every pixel is black.
// Lines use the line table in every slot, so colour 4 is cyan there.
TEST_F(RenderTest, PointsTakeThePointTableExceptInTheCatalogue) {
    const std::vector<elmRecord> drawing = {pointElm(5, 5, 4), lineElm(0, 0, 10, 10, 4)};
    for (int slot : {kParameterSlot, kLayoutSlot, kCatalogueSlot}) {
        fill(slot, drawing, pointElm(0, 0, 5));
        // This cast assumes surfaceOf hands back the recording surface for each slot while
        // withSurfaces is left on.
        RecordingSurface& surface = *static_cast<RecordingSurface*>(hooks.surfaceOf(slot));
        surface.calls.clear();
        showSlot(store, slot, hooks);
        const auto pixels = drawn(surface, "pixel");
        ASSERT_EQ(pixels.size(), 2u) << slot;
        const bool catalogue = slot == kCatalogueSlot;
        const port::Rgb black{0, 0, 0}, navy{0, 0, 128}, blue{0, 0, 255};
        EXPECT_EQ(pixels[0].colour, catalogue ? black : navy) << slot;
        EXPECT_EQ(pixels[1].colour, catalogue ? black : blue) << slot;
        EXPECT_EQ(drawn(surface, "line").at(0).colour, (port::Rgb{0, 255, 255})) << slot;
        EXPECT_EQ(surface.calls.front().op, "pixel") << "the reference point is drawn first";
    }
}

TEST_F(RenderTest, ArcAcrossZeroIsDrawnFromItsAnglePlusTwoPi) {
    // The arc runs from -10 to +10 degrees with colour 2, which the line table makes yellow. The
    // diagonal line gives the drawing a size to fit.
    fill(kLayoutSlot, {arcElm(50, 50, 10, -10 * kDeg, 10 * kDeg, 2), lineElm(0, 0, 100, 100)});
    showSlot(store, kLayoutSlot, hooks);
    const auto arcs = drawn(hooks.layout, "arc");
    ASSERT_EQ(arcs.size(), 1u);
    const double s = store.viewScale;
    const ScreenPlacement p = placeSlot(store.slot(kLayoutSlot), s, 440, 440);
    const elmRecord& a = store.slot(kLayoutSlot).elms[1];
    // Only the start angle sent to the surface is raised by 2π (giving 350 degrees). The end angle
    // stays at +10 degrees, and the radius is scaled by viewScale.
    EXPECT_EQ(arcs[0].v, (std::vector<double>{p.screenX(a.centerX), p.screenY(a.centerY), 10 * s,
                                              -10 * kDeg + kTwoPi, 10 * kDeg}));
    EXPECT_EQ(arcs[0].colour, (port::Rgb{255, 255, 0}));
    EXPECT_EQ(a.startAng, -10 * kDeg) << "the record keeps its angle";
    // The arc's row carries its start and end points in columns 1 to 4, its centre in 5 and 6, and
    // its scaled radius in 7.
    EXPECT_EQ(store.scrGeom[1], (ScrGeomRow{0, p.screenX(a.startX), p.screenY(a.startY), p.screenX(a.endX),
                                            p.screenY(a.endY), p.screenX(a.centerX), p.screenY(a.centerY), 10 * s}));
}

// Angles that no file of the system produces still reach the surface as 0 or more.
TEST_F(RenderTest, FarNegativeArcAnglesAreWrappedForTheSurface) {
    // The start angle lies more than five turns below zero. The test only requires that it reaches
    // the surface within [0, 2π).
    fill(kLayoutSlot, {arcElm(0, 0, 1, -5 * kTwoPi - 1, 1)});
    showSlot(store, kLayoutSlot, hooks);
    const auto arcs = drawn(hooks.layout, "arc");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_GE(arcs[0].v[3], 0);
    EXPECT_LT(arcs[0].v[3], kTwoPi);
}

TEST_F(RenderTest, CircleGeometryGoesToColumnsFiveToSeven) {
    fill(kLayoutSlot, {circleElm(10, 10, 10), lineElm(0, 0, 100, 100)});
    showSlot(store, kLayoutSlot, hooks);
    const double s = store.viewScale;
    const ScreenPlacement p = placeSlot(store.slot(kLayoutSlot), s, 440, 440);
    EXPECT_EQ(drawn(hooks.layout, "circle").at(0).v, (std::vector<double>{p.screenX(10), p.screenY(10), 10 * s}));
    // A circle leaves columns 1 to 4 at zero and fills the centre and scaled radius in columns 5
    // to 7.
    EXPECT_EQ(store.scrGeom[1], (ScrGeomRow{0, 0, 0, 0, 0, p.screenX(10), p.screenY(10), 10 * s}));
    // Row 0 belongs to the reference point: column 1 is its screen x.
    EXPECT_EQ(store.scrGeom[0][1], p.screenX(0)) << "the reference point's position";
}

// Removal is the flag: a group numbered past 5000 is drawn and counted like any other.
TEST_F(RenderTest, RemovedElementsAreNeitherDrawnNorCountedAndKeepTheirGeometry) {
    elmRecord removed = lineElm(0, 0, 100, 0);
    removed.removed = true;
    removed.grpNo = 1100;
    elmRecord late = circleElm(50, 50, 1);
    late.grpNo = 6100;
    fill(kLayoutSlot, {lineElm(0, 0, 100, 100), removed, late});
    // The table is pre-filled with four rows of 7s (the reference plus three elements). Any row
    // the renderer leaves alone keeps its 7s.
    store.scrGeom.assign(4, ScrGeomRow{7, 7, 7, 7, 7, 7, 7, 7});
    showSlot(store, kLayoutSlot, hooks);
    EXPECT_EQ(drawn(hooks.layout, "line").size(), 1u);
    EXPECT_EQ(drawn(hooks.layout, "circle").size(), 1u);
    // Row 2 is the removed line, whose row must come back untouched.
    EXPECT_EQ(store.scrGeom[2], (ScrGeomRow{7, 7, 7, 7, 7, 7, 7, 7}));
    EXPECT_EQ(store.stats.lineCount, 1);
    EXPECT_EQ(store.stats.circleCount, 1);
}

TEST_F(RenderTest, KindsOutsideTheFourAreNotDrawn) {
    elmRecord odd = lineElm(0, 0, 5, 5);
    odd.elmKind = 9;
    // The diagonal line is the only element of a known kind besides the reference point.
    fill(kLayoutSlot, {lineElm(0, 0, 100, 100), odd});
    hooks.layout.calls.clear();
    showSlot(store, kLayoutSlot, hooks);
    EXPECT_EQ(hooks.layout.calls.size(), 2u);  // the reference pixel and one line
    EXPECT_EQ(store.stats.lineCount, 1);
}

TEST_F(RenderTest, LayoutRendererShowsRoundedStatisticsAndTheParameterRendererNone) {
    elmRecord arc = arcElm(0, 0, 1, 0, 1);
    arc.elmLength = 3.14159;
    elmRecord first = lineElm(0, 0, 10.004, 0);
    // The two lines are 10.004 and 5.5 long, and the arc's length is set directly to 3.14159.
    const std::vector<elmRecord> drawing = {first, lineElm(0, 0, 0, 5.5), arc};

    fill(kParameterSlot, drawing);
    showSlot(store, kParameterSlot, hooks);
    // The parameter renderer still counts lines and sums their lengths. It only leaves the labels
    // alone.
    EXPECT_EQ(store.stats.lineCount, 2);
    EXPECT_DOUBLE_EQ(store.stats.lineTotal, 15.504);
    EXPECT_TRUE(hooks.labels.empty());

    fill(kLayoutSlot, drawing);
    showSlot(store, kLayoutSlot, hooks);
    // The layout labels show the line count and length (2, with 15.504 shown as 15.5), the arc
    // count and length (1, shown as 3.14), zero circles, and the element count and total (3 and
    // 18.64).
    const std::map<std::string, std::string> want = {
        {"Label16", "2 個"}, {"Label15", "15.5 ミリ"}, {"Label19", "1 個"}, {"Label23", "3.14 ミリ"},
        {"Label25", "0 個"}, {"Label26", "0 ミリ"},    {"Label28", "3 個"}, {"Label22", "18.64 ミリ"},
    };
    EXPECT_EQ(hooks.labels, want);
}

TEST_F(RenderTest, CatalogueRendererRunsTheProgressBarOverEveryElement) {
    fill(kCatalogueSlot, {lineElm(0, 0, 10, 10), circleElm(5, 5, 1)});
    showSlot(store, kCatalogueSlot, hooks);
    // The range covers two steps, and three ticks are reported for the three elements counting the
    // reference.
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"progress show 0..2", "progress 0", "progress 1",
                                                      "progress 2", "progress hide"}));
    // Three surface calls: the reference pixel, the line and the circle.
    EXPECT_EQ(hooks.catalogue.calls.size(), 3u);
}

TEST_F(RenderTest, EmptySlotsDrawNothingAndDoNotFail) {
    for (int slot : {kCatalogueSlot, kParameterSlot, kLayoutSlot}) {
        hooks.events.clear();
        store.slot(slot).elms.clear();
        showSlot(store, slot, hooks);
        if (slot == kCatalogueSlot) {
            // Even with no elements, the catalogue still shows and hides its progress bar, with a
            // 0..0 range.
            EXPECT_EQ(hooks.events, (std::vector<std::string>{"progress show 0..0", "progress hide"}));
        }
    }
    EXPECT_TRUE(hooks.catalogue.calls.empty());
    EXPECT_TRUE(hooks.parameter.calls.empty());
    EXPECT_TRUE(hooks.layout.calls.empty());
    // The layout renderer ran last and still sets the count label to zero.
    EXPECT_EQ(hooks.labels.at("Label28"), "0 個");
}

TEST_F(RenderTest, ShowSlotShowsTheWindowBeforeDrawingAndNeverClears) {
    struct Case {
        int slot;
        std::vector<std::string> events;
    } cases[] = {
        {kLayoutSlot, {"show layout"}},
        {kParameterSlot, {"show parameter"}},
        {kCatalogueSlot, {"progress show 0..1"}},
    };
    for (const auto& c : cases) {
        hooks.events.clear();
        fill(c.slot, {lineElm(0, 0, 10, 10)});
        showSlot(store, c.slot, hooks);
        ASSERT_FALSE(hooks.events.empty());
        // The first event must be the window being shown, or the progress bar in the catalogue's
        // case, before any drawing is recorded.
        EXPECT_EQ(hooks.events.front(), c.events.front()) << c.slot;
    }
    // None of the three surfaces may record a clear, because showing draws over what is already
    // there.
    for (auto* s : {&hooks.catalogue, &hooks.parameter, &hooks.layout}) {
        for (const auto& call : s->calls) EXPECT_NE(call.op, "clear");
    }
}

TEST_F(RenderTest, WithoutASurfaceGeometryAndStatisticsAreStillKept) {
    hooks.withSurfaces = false;
    fill(kLayoutSlot, {lineElm(0, 0, 100, 50)});
    showSlot(store, kLayoutSlot, hooks);
    // Without surfaces the row is still filled: column 3 is the line end's screen x, 420, as in
    // the worked example.
    EXPECT_EQ(store.scrGeom[1][3], 420);
    EXPECT_EQ(store.stats.lineCount, 1);
    fill(kCatalogueSlot, {lineElm(0, 0, 100, 50)});
    // The catalogue also has to run without a surface and without failing.
    showSlot(store, kCatalogueSlot, hooks);
}

TEST_F(RenderTest, ScreenGeometryFollowsTheNumberOfElements) {
    std::vector<elmRecord> many;
    for (int i = 0; i < 25000; ++i) many.push_back(lineElm(i, 0, i, 10));
    fill(kLayoutSlot, many);
    showSlot(store, kLayoutSlot, hooks);
    // One row per element plus the reference row. The lines step right in x, so the last row lies
    // further right on screen than the first.
    ASSERT_EQ(store.scrGeom.size(), 25001u);
    EXPECT_GT(store.scrGeom[25000][1], store.scrGeom[1][1]);
    EXPECT_EQ(store.stats.lineCount, 25000);
}

TEST_F(RenderTest, HorizontalScrollClearsFirstAndVerticalDoesNot) {
    fill(kParameterSlot, {lineElm(0, 0, 10, 10)});
    // A vertical scroll redraws without clearing, so the first recorded call is the reference
    // pixel.
    redrawAfterScroll(store, kParameterSlot, hooks, ScrollBar::vertical);
    EXPECT_EQ(hooks.parameter.calls.front().op, "pixel");
    hooks.parameter.calls.clear();
    redrawAfterScroll(store, kParameterSlot, hooks, ScrollBar::horizontal);
    EXPECT_EQ(hooks.parameter.calls.front().op, "clear");
    // A horizontal scroll first clears, then draws the reference pixel and then the line.
    EXPECT_EQ(hooks.parameter.calls.size(), 3u);
}

}  // namespace
}  // namespace pendrake
