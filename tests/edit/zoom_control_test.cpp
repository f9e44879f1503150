// Zoom mode, the rubber band and zoom steps in a 400 x 300 view port.
#include <gtest/gtest.h>

#include "edit/layout_trim.h"
#include "edit/zoom_control.h"
#include "edit_fakes.h"

namespace pendrake {
namespace {

using namespace testing;

struct ZoomFixture : ::testing::Test {
    DrawingStore store;
    EditShared shared;
    RecordingSlotView view;
    RecordingZoomHooks hooks;
    zoomControl zoom{store, kParameterSlot, shared, view, hooks};

    void SetUp() override {
        zoom.setViewport(400, 300);
        zoom.restoreView();
        zoom.zoomButton();
    }
    void drag(double x1, double y1, double x2, double y2) {
        zoom.press(MouseButton::left, x1, y1);
        zoom.move(x2, y2);
        zoom.release(x2, y2);
    }
};

TEST(ZoomFactor, ExamplesOfTheViewPort) {
    struct Case {
        double w, h;
        int surfW, surfH, zoomFactor, expected;
        const char* why;
    };
    const Case cases[] = {
        {100, 50, 400, 300, 1, 4, "flatter than the port: by width, Int(400 / 100 + 0.5)"},
        {100, 75, 400, 300, 1, 4, "as tall as the port: by height, Int(300 / 75 + 0.5)"},
        {300, 250, 400, 300, 1, 1, "about the port's size: ends zooming"},
        {200, 150, 1600, 1200, 4, 2, "second step divides by the factor before"},
        {200, 150, 3200, 2400, 2, 8, "third step: only the last factor counts"},
        {100, 700, 400, 300, 1, 0, "more than twice the surface: 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoomStepFactor(c.w, c.h, 400, 300, c.surfW, c.surfH, c.zoomFactor), c.expected) << c.why;
}

TEST_F(ZoomFixture, ZoomButtonStartsZoomModeWithoutChangingTheView) {
    EXPECT_EQ(shared.zoomMode, 1);
    EXPECT_EQ(shared.trimMode, 0);
    EXPECT_EQ(hooks.caption, "戻す");
    EXPECT_EQ(hooks.pointer, Pointer::crosshair);
    EXPECT_EQ(zoom.surface().width, 400);
}

TEST_F(ZoomFixture, FlatRectangleZoomsFourTimes) {
    drag(150, 125, 250, 175);  // 100 x 50, centred at (200, 150)
    EXPECT_EQ(zoom.zoomFactor(), 4);
    EXPECT_EQ(zoom.surface().width, 1600);
    EXPECT_EQ(zoom.surface().height, 1200);
    EXPECT_EQ(store.slot(kParameterSlot).canvasW, 1600);
    EXPECT_EQ(store.slot(kParameterSlot).canvasH, 1200);
    // The rectangle's centre lands in the middle of the port.
    EXPECT_EQ(zoom.surface().left, 200 - 200 * 4);
    EXPECT_EQ(zoom.surface().top, 150 - 150 * 4);
    EXPECT_EQ(hooks.h, (ScrollState{1200, 60, 12, 600}));
    EXPECT_EQ(hooks.v, (ScrollState{900, 45, 9, 450}));
    EXPECT_EQ(shared.zoomMode, 1);  // further steps may follow
    EXPECT_EQ(zoom.anchorX(), 0);
    EXPECT_FALSE(hooks.band.visible);
    EXPECT_EQ(view.calls.back(), "show");
}

TEST_F(ZoomFixture, ThreeStepsMultiplyTheSurface) {
    drag(150, 112, 250, 187);  // 100 x 75
    EXPECT_EQ(zoom.surface().width, 1600);
    drag(700, 500, 900, 650);  // 200 x 150 of the enlarged surface
    EXPECT_EQ(zoom.zoomFactor(), 2);
    EXPECT_EQ(zoom.surface().width, 3200);
    EXPECT_EQ(zoom.surface().height, 2400);
    drag(1500, 1100, 1700, 1250);
    EXPECT_EQ(zoom.zoomFactor(), 8);
    EXPECT_EQ(zoom.surface().width, 25600);
    EXPECT_EQ(zoom.surface().height, 19200);
}

TEST_F(ZoomFixture, LargeRectangleRestoresTheView) {
    drag(50, 25, 350, 275);  // 300 x 250
    EXPECT_EQ(zoom.zoomFactor(), 1);
    EXPECT_EQ(shared.zoomMode, 0);
    EXPECT_EQ(hooks.caption, "拡大");
    EXPECT_EQ(hooks.pointer, Pointer::arrow);
    EXPECT_EQ(zoom.surface().width, 400);
}

TEST_F(ZoomFixture, FactorZeroDoesNotShrinkTheSurface) {
    drag(100, 10, 200, 290);  // taller than the port: Int(300 / 280 + 0.5) = 1
    EXPECT_EQ(zoom.surface().width, 400);
    zoom.zoomButton();
    // A rectangle dragged beyond the port, more than twice as tall as the surface.
    zoom.press(MouseButton::left, 100, 10);
    zoom.release(200, 700);
    EXPECT_EQ(zoom.surface().width, 400);
    EXPECT_EQ(zoom.surface().height, 300);
    EXPECT_EQ(zoom.zoomFactor(), 1);
    EXPECT_EQ(shared.zoomMode, 0);
}

TEST_F(ZoomFixture, CornersClampThePlacement) {
    drag(1, 1, 91, 41);  // 90 x 40 near the upper left corner: factor 4, centre (46, 21)
    EXPECT_EQ(zoom.surface().left, 0);
    EXPECT_EQ(zoom.surface().top, 0);
    zoom.restoreView();
    zoom.zoomButton();
    drag(309, 259, 399, 299);  // near the lower right corner
    EXPECT_EQ(zoom.surface().left, -1200);
    EXPECT_EQ(zoom.surface().top, -900);
    EXPECT_EQ(hooks.h.value, 1200);
    EXPECT_EQ(hooks.v.value, 900);
}

TEST_F(ZoomFixture, RestoreViewPutsEverythingBack) {
    drag(150, 125, 250, 175);
    zoom.press(MouseButton::right, 10, 10);  // right click while "戻す"
    EXPECT_EQ(zoom.surface().width, 400);
    EXPECT_EQ(zoom.surface().left, 0);
    EXPECT_EQ(store.slot(kParameterSlot).canvasW, 400);
    EXPECT_EQ(hooks.h.maximum, 0);
    EXPECT_EQ(hooks.v.maximum, 0);
    EXPECT_EQ(zoom.zoomFactor(), 1);
    EXPECT_EQ(hooks.caption, "拡大");
    EXPECT_EQ(hooks.statusClears, 0);  // the parameter window has no status label
}

TEST_F(ZoomFixture, PressAtTheEdgeRecordsNoAnchor) {
    zoom.press(MouseButton::left, 0, 120);
    zoom.move(80, 200);
    EXPECT_FALSE(hooks.band.visible);
    zoom.release(100, 220);
    EXPECT_EQ(zoom.surface().width, 400);
    EXPECT_EQ(shared.zoomMode, 1);
}

TEST_F(ZoomFixture, EmptyRectangleKeepsBandAnchorAndMode) {
    zoom.press(MouseButton::left, 100, 100);
    zoom.move(150, 120);
    zoom.move(160, 130);
    zoom.release(100, 200);  // zero width
    EXPECT_TRUE(hooks.band.visible);
    EXPECT_EQ(zoom.anchorX(), 100);
    EXPECT_EQ(shared.zoomMode, 1);
    EXPECT_EQ(zoom.surface().width, 400);
}

TEST_F(ZoomFixture, BandFollowsOneMoveBehind) {
    zoom.press(MouseButton::left, 100, 100);
    zoom.move(150, 120);  // lastX was 0: no band yet, but shown
    zoom.move(160, 130);
    const auto& l = hooks.band.lines;
    EXPECT_TRUE(hooks.band.visible);
    EXPECT_EQ(l[0], (BandLine{100, 100, 150, 100}));
    EXPECT_EQ(l[1], (BandLine{100, 120, 150, 120}));
    EXPECT_EQ(l[2], (BandLine{100, 100, 100, 120}));
    EXPECT_EQ(l[3], (BandLine{150, 100, 150, 120}));
    EXPECT_EQ(zoom.lastX(), 160);
}

TEST_F(ZoomFixture, BeyondTheEdgesTheBandFreezesOrHoldsY) {
    zoom.press(MouseButton::left, 100, 100);
    zoom.move(150, 120);
    zoom.move(160, 130);
    zoom.move(450, 140);  // right of the port: ignored
    EXPECT_EQ(zoom.lastX(), 160);
    zoom.move(-5, 140);  // left of it: ignored
    EXPECT_EQ(zoom.lastX(), 160);
    zoom.move(170, 350);  // below it: band stays, y held at the lower edge
    EXPECT_EQ(hooks.band.lines[1], (BandLine{100, 120, 150, 120}));
    EXPECT_EQ(zoom.lastX(), 170);
    EXPECT_EQ(zoom.lastY(), 300);
    zoom.move(180, -20);  // above it: y held at the upper edge
    EXPECT_EQ(zoom.lastY(), 0);
}

TEST_F(ZoomFixture, TooLargeASurfaceEndsZoomingAndKeepsTheCanvas) {
    drag(150, 125, 250, 175);  // 1600 x 1200
    drag(700, 500, 710, 505);  // 10 x 5 of 1600: factor 40, 64000 pixels wide
    EXPECT_EQ(shared.zoomMode, 0);
    EXPECT_EQ(zoom.surface().width, 1600);
    EXPECT_EQ(store.slot(kParameterSlot).canvasW, 1600);
    EXPECT_FALSE(hooks.band.visible);
}

TEST_F(ZoomFixture, SurfaceTheWindowRefusesEndsZooming) {
    hooks.refuseSurface = true;
    drag(150, 125, 250, 175);
    EXPECT_EQ(shared.zoomMode, 0);
    EXPECT_EQ(store.slot(kParameterSlot).canvasW, 400);
}

TEST_F(ZoomFixture, ScrollBarsMoveTheSurfaceAndRedraw) {
    drag(150, 125, 250, 175);
    view.calls.clear();
    zoom.hScrollChanged(300);
    EXPECT_EQ(zoom.surface().left, -300);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"clear", "show"}));
    view.calls.clear();
    zoom.vScrollChanged(200);
    EXPECT_EQ(zoom.surface().top, -200);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"show"}));
}

TEST_F(ZoomFixture, ParameterWindowClickDoesNothing) {
    zoom.press(MouseButton::left, 100, 100);
    zoom.release(100, 100);
    EXPECT_EQ(shared.zoomMode, 1);
}

TEST(ZoomResize, SurfaceGrowsButNeverShrinks) {
    DrawingStore store;
    EditShared shared;
    RecordingSlotView view;
    RecordingZoomHooks hooks;
    zoomControl zoom(store, kLayoutSlot, shared, view, hooks);
    zoom.viewportResized(400, 300);
    EXPECT_EQ(zoom.surface().width, 400);
    zoom.viewportResized(300, 500);
    EXPECT_EQ(zoom.surface().width, 400);
    EXPECT_EQ(zoom.surface().height, 500);
    EXPECT_EQ(store.slot(kLayoutSlot).canvasW, 300);
    EXPECT_EQ(hooks.h.maximum, 100);
    zoom.viewportResized(-20, -5);  // a window smaller than its bars
    EXPECT_EQ(store.slot(kLayoutSlot).canvasW, 0);
}

// The button's state is kept apart from zoomMode: a failed zoom step ends zoom mode but the
// button still offers "戻す", and a right click still restores; the caption follows the state.
TEST_F(ZoomFixture, ButtonStateTogglesAndOutlivesZoomMode) {
    EXPECT_EQ(zoom.buttonState(), ZoomButton::restore);
    hooks.refuseSurface = true;
    drag(150, 125, 250, 175);
    hooks.refuseSurface = false;
    EXPECT_EQ(shared.zoomMode, 0);
    EXPECT_EQ(zoom.buttonState(), ZoomButton::restore);
    EXPECT_EQ(hooks.caption, "戻す");

    zoom.press(MouseButton::right, 10, 10);
    EXPECT_EQ(zoom.buttonState(), ZoomButton::zoom);
    EXPECT_EQ(hooks.caption, "拡大");
    zoom.zoomButton();
    EXPECT_EQ(zoom.buttonState(), ZoomButton::restore);
    EXPECT_EQ(zoom.caption(), "戻す");
    zoom.zoomButton();
    EXPECT_EQ(zoom.buttonState(), ZoomButton::zoom);
    EXPECT_EQ(shared.zoomMode, 0);

    zoom.zoomButton();
    zoom.offerZoom();  // a new pattern: the button offers "拡大", zoom mode stays on
    EXPECT_EQ(hooks.caption, "拡大");
    EXPECT_EQ(shared.zoomMode, 1);
    zoom.zoomButton();
    EXPECT_EQ(zoom.buttonState(), ZoomButton::restore) << "from the zoom state the button starts zoom mode again";
}

}  // namespace
}  // namespace pendrake
