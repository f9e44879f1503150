// The direction rule of the cutting forms: outer contours counterclockwise, holes clockwise.
#include "edit/contour_direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "edit/cut_fixtures.h"

namespace pendrake {
namespace {

using namespace cut_fixtures;

// A square of side `a` at (x0, y0) drawn either way round, in colour `colour`.
std::vector<elmRecord> square(double x0, double y0, double a, bool counterClockwise, std::int16_t colour = 1) {
    const CutPoint p[4] = {{x0, y0}, {x0 + a, y0}, {x0 + a, y0 + a}, {x0, y0 + a}};
    std::vector<elmRecord> v;
    for (int i = 0; i < 4; ++i) {
        const CutPoint from = counterClockwise ? p[i] : p[(4 - i) % 4];
        const CutPoint to = counterClockwise ? p[(i + 1) % 4] : p[(3 - i + 4) % 4];
        v.push_back(lineElm(from.x, from.y, to.x, to.y, layoutPen(colour)));
    }
    return v;
}

void append(std::vector<elmRecord>& to, const std::vector<elmRecord>& more) { to.insert(to.end(), more.begin(), more.end()); }

TEST(ContourDirection, OuterContoursRunCounterclockwiseAndHolesClockwise) {
    // Each case: the pieces and, per contour in order, whether it must run counterclockwise
    // (0 = no direction to check: open chains, circles, bend lines).
    struct Case {
        const char* why;
        std::vector<elmRecord> pieces;
        std::vector<int> wantCcw;  // 1 counterclockwise, -1 clockwise, 0 left as is
    };
    std::vector<Case> cases;
    {
        Case c{"a clockwise plate with a counterclockwise square hole and a round hole", {}, {1, -1, 0}};
        append(c.pieces, square(0, 0, 100, false));
        append(c.pieces, square(10, 10, 20, true));
        c.pieces.push_back(circleElm(70, 70, 5, layoutPen()));
        cases.push_back(c);
    }
    {
        Case c{"an island inside a hole is an outer contour again", {}, {1, -1, 1}};
        append(c.pieces, square(0, 0, 100, true));
        append(c.pieces, square(10, 10, 80, true));
        append(c.pieces, square(40, 40, 20, false));
        cases.push_back(c);
    }
    {
        Case c{"a rounded plate clockwise, and a slot of two arcs inside a round blank", {}, {1, 0, -1}};
        append(c.pieces, roundedRectangle(false, 200, 0));
        c.pieces.push_back(circleElm(50, 50, 40, layoutPen()));
        c.pieces.push_back(lineElm(40, 50, 60, 50, layoutPen()));
        c.pieces.push_back(readArcElm(60, 55, 5, 270, 90, layoutPen()));
        c.pieces.push_back(lineElm(60, 60, 40, 60, layoutPen()));
        c.pieces.push_back(readArcElm(40, 55, 5, 90, 270, layoutPen()));
        cases.push_back(c);
    }
    {
        Case c{"parts side by side are all outer; open chains and bend lines stay", {}, {1, 1, 0, 0}};
        append(c.pieces, square(0, 0, 10, false));
        append(c.pieces, square(20, 0, 10, false));
        c.pieces.push_back(lineElm(2, 2, 8, 2, layoutPen()));  // open, inside the first part
        c.pieces.push_back(lineElm(8, 5, 2, 5, layoutPen(2)));
        cases.push_back(c);
    }
    {
        Case c{"one arc all round, clockwise inside a square", {}, {1, -1}};
        append(c.pieces, square(-20, -20, 40, true));
        c.pieces.push_back(readArcElm(0, 0, 5, 0, 360, layoutPen()));
        cases.push_back(c);
    }
    for (Case& tc : cases) {
        SCOPED_TRACE(tc.why);
        ContourSet set = joinContours(withReferencePoint(tc.pieces));
        const ContourSet before = set;
        applyDirectionRule(set);
        ASSERT_EQ(set.contours.size(), tc.wantCcw.size());
        for (std::size_t i = 0; i < set.contours.size(); ++i) {
            const Contour& c = set.contours[i];
            const Contour& was = before.contours[i];
            if (tc.wantCcw[i] != 0) {
                ASSERT_TRUE(c.closed) << i;
                EXPECT_EQ(twiceSignedArea(c) > 0, tc.wantCcw[i] > 0) << i;
                EXPECT_NEAR(std::fabs(twiceSignedArea(c)), std::fabs(twiceSignedArea(was)), 1e-9) << i;
            }
            if (c.isCircle) continue;
            // Same start point, same length, still one unbroken path.
            EXPECT_EQ(c.segments.front().start.x, was.segments.front().start.x) << i;
            EXPECT_EQ(c.segments.front().start.y, was.segments.front().start.y) << i;
            EXPECT_NEAR(c.length(), was.length(), 1e-9) << i;
            for (std::size_t k = 1; k < c.segments.size(); ++k) {
                EXPECT_EQ(c.segments[k].start.x, c.segments[k - 1].end.x);
                EXPECT_EQ(c.segments[k].start.y, c.segments[k - 1].end.y);
            }
            for (const CutSegment& s : c.segments) {
                if (!s.isArc) continue;
                EXPECT_NEAR(s.end.x, s.center.x + s.radius * std::cos(s.startAng + s.sweep), kJoinTolerance);
                EXPECT_NEAR(s.end.y, s.center.y + s.radius * std::sin(s.startAng + s.sweep), kJoinTolerance);
            }
            if (tc.wantCcw[i] == 0 && !c.closed) {
                EXPECT_EQ(c.segments.back().end.x, was.segments.back().end.x) << "open chains run as drawn";
            }
        }
    }
}

TEST(ContourDirection, DeepNestingAlternatesFromTheOutside) {
    // 300 squares one inside the other, all drawn clockwise, with a circle inside the
    // innermost; and beside them a second stack at the same heights (rays from one stack
    // cross the other's sides twice).
    std::vector<elmRecord> pieces;
    for (int stack = 0; stack < 2; ++stack) {
        for (int i = 0; i < 300; ++i) {
            const double half = 1000 - 3 * i, cx = stack * 2500;
            append(pieces, square(cx - half, -half, 2 * half, false));
        }
        pieces.push_back(circleElm(stack * 2500, 0, 50, layoutPen()));
        append(pieces, square(stack * 2500 - 10, -10, 20, true));  // inside the circle: depth 301
    }
    ContourSet set = joinContours(withReferencePoint(pieces));
    applyDirectionRule(set);
    ASSERT_EQ(set.contours.size(), 604u);
    for (std::size_t k = 0; k < set.contours.size(); ++k) {
        const Contour& c = set.contours[k];
        if (c.isCircle) continue;
        EXPECT_EQ(twiceSignedArea(c) > 0, (k % 302) % 2 == 0) << k;
    }
}

TEST(ContourDirection, PointsOnTheRayThroughJointsAndArcTopsCountOnce) {
    // A point level with a joint, with an arc's top and with its bottom.
    const ContourSet set = joinContours(withReferencePoint(roundedRectangle(true)));
    const Contour& c = set.contours[0];
    EXPECT_TRUE(containsPoint(c, {50, 30}));
    EXPECT_TRUE(containsPoint(c, {1, 10}));    // level with the joints of the lower corners
    EXPECT_TRUE(containsPoint(c, {50, 60 - 1e-9}));
    EXPECT_FALSE(containsPoint(c, {-1, 10}));
    EXPECT_FALSE(containsPoint(c, {101, 30}));
    EXPECT_FALSE(containsPoint(c, {0.5, 0.5}));  // in the rounded-off corner
    EXPECT_FALSE(containsPoint(c, {50, 60}));    // level with the top edge, above nothing
}

}  // namespace
}  // namespace pendrake
