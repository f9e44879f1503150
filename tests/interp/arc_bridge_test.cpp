// Arc bridges: corner geometry, tangent points, angles, and corners that have no arc.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/number_text.h"
#include "interp/arc_bridge.h"
#include "model/constants.h"
#include "model/message_presenter.h"
#include "support/fake_ports.h"

namespace pendrake {
namespace {

// Each test gets a fresh bridge and PenState. Results are read from `state.bridge` and
// `state.shortX`/`shortY`, and messages through `shown()`.
class ArcBridgeTest : public ::testing::Test {
protected:
    // The bridge's messages so far as the run shows them.
    std::vector<testing::ShownMessage> shown() const {
        // A new recording port is built on every call, so each `shown()` returns all of the
        // bridge's messages so far.
        testing::RecordingMessages port;
        showRunMessages(port, bridge.messages());
        return port.shown;
    }
    arcBridge bridge;
    PenState state;
};

TEST_F(ArcBridgeTest, PointAngleInEveryDirection) {
    struct Case { double x, y, angle; const char* why; };
    const Case cases[] = {
        {1, 0, 0, "right"},
        {1, 1, std::atan(1.0), "up-right"},
        {0, 1, kHalfPi, "straight up"},
        {-1, 0, kPi, "left, y equal counts as above"},
        {-1, -1, kPi + std::atan(1.0), "down-left"},
        {0, -1, kThreeHalfPi, "straight down"},
        {1, -1, kTwoPi - std::atan(1.0), "down-right"},
    };
    // pointAngle measures from the first point to the second, counterclockwise from +x in radians,
    // within [0, 2π). The cases cover every quadrant and each axis.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(bridge.pointAngle(0, 0, c.x, c.y), c.angle) << c.why;
    EXPECT_TRUE(shown().empty());
}

// Two coincident points have no direction. The call still returns 0 but posts exactly one error
// with an Ok button.
TEST_F(ArcBridgeTest, PointAngleOfOnePointIsReportedAndZero) {
    EXPECT_EQ(bridge.pointAngle(3, 4, 3, 4), 0.0);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].text, "角度を計算する点が同一です。");
    EXPECT_EQ(shown()[0].title, "演算エラー");
    EXPECT_EQ(shown()[0].buttons, port::Buttons::Ok);
}

// From (1, 2) to (4, 6), dx = 3 and dy = 4, so the distance is 5.
TEST_F(ArcBridgeTest, LenghtLIsTheDistance) { EXPECT_DOUBLE_EQ(bridge.LenghtL(1, 2, 4, 6), 5.0); }

TEST_F(ArcBridgeTest, RightAngleCornerTurningLeft) {
    // For a corner at (10, 0) with radius 2, each tangent point lies 2 back from the corner along
    // its run: (8, 0) and (10, 2). The centre (8, 2) sits 2 from both runs, and the arc runs in
    // degrees from -90 to 0.
    ASSERT_TRUE(bridge.twoBridge(0, 0, 10, 0, 10, 10, 2, state));
    const BridgeResults& b = state.bridge;
    EXPECT_NEAR(b.cenX, 8, 1e-12);
    EXPECT_NEAR(b.cenY, 2, 1e-12);
    EXPECT_EQ(b.arcRad, 2);
    EXPECT_NEAR(b.arcStart, -90, 1e-9);
    EXPECT_NEAR(b.arcEnd, 0, 1e-9);
    EXPECT_EQ(b.tanX1, 8);
    EXPECT_EQ(b.tanY1, 0);
    EXPECT_EQ(b.tanX2, 10);
    EXPECT_EQ(b.tanY2, 2);
    // shortX/shortY are the per-axis gaps between the corner and the second tangent point: |10 −
    // 10| = 0 and |0 − 2| = 2.
    EXPECT_NEAR(state.shortX, 0, 1e-12);
    EXPECT_NEAR(state.shortY, 2, 1e-12);
    EXPECT_TRUE(shown().empty());
}

TEST_F(ArcBridgeTest, SymmetricCornerWithVerticalBisector) {
    // The corner is 90°, so the half angle is 45°. The centre is r / sin 45° = 2√2 below (10, 10).
    // Each tangent point is r / tan 45° = 2 along its run, which is √2 per axis: 10 − 1.41421 =
    // 8.58579.
    ASSERT_TRUE(bridge.twoBridge(0, 0, 10, 10, 20, 0, 2, state));
    const BridgeResults& b = state.bridge;
    EXPECT_NEAR(b.cenX, 10, 1e-9);
    EXPECT_NEAR(b.cenY, 10 - 2 * std::sqrt(2.0), 1e-9);  // 7.17157...
    // Exact equality holds because tangent points are stored rounded to five decimals.
    EXPECT_EQ(b.tanX1, 8.58579);
    EXPECT_EQ(b.tanY1, 8.58579);
    EXPECT_EQ(b.tanX2, 11.41421);
    EXPECT_EQ(b.tanY2, 8.58579);
    EXPECT_NEAR(b.arcStart, 45, 1e-6);
    EXPECT_NEAR(b.arcEnd, 135, 1e-6);
    // Shortening comes from the second tangent point before it was rounded.
    EXPECT_NEAR(state.shortX, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(state.shortY, std::sqrt(2.0), 1e-12);
    // The rounded tanX2 of 11.41421 differs from 10 + √2, so this shows shortX was taken before
    // rounding.
    EXPECT_NE(state.shortX, std::fabs(10 - b.tanX2));
}

TEST_F(ArcBridgeTest, BisectorAHairOffVerticalKeepsTheCentreOnIt) {
    // A peak whose corner angles do not cancel to the last bit: the slope of the bisector
    // would be near 1E+15 and throw the centre onto the corner.
    struct Case { double sx, sy, cx, cy, ex, ey; const char* why; };
    const Case cases[] = {
        {0, 0, 10, 10.01, 20, 0, "symmetric peak"},
        {0, 0, 10, 10.01, 20.0000049, 0, "far end off by a rounded tangent point"},
        {20, 0, 10, -10.01, 0, 0, "valley, bisector pointing up"},
    };
    for (const auto& c : cases) {
        PenState s;
        ASSERT_TRUE(bridge.twoBridge(c.sx, c.sy, c.cx, c.cy, c.ex, c.ey, 2, s)) << c.why;
        // Here sin of the half angle is 10 / hypot(10, 10.01), giving d ≈ 2.8298. The peak's
        // centre is then 10.01 − 2.8298 ≈ 7.1802.
        const double d = 2 * std::hypot(10.0, 10.01) / 10;  // radius / sin of the half angle
        EXPECT_NEAR(s.bridge.cenX, 10, 1e-5) << c.why;
        EXPECT_NEAR(std::fabs(s.bridge.cenY - c.cy), d, 1e-5) << c.why;
        EXPECT_LT(std::fabs(s.bridge.cenY), std::fabs(c.cy)) << c.why << ": centre inside the corner";
    }
    PenState s;
    ASSERT_TRUE(bridge.twoBridge(0, 0, 10, 10.01, 20, 0, 2, s));
    EXPECT_NEAR(s.bridge.cenY, 7.180158, 1e-6);
}

TEST_F(ArcBridgeTest, StartAndFarEndOnOneVerticalChord) {
    // Start and far end share x = 0, so the bisector is horizontal. The centre lies 2√2 left of
    // the corner, and the arc spans -45 to 45.
    ASSERT_TRUE(bridge.twoBridge(0, 0, 10, 10, 0, 20, 2, state));
    const BridgeResults& b = state.bridge;
    EXPECT_NEAR(b.cenX, 10 - 2 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(b.cenY, 10, 1e-9);
    EXPECT_EQ(b.tanX1, 8.58579);
    EXPECT_EQ(b.tanY1, 8.58579);
    EXPECT_EQ(b.tanX2, 8.58579);
    EXPECT_EQ(b.tanY2, 11.41421);
    EXPECT_NEAR(b.arcStart, -45, 1e-6);
    EXPECT_NEAR(b.arcEnd, 45, 1e-6);
}

TEST_F(ArcBridgeTest, TooLargeARadiusStillBridgesBeyondTheRuns) {
    // Radius 20 puts each tangent point 20 from the corner, beyond both runs of length 10. The
    // bridge is still accepted, with centre (−10, 20).
    ASSERT_TRUE(bridge.twoBridge(0, 0, 10, 0, 10, 10, 20, state));
    EXPECT_NEAR(state.bridge.tanX1, -10, 1e-9);  // behind the start: the line runs backwards
    EXPECT_NEAR(state.bridge.tanY2, 20, 1e-9);
    EXPECT_NEAR(state.bridge.cenX, -10, 1e-9);
    EXPECT_NEAR(state.bridge.cenY, 20, 1e-9);
}

TEST_F(ArcBridgeTest, CornersWithoutAnArcAreRefusedUntouched) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double sx, sy, cx, cy, ex, ey, rad; const char* why; };
    const Case cases[] = {
        {0, 0, 0, 0, 10, 10, 2, "first run of length 0"},
        {0, 0, 10, 0, 10, 0, 2, "second run of length 0"},
        {0, 0, 10, 0, 20, 0, 2, "straight on"},
        {0, 0, 10, 0, 5, 0, 2, "folded back"},
        {0, 0, 10, 0, 10, 10, 0, "radius 0"},
        {0, 0, 10, 0, 10, 10, -2, "negative radius"},
        {0, 0, 10, 0, 10, 10, nan, "radius not a number"},
        {0, 0, 10, 0, 10, 10, inf, "infinite radius"},
        {0, 0, 1e300, 0, 1e300, 1e300, 2, "runs too long to square"},
        {0, 0, inf, 0, inf, 10, 2, "corner at infinity"},
        {0, 0, 1e-300, 0, 1e-300, 1e-300, 2, "runs too short to square"},
    };
    for (const auto& c : cases) {
        PenState s;
        // These sentinel values would reveal any write to the shortening on a refused corner.
        s.shortX = 1.5;
        s.shortY = 2.5;
        EXPECT_FALSE(bridge.twoBridge(c.sx, c.sy, c.cx, c.cy, c.ex, c.ey, c.rad, s)) << c.why;
        EXPECT_EQ(s.shortX, 1.5) << c.why;
        EXPECT_EQ(s.shortY, 2.5) << c.why;
    }
    // Refusals post no message, unlike a coincident pointAngle.
    EXPECT_TRUE(shown().empty());
}

TEST_F(ArcBridgeTest, EveryTurnOfARightAngleGivesAQuarterArc) {
    // Eight right-angle corners around the compass, both turning directions.
    const double pts[][6] = {{0, 0, 10, 0, 10, 10},  {0, 0, 10, 0, 10, -10}, {0, 0, 0, 10, 10, 10},
                             {0, 0, 0, 10, -10, 10}, {0, 0, -10, 0, -10, 10}, {0, 0, -10, 0, -10, -10},
                             {0, 0, 0, -10, 10, -10}, {0, 0, 0, -10, -10, -10}};
    for (const auto& p : pts) {
        PenState s;
        // Radius 3 on a right angle puts the centre 3 / sin 45° = 3√2 from the corner.
        ASSERT_TRUE(bridge.twoBridge(p[0], p[1], p[2], p[3], p[4], p[5], 3, s));
        const BridgeResults& b = s.bridge;
        // The span comes out as +90 in every turning direction, so arcEnd always exceeds arcStart
        // here.
        EXPECT_NEAR(b.arcEnd - b.arcStart, 90, 1e-9);
        // The 1e-5 tolerance absorbs the five-decimal rounding of the tangent points.
        EXPECT_NEAR(bridge.LenghtL(b.cenX, b.cenY, b.tanX1, b.tanY1), 3, 1e-5);
        EXPECT_NEAR(bridge.LenghtL(b.cenX, b.cenY, b.tanX2, b.tanY2), 3, 1e-5);
        // The centre lies inside the corner: 3 from both runs, nearer the start than the corner.
        EXPECT_NEAR(bridge.LenghtL(p[2], p[3], b.cenX, b.cenY), 3 * std::sqrt(2.0), 1e-9);
    }
}

}  // namespace
}  // namespace pendrake
