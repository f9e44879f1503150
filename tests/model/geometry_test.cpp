// The one geometry module: distances, directions, arc lengths and points, the arc angle steps.
#include <gtest/gtest.h>

#include <cmath>

#include "model/constants.h"
#include "model/geometry.h"

namespace pendrake {
namespace {

// Multiplying degrees by this factor gives radians.
constexpr double kDeg = kPi / 180;

struct AngleCase {
    double dx, dy, expected;
    const char* why;
};

// The result is the direction from the first point to the second, in [0, 2pi). For example, (-4,
// 2) gives pi - atan(0.5), and the same point gives 0. The points are placed at (10, 20) so that
// only the difference counts.
TEST(CalcAngle, EveryQuadrantAxisAndTheSamePoint) {
    const double t = std::atan(0.5);
    const AngleCase cases[] = {
        {4, 0, 0, "along +x"},
        {4, 2, t, "first quadrant"},
        {0, 3, kHalfPi, "straight up"},
        {-4, 2, kPi - t, "second quadrant"},
        {-4, 0, kPi, "along -x"},
        {-4, -2, kPi + t, "third quadrant"},
        {0, -3, kThreeHalfPi, "straight down"},
        {4, -2, kTwoPi - t, "fourth quadrant, below 2pi"},
        {0, 0, 0, "same point"},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(calcAngle(10, 20, 10 + c.dx, 20 + c.dy), c.expected) << c.why;
}

// An end of 0 becomes a full turn. A start above the end drops a turn (350 becomes -10). When both
// angles are negative, only the end is raised if the start is above it (-10 and -30 give -10 and
// 330).
TEST(ArcAngles, NormalisationStepsInOrder) {
    struct Case {
        const char* why;
        double start, end;        // degrees as read
        double wantStart, wantEnd;  // degrees after normalising
    } cases[] = {
        {"plain", 30, 60, 30, 60},
        {"end 0 is a full turn", 90, 0, 90, 360},
        {"end 0 with start 0", 0, 0, 0, 360},
        {"across 0: start goes negative", 350, 10, -10, 10},
        {"both negative, start below end", -30, -10, 330, 350},
        {"both negative, start above end", -10, -30, -10, 330},
        {"negative start far below end is raised", -350, 20, 10, 20},
        {"negative start near end stays", -10, 10, -10, 10},
        {"positive start, negative end", 10, -20, 10, 340},
    };
    for (const auto& c : cases) {
        // Angles go in as radians, and results are compared in degrees to within 1e-9.
        double a = c.start * kDeg, b = c.end * kDeg;
        normaliseArcAngles(a, b);
        EXPECT_NEAR(a / kDeg, c.wantStart, 1e-9) << c.why;
        EXPECT_NEAR(b / kDeg, c.wantEnd, 1e-9) << c.why;
    }
}

TEST(Geometry, HelpersAsTheTransformsUseThem) {
    EXPECT_EQ(calcDistance(0, 0, 3, 4), 5);
    EXPECT_EQ(calcDistance(3, 4, 0, 0), 5);
    EXPECT_DOUBLE_EQ(calcArcLength(0, kHalfPi, 2), kPi);
    // The length runs anticlockwise: from 3pi/2 through 0 to pi/2 is half a turn, so with radius 1
    // it is pi.
    EXPECT_DOUBLE_EQ(calcArcLength(kThreeHalfPi, kHalfPi, 1), kPi);  // once round through 0
    EXPECT_DOUBLE_EQ(arcPointX(-kHalfPi, 2, 1), 1 + 2 * std::cos(-kHalfPi));
    // The point is the centre coordinate plus radius times sine: 1 + 2 sin(-pi/2) = -1.
    EXPECT_DOUBLE_EQ(arcPointY(-kHalfPi, 2, 1), -1);
}

}  // namespace
}  // namespace pendrake
