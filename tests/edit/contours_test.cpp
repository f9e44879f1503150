// Joining present lines and arcs into contours, and the cut statistics counted over them.
#include "edit/contours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <random>

#include "dxf/dxf_reader.h"
#include "dxf/dxf_writer.h"
#include "edit/cut_fixtures.h"
#include "edit/cut_stats.h"
#include "interp/arc_bridge.h"
#include "support/fake_ports.h"
#include "support/presented.h"

namespace pendrake {
namespace {

using namespace cut_fixtures;

// Every chain must be one unbroken path: each segment starts exactly where the one before
// ended, a closed chain ends exactly where it began, and an arc's joint points lie on its circle.
void expectConnected(const Contour& c, double tolerance = kJoinTolerance) {
    ASSERT_FALSE(c.segments.empty());
    for (std::size_t i = 1; i < c.segments.size(); ++i) {
        EXPECT_EQ(c.segments[i].start.x, c.segments[i - 1].end.x) << "segment " << i;
        EXPECT_EQ(c.segments[i].start.y, c.segments[i - 1].end.y) << "segment " << i;
    }
    if (c.closed) {
        EXPECT_EQ(c.segments.back().end.x, c.segments.front().start.x);
        EXPECT_EQ(c.segments.back().end.y, c.segments.front().start.y);
    }
    for (const CutSegment& s : c.segments) {
        if (!s.isArc) continue;
        const double a0 = s.startAng, a1 = s.startAng + s.sweep;
        EXPECT_NEAR(s.start.x, s.center.x + s.radius * std::cos(a0), tolerance);
        EXPECT_NEAR(s.start.y, s.center.y + s.radius * std::sin(a0), tolerance);
        EXPECT_NEAR(s.end.x, s.center.x + s.radius * std::cos(a1), tolerance);
        EXPECT_NEAR(s.end.y, s.center.y + s.radius * std::sin(a1), tolerance);
    }
}

int arcCount(const Contour& c) {
    return static_cast<int>(std::count_if(c.segments.begin(), c.segments.end(), [](const CutSegment& s) { return s.isArc; }));
}

TEST(Contours, RoundedRectangleIsOneClosedContourWithFourBulgedCorners) {
    // The way round decides the bulge sign: a corner arc taken clockwise bulges negatively.
    const struct {
        bool counterClockwise;
        double bulge;
    } cases[] = {{true, std::tan(kHalfPi / 4)}, {false, -std::tan(kHalfPi / 4)}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.counterClockwise ? "counter-clockwise" : "clockwise");
        const ContourSet set = joinContours(withReferencePoint(roundedRectangle(tc.counterClockwise)));
        ASSERT_EQ(set.contours.size(), 1u);
        const Contour& c = set.contours[0];
        EXPECT_TRUE(c.closed);
        EXPECT_FALSE(c.isCircle);
        ASSERT_EQ(c.segments.size(), 8u);
        EXPECT_EQ(arcCount(c), 4);
        for (const CutSegment& s : c.segments) {
            if (s.isArc) {
                EXPECT_NEAR(s.bulge(), tc.bulge, 1e-12);
            }
        }
        // The contour runs the way its first element runs and starts with it.
        EXPECT_EQ(c.segments[0].elmIndex, 1);
        EXPECT_EQ(c.firstElm, 1);
        expectConnected(c);
        EXPECT_EQ(set.duplicatesDropped + set.zeroLengthDropped + set.unusableDropped, 0);
        EXPECT_FALSE(set.extents.empty);
        EXPECT_NEAR(set.extents.minX, 0, 1e-5);
        EXPECT_NEAR(set.extents.maxX, 100, 1e-5);
        EXPECT_NEAR(set.extents.maxY, 60, 1e-5);
    }
}

TEST(Contours, PiecesInAnyOrderStillMakeOneChain) {
    // The walk must find a chain's start from any piece of it, not only from its first.
    std::vector<elmRecord> pieces = roundedRectangle(true);
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(pieces.begin(), pieces.end(), rng);
        const ContourSet set = joinContours(withReferencePoint(pieces));
        ASSERT_EQ(set.contours.size(), 1u);
        EXPECT_TRUE(set.contours[0].closed);
        EXPECT_EQ(set.contours[0].segments.size(), 8u);
        expectConnected(set.contours[0]);
    }
}

// A generated drawing goes through the system's DXF form and back: tangent points rounded
// to five decimals, arc centres cut to four decimals when their text is long, arc ends
// recomputed from the angles. Its corners then miss by more than 1e-5.
std::vector<elmRecord> generatedRotatedRectangle() {
    testing::RecordingMessages messages;
    arcBridge bridge;
    PenState pen;
    const double turn = 0.5235987755982988;  // 30 degrees
    const double w = 123.4, h = 67.8, r = 9.7;
    const double local[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    double corner[4][2];
    for (int i = 0; i < 4; ++i) {
        corner[i][0] = local[i][0] * std::cos(turn) - local[i][1] * std::sin(turn);
        corner[i][1] = local[i][0] * std::sin(turn) + local[i][1] * std::cos(turn);
    }
    // The pen starts in the middle of the left edge and goes round through the four corners.
    const double startX = (corner[3][0] + corner[0][0]) / 2, startY = (corner[3][1] + corner[0][1]) / 2;
    std::string text = dxfHeaderText();
    GenerationEntityWriter out(text);
    double penX = startX, penY = startY;
    for (int i = 0; i < 4; ++i) {
        const double* c = corner[i];
        const double* next = corner[(i + 1) % 4];
        EXPECT_TRUE(bridge.twoBridge(penX, penY, c[0], c[1], next[0], next[1], r, pen));
        const BridgeResults& b = pen.bridge;
        out.emitLineArc(penX, penY, b.tanX1, b.tanY1, b.cenX, b.cenY, b.arcRad, b.arcStart, b.arcEnd, "1");
        penX = b.tanX2;
        penY = b.tanY2;
    }
    out.emitLine(penX, penY, startX, startY, "1");
    text += dxfFooterText();
    EXPECT_TRUE(bridge.messages().empty());

    const auto path = std::filesystem::temp_directory_path() / "pendrake-contours-generated.dxf";
    {
        std::ofstream f(path, std::ios::binary);
        f << text;
    }
    ViewSlot slot;
    VertexTrail trail;
    testing::presented(messages, readDxf(path.string(), kLayoutSlot, slot, trail));
    std::filesystem::remove(path);
    EXPECT_TRUE(messages.shown.empty());
    return slot.elms;
}

TEST(Contours, GeneratedDrawingJoinsDespiteTheRoundingOfItsOwnFile) {
    const std::vector<elmRecord> elms = generatedRotatedRectangle();
    ASSERT_EQ(elms.size(), 1u + 5 + 4);  // reference point, five lines, four arcs

    // The widest miss between an arc end and the nearest line end.
    double widest = 0;
    for (const elmRecord& a : elms) {
        if (a.elmKind != elmArc) continue;
        for (const auto& [x, y] : {std::pair{a.startX, a.startY}, std::pair{a.endX, a.endY}}) {
            double nearest = std::numeric_limits<double>::infinity();
            for (const elmRecord& l : elms) {
                if (l.elmKind != elmLine) continue;
                nearest = std::min({nearest, std::hypot(l.startX - x, l.startY - y), std::hypot(l.endX - x, l.endY - y)});
            }
            widest = std::max(widest, nearest);
        }
    }
    EXPECT_GT(widest, 1e-5);
    EXPECT_LT(widest, kJoinTolerance);

    const ContourSet set = joinContours(elms);
    ASSERT_EQ(set.contours.size(), 1u);
    EXPECT_TRUE(set.contours[0].closed);
    EXPECT_EQ(arcCount(set.contours[0]), 4);
    for (const CutSegment& s : set.contours[0].segments) {
        if (s.isArc) {
            EXPECT_NEAR(s.bulge(), std::tan(kHalfPi / 4), 1e-6);
        }
    }
    expectConnected(set.contours[0]);

    // Held to 1e-5, the same drawing does not close.
    const ContourSet tight = joinContours(elms, 1e-5);
    EXPECT_FALSE(tight.contours.size() == 1 && tight.contours[0].closed);
}

TEST(Contours, PlateWithHolesGivesOneContourPerHole) {
    // Outer rectangle, three round holes and one slot of two lines and two half-round ends.
    std::vector<elmRecord> pieces = {lineElm(0, 0, 200, 0, layoutPen()), lineElm(200, 0, 200, 100, layoutPen()),
                                     lineElm(200, 100, 0, 100, layoutPen()), lineElm(0, 100, 0, 0, layoutPen())};
    pieces.push_back(circleElm(30, 30, 5, layoutPen()));
    pieces.push_back(circleElm(170, 30, 5, layoutPen()));
    pieces.push_back(lineElm(80, 45, 120, 45, layoutPen()));
    pieces.push_back(readArcElm(120, 50, 5, -90, 90, layoutPen()));
    pieces.push_back(lineElm(120, 55, 80, 55, layoutPen()));
    pieces.push_back(readArcElm(80, 50, 5, 90, 270, layoutPen()));
    pieces.push_back(circleElm(100, 80, 8, layoutPen()));
    const ContourSet set = joinContours(withReferencePoint(pieces));
    ASSERT_EQ(set.contours.size(), 1u + 4);
    for (const Contour& c : set.contours) EXPECT_TRUE(c.closed);

    // In the order of their first elements: outline, hole, hole, slot, hole.
    EXPECT_FALSE(set.contours[0].isCircle);
    EXPECT_EQ(set.contours[0].segments.size(), 4u);
    EXPECT_TRUE(set.contours[1].isCircle);
    EXPECT_TRUE(set.contours[2].isCircle);
    EXPECT_EQ(set.contours[3].segments.size(), 4u);
    EXPECT_EQ(arcCount(set.contours[3]), 2);
    EXPECT_TRUE(set.contours[4].isCircle);
    EXPECT_DOUBLE_EQ(set.contours[4].radius, 8);

    const CutStats stats = cutStats(set);
    EXPECT_EQ(stats.closedContours, 5);
    EXPECT_EQ(stats.openChains, 0);
    const double expected = 600 + 2 * (2 * kPi * 5) + (80 + 2 * kPi * 5) + 2 * kPi * 8;
    EXPECT_NEAR(stats.cutLength, expected, 1e-9);
}

TEST(Contours, OpenShapesGiveOpenChainsRunningFromTheirEnds) {
    // An L whose second leg comes first in the file, a lone arc, and a T where three lines meet.
    const std::vector<elmRecord> elms =
        withReferencePoint({lineElm(0, 10, 10, 10, layoutPen()), lineElm(0, 0, 0, 10, layoutPen()),
                            readArcElm(50, 0, 5, 0, 90, layoutPen()), lineElm(100, 0, 110, 0, layoutPen()),
                            lineElm(110, 0, 120, 0, layoutPen()), lineElm(110, 0, 110, 10, layoutPen())});
    const ContourSet set = joinContours(elms);
    ASSERT_EQ(set.contours.size(), 5u);
    for (const Contour& c : set.contours) EXPECT_FALSE(c.closed);

    // The L starts at its free end (0, 0) and keeps the direction of its first element.
    const Contour& l = set.contours[0];
    ASSERT_EQ(l.segments.size(), 2u);
    EXPECT_EQ(l.segments[0].start.x, 0);
    EXPECT_EQ(l.segments[0].start.y, 0);
    EXPECT_EQ(l.segments[1].end.x, 10);
    EXPECT_EQ(l.segments[1].end.y, 10);
    expectConnected(l);
    EXPECT_EQ(l.firstElm, 1);

    EXPECT_EQ(set.contours[1].segments.size(), 1u);
    EXPECT_TRUE(set.contours[1].segments[0].isArc);
    // A joint of three pieces ends every chain there.
    for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(set.contours[i].segments.size(), 1u);

    const CutStats stats = cutStats(set);
    EXPECT_EQ(stats.closedContours, 0);
    EXPECT_EQ(stats.openChains, 5);
    EXPECT_NEAR(stats.cutLength, 20 + 2.5 * kPi + 30, 1e-9);
}

TEST(Contours, FigureEightSplitsIntoTwoClosedLoops) {
    const std::vector<elmRecord> elms = withReferencePoint(
        {lineElm(0, 0, 10, 10, layoutPen()), lineElm(10, 10, 20, 0, layoutPen()), lineElm(20, 0, 20, 20, layoutPen()),
         lineElm(20, 20, 10, 10, layoutPen()), lineElm(10, 10, 0, 20, layoutPen()), lineElm(0, 20, 0, 0, layoutPen())});
    const ContourSet set = joinContours(elms);
    ASSERT_EQ(set.contours.size(), 2u);
    for (const Contour& c : set.contours) {
        EXPECT_TRUE(c.closed);
        EXPECT_EQ(c.segments.size(), 3u);
        expectConnected(c);
    }
}

TEST(Contours, DuplicatesAndZeroLengthPiecesAreDropped) {
    std::vector<elmRecord> pieces = roundedRectangle(true);
    pieces.push_back(pieces[0]);                                  // the same line again
    pieces.push_back(
        lineElm(pieces[2].endX, pieces[2].endY, pieces[2].startX, pieces[2].startY, layoutPen()));  // reversed
    pieces.push_back(pieces[1]);                                  // the same arc again
    pieces.push_back(lineElm(10, 0, 10, 0, layoutPen()));         // a point
    pieces.push_back(lineElm(50, 60, 50 + 3e-4, 60, layoutPen()));  // shorter than the tolerance
    pieces.push_back(readArcElm(90, 10, 10, 45, 45, layoutPen()));  // no turn at all
    pieces.push_back(circleElm(50, 30, 4, layoutPen()));
    pieces.push_back(circleElm(50, 30 + 1e-7, 4, layoutPen()));  // the same hole again
    pieces.push_back(circleElm(50, 30, 1e-5, layoutPen()));      // a dot
    const ContourSet set = joinContours(withReferencePoint(pieces));
    ASSERT_EQ(set.contours.size(), 2u);
    EXPECT_TRUE(set.contours[0].closed);
    EXPECT_EQ(set.contours[0].segments.size(), 8u);
    EXPECT_TRUE(set.contours[1].isCircle);
    EXPECT_EQ(set.duplicatesDropped, 4);
    EXPECT_EQ(set.zeroLengthDropped, 4);

    // The cut length counts each contour once.
    EXPECT_NEAR(cutStats(set).cutLength, 2 * 80 + 2 * 40 + 2 * kPi * 10 + 2 * kPi * 4, 1e-4);
}

TEST(Contours, PiecesOnTheSameEndsButOfDifferentShapeAreKept) {
    // Two half circles between the same two points, a line across them, and a circle drawn
    // as one arc all the way round: none is a copy of another.
    const std::vector<elmRecord> elms =
        withReferencePoint({readArcElm(0, 0, 10, 0, 180, layoutPen()), readArcElm(0, 0, 10, 180, 360, layoutPen()),
                            lineElm(-10, 0, 10, 0, layoutPen()), readArcElm(50, 0, 5, 0, 360, layoutPen())});
    const ContourSet set = joinContours(elms);
    EXPECT_EQ(set.duplicatesDropped, 0);
    ASSERT_EQ(set.contours.size(), 4u);  // three pieces between two 3-way joints, and the round
    const Contour& round = set.contours[3];
    EXPECT_TRUE(round.closed);
    ASSERT_EQ(round.segments.size(), 1u);
    EXPECT_NEAR(round.segments[0].sweep, kTwoPi, 1e-12);
    EXPECT_EQ(halfTurnPieces(round.segments[0]).size(), 2u);

    // Without the line the two halves close into one contour.
    const ContourSet halves = joinContours(
        withReferencePoint({readArcElm(0, 0, 10, 0, 180, layoutPen()), readArcElm(0, 0, 10, 180, 360, layoutPen())}));
    ASSERT_EQ(halves.contours.size(), 1u);
    EXPECT_TRUE(halves.contours[0].closed);
    EXPECT_EQ(halves.contours[0].segments.size(), 2u);
}

TEST(Contours, OnlyPresentPiecesOfOneColourJoin) {
    std::vector<elmRecord> pieces = roundedRectangle(true);
    pieces[3].colorNo = 3;  // one corner in another colour: the outline opens there
    elmRecord removed = lineElm(0, -20, 100, -20, layoutPen());
    removed.removed = true;
    pieces.push_back(removed);
    elmRecord bigGroup = lineElm(0, -30, 100, -30, layoutPen());
    bigGroup.grpNo = 6100;  // group numbers hide nothing; only the flag removes
    pieces.push_back(bigGroup);
    elmRecord point = lineElm(0, -40, 100, -40, layoutPen());
    point.elmKind = elmPoint;
    pieces.push_back(point);
    pieces.push_back(lineElm(pieces[0].startX, pieces[0].startY, pieces[0].endX, pieces[0].endY,
                             layoutPen(5)));  // not a copy: other colour

    const ContourSet set = joinContours(withReferencePoint(pieces));
    ASSERT_EQ(set.contours.size(), 4u);
    EXPECT_FALSE(set.contours[0].closed);
    EXPECT_EQ(set.contours[0].segments.size(), 7u);
    EXPECT_EQ(set.contours[0].colorNo, 1);
    EXPECT_EQ(set.contours[1].colorNo, 3);
    EXPECT_EQ(set.contours[2].firstElm, 10);  // the line of the big group number
    EXPECT_EQ(set.contours[3].colorNo, 5);
    EXPECT_EQ(set.duplicatesDropped, 0);
    EXPECT_FALSE(isCutPiece(removed));
    EXPECT_FALSE(isCutPiece(point));
}

TEST(Contours, BendLinesStayApartAsDrawnAndOutOfTheCut) {
    // A box pattern: a 100 x 60 outline (colour 1) and, touching it at its corners, a bend
    // rectangle (colour 2) with an arc and a circle of the same colour.
    std::vector<elmRecord> pieces = {lineElm(0, 0, 100, 0, layoutPen()), lineElm(100, 0, 100, 60, layoutPen()),
                                     lineElm(100, 60, 0, 60, layoutPen()), lineElm(0, 60, 0, 0, layoutPen())};
    const std::vector<elmRecord> bends = {
        lineElm(0, 0, 100, 0, layoutPen(2)),         lineElm(100, 0, 100, 60, layoutPen(2)),
        lineElm(0, 60, 100, 60, layoutPen(2)),       lineElm(0, 0, 0, 60, layoutPen(2)),
        readArcElm(50, 30, 10, 0, 90, layoutPen(2)), circleElm(50, 30, 5, layoutPen(2))};
    pieces.insert(pieces.end(), bends.begin(), bends.end());
    pieces.push_back(lineElm(0, 0, 100, 0, layoutPen(2)));  // the same bend line twice is still one line
    const ContourSet set = joinContours(withReferencePoint(pieces));
    ASSERT_EQ(set.contours.size(), 7u);
    EXPECT_EQ(set.contours[0].role, LineRole::cut);
    EXPECT_TRUE(set.contours[0].closed);
    for (std::size_t i = 1; i < set.contours.size(); ++i) {
        const Contour& c = set.contours[i];
        EXPECT_EQ(c.role, LineRole::bend) << i;
        EXPECT_EQ(c.firstElm, static_cast<std::int32_t>(4 + i)) << i;  // in drawing order
        if (c.isCircle) continue;
        ASSERT_EQ(c.segments.size(), 1u) << i;  // never joined, not even among themselves
        EXPECT_FALSE(c.closed) << i;
        // As drawn: from the element's own start.
        const elmRecord& e = pieces[static_cast<std::size_t>(c.firstElm) - 1];
        EXPECT_NEAR(c.segments[0].start.x, e.startX, 1e-9) << i;
        EXPECT_NEAR(c.segments[0].start.y, e.startY, 1e-9) << i;
    }
    const CutStats stats = cutStats(set);
    EXPECT_EQ(stats.closedContours, 1);
    EXPECT_EQ(stats.openChains, 0);
    EXPECT_NEAR(stats.cutLength, 320, 1e-9);
    EXPECT_EQ(stats.bendLines, 6);
    EXPECT_NEAR(stats.bendLength, 320 + 5 * kPi + 10 * kPi, 1e-9);
    EXPECT_EQ(bendStatsText(stats), "曲げ線 6 本 , 367.12 ミリ");
    EXPECT_EQ(set.duplicatesDropped, 1);
    // The roles of the colours: only 2 is set apart.
    for (int colour : {-1, 0, 1, 3, 7, 256}) EXPECT_EQ(lineRole(colour), LineRole::cut) << colour;
    EXPECT_EQ(lineRole(2), LineRole::bend);
}

TEST(Contours, CrowdedEndsStillJoinAndDropExactlyTheTwins) {
    const double t = kJoinTolerance;
    struct Case {
        const char* why;
        std::vector<elmRecord> pieces;
        std::size_t contours;
        int closed, duplicates;
    };
    std::vector<Case> cases;
    {
        // 400 ends on a lattice 1.5 tolerances apart inside one small square, each the
        // start of a line going out; and the twin of each line, its ends moved by a
        // fifth of the tolerance.
        Case c{"lattice of ends", {}, 400, 0, 400};
        for (int i = 0; i < 400; ++i) {
            const double x = (i % 20) * 1.5 * t, y = (i / 20) * 1.5 * t;
            c.pieces.push_back(lineElm(x, y, 5 + i, 7, layoutPen()));
            c.pieces.push_back(lineElm(x + 0.2 * t, y, 5 + i, 7 + 0.2 * t, layoutPen()));
        }
        cases.push_back(c);
    }
    {
        // 500 concentric circles 1.5 tolerances apart in radius, each drawn twice.
        Case c{"concentric circles", {}, 500, 500, 500};
        for (int i = 0; i < 500; ++i) {
            c.pieces.push_back(circleElm(0, 0, 1 + i * 1.5 * t, layoutPen()));
            c.pieces.push_back(circleElm(0.3 * t, 0, 1 + i * 1.5 * t + 0.3 * t, layoutPen()));
        }
        cases.push_back(c);
    }
    {
        // 300 arcs over the same two ends about centres 2 tolerances apart, each twice;
        // with the line between the ends, every arc closes a loop at a joint of 301 pieces.
        Case c{"arcs with equal ends", {lineElm(-10, 0, 10, 0, layoutPen())}, 301, 0, 300};
        for (int i = 0; i < 300; ++i) {
            const double cy = -i * 2 * t, r = std::hypot(10, cy), a = std::atan2(-cy, 10) * 180 / kPi;
            c.pieces.push_back(readArcElm(0, cy, r, a, 180 - a, layoutPen()));
            c.pieces.push_back(readArcElm(0, cy, r, a, 180 - a, layoutPen()));
        }
        cases.push_back(c);
    }
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.why);
        const ContourSet set = joinContours(withReferencePoint(tc.pieces));
        EXPECT_EQ(set.contours.size(), tc.contours);
        EXPECT_EQ(cutStats(set).closedContours, tc.closed);
        EXPECT_EQ(set.duplicatesDropped, tc.duplicates);
        EXPECT_EQ(set.zeroLengthDropped, 0);
    }
}

TEST(Contours, UnusableValuesAreDroppedNotJoined) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<elmRecord> pieces = {lineElm(0, 0, nan, 0, layoutPen()), lineElm(0, 0, 1e300, 0, layoutPen()),
                                     circleElm(inf, 0, 1, layoutPen()), readArcElm(0, 0, -1, 0, 90, layoutPen()),
                                     lineElm(0, 0, 10, 0, layoutPen())};
    const ContourSet set = joinContours(withReferencePoint(pieces));
    EXPECT_EQ(set.unusableDropped, 4);
    ASSERT_EQ(set.contours.size(), 1u);
    EXPECT_EQ(set.contours[0].firstElm, 5);

    // A tolerance that makes no sense joins only equal points.
    for (double tol : {-1.0, nan, inf}) {
        const ContourSet exact = joinContours(withReferencePoint(roundedRectangle(true)), tol);
        EXPECT_GT(exact.contours.size(), 1u);
    }
}

TEST(Contours, EmptyLayoutHasNoContours) {
    const ContourSet set = joinContours(withReferencePoint({}));
    EXPECT_TRUE(set.contours.empty());
    EXPECT_TRUE(set.extents.empty);
    const CutStats stats = cutStats(set);
    EXPECT_EQ(stats.closedContours + stats.openChains, 0);
    EXPECT_EQ(stats.cutLength, 0);
}

TEST(Contours, ManyPartsJoinPartByPart) {
    // 2,500 rounded rectangles, 20,000 pieces, each written clockwise or counter-clockwise,
    // in the cut colours 1 and 3 to 8 (2 draws bend lines).
    std::vector<elmRecord> pieces;
    for (int i = 0; i < 2500; ++i) {
        const int colour = i % 7 == 1 ? 8 : 1 + i % 7;
        const auto part = roundedRectangle(i % 2 == 0, (i % 50) * 110.0, (i / 50) * 70.0, static_cast<std::int16_t>(colour));
        pieces.insert(pieces.end(), part.begin(), part.end());
    }
    const ContourSet set = joinContours(withReferencePoint(pieces));
    ASSERT_EQ(set.contours.size(), 2500u);
    for (std::size_t i = 0; i < set.contours.size(); ++i) {
        const Contour& c = set.contours[i];
        ASSERT_TRUE(c.closed) << i;
        ASSERT_EQ(c.segments.size(), 8u) << i;
        ASSERT_EQ(c.firstElm, static_cast<std::int32_t>(1 + 8 * i));
    }
    EXPECT_EQ(cutStats(set).closedContours, 2500);
}

// The joints and drops of joinContours against a plain reference of the rule its grids
// apply: each end joins the nearest earlier joint of its colour within the tolerance (the
// lowest-numbered on a tie), else makes a new joint; a line is dropped when its ends join one
// joint or when a line before it joins the same two; a circle about an earlier centre within
// the tolerance is dropped when a kept circle there has a radius within the tolerance. The
// ends crowd on a lattice of half and quarter tolerances about cell borders (the grid's cells
// are two tolerances wide), so ties of distance and points a hair either side of a border
// are common.
TEST(Contours, JointsAreTheNearestEarlierPointWithinTheTolerance) {
    struct Joint {
        double x, y;
        std::int16_t colour;
    };
    std::mt19937 rng(11);
    int drawings = 0;
    for (const double tol : {1.0 / 1024, kJoinTolerance}) {
        for (int round = 0; round < 150; ++round, ++drawings) {
            const double baseX = std::array<double, 3>{0, 1000.5, -37.25}[rng() % 3];
            const double baseY = std::array<double, 3>{0, -2.0, 512.125}[rng() % 3];
            const auto coord = [&](double base) {
                const double step = (rng() % 2 == 0 ? 0.5 : 0.25) * tol;
                const double hair = std::array<double, 4>{0, 0, 1e-12, -1e-12}[rng() % 4];
                return base + (static_cast<int>(rng() % 17) - 8) * step + hair;
            };
            std::vector<elmRecord> pieces;
            const int count = 20 + static_cast<int>(rng() % 80);
            for (int i = 0; i < count; ++i) {
                const auto colour = static_cast<std::int16_t>(rng() % 3 == 0 ? 3 : 1);
                if (rng() % 5 == 0) {
                    pieces.push_back(circleElm(coord(baseX), coord(baseY), 1 + (rng() % 5) * 0.5 * tol, layoutPen(colour)));
                } else {
                    pieces.push_back(lineElm(coord(baseX), coord(baseY), coord(baseX), coord(baseY), layoutPen(colour)));
                }
            }
            const std::vector<elmRecord> elms = withReferencePoint(pieces);

            // The reference, by looking at every earlier point.
            const auto nearest = [&](const std::vector<Joint>& joints, double x, double y, std::int16_t colour) {
                int best = -1;
                double bestDist = std::numeric_limits<double>::infinity();
                for (std::size_t j = 0; j < joints.size(); ++j) {
                    if (joints[j].colour != colour) continue;
                    const double d = std::hypot(joints[j].x - x, joints[j].y - y);
                    if (d <= tol && d < bestDist) {
                        best = static_cast<int>(j);
                        bestDist = d;
                    }
                }
                return best;
            };
            const auto joint = [&](std::vector<Joint>& joints, double x, double y, std::int16_t colour) {
                const int at = nearest(joints, x, y, colour);
                if (at >= 0) return at;
                joints.push_back({x, y, colour});
                return static_cast<int>(joints.size()) - 1;
            };
            std::vector<Joint> ends, centres;
            std::vector<std::pair<int, double>> keptRounds;  // centre, radius
            std::vector<std::pair<int, int>> lineJoints;
            std::map<int, std::pair<int, int>> keptLines;  // element: its joints a and b
            std::vector<int> keptCircles;
            int duplicates = 0, zeroLength = 0;
            for (std::size_t i = 1; i < elms.size(); ++i) {
                const elmRecord& e = elms[i];
                if (e.elmKind == elmCircle) {
                    const int c = joint(centres, e.centerX, e.centerY, e.colorNo);
                    const bool twin = std::any_of(keptRounds.begin(), keptRounds.end(), [&](const auto& k) {
                        return k.first == c && std::hypot(k.second - e.radius, 0.0) <= tol;
                    });
                    if (twin) {
                        ++duplicates;
                    } else {
                        keptRounds.push_back({c, e.radius});
                        keptCircles.push_back(static_cast<int>(i));
                    }
                    continue;
                }
                if (std::hypot(e.endX - e.startX, e.endY - e.startY) <= tol) {
                    ++zeroLength;
                    continue;
                }
                const int a = joint(ends, e.startX, e.startY, e.colorNo);
                const int b = joint(ends, e.endX, e.endY, e.colorNo);
                const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
                if (a == b) {
                    ++zeroLength;
                } else if (std::find(lineJoints.begin(), lineJoints.end(), key) != lineJoints.end()) {
                    ++duplicates;
                } else {
                    lineJoints.push_back(key);
                    keptLines[static_cast<int>(i)] = {a, b};
                }
            }

            SCOPED_TRACE("tolerance " + std::to_string(tol) + ", drawing " + std::to_string(round));
            const ContourSet set = joinContours(elms, tol);
            ASSERT_EQ(set.duplicatesDropped, duplicates);
            ASSERT_EQ(set.zeroLengthDropped, zeroLength);
            std::vector<int> circlesSeen;
            std::size_t segments = 0;
            for (const Contour& c : set.contours) {
                if (c.isCircle) {
                    circlesSeen.push_back(c.firstElm);
                    continue;
                }
                for (const CutSegment& s : c.segments) {
                    ++segments;
                    const auto kept = keptLines.find(s.elmIndex);
                    ASSERT_NE(kept, keptLines.end()) << "element " << s.elmIndex;
                    const Joint& a = ends[static_cast<std::size_t>(kept->second.first)];
                    const Joint& b = ends[static_cast<std::size_t>(kept->second.second)];
                    const bool ahead = s.start.x == a.x && s.start.y == a.y && s.end.x == b.x && s.end.y == b.y;
                    const bool back = s.start.x == b.x && s.start.y == b.y && s.end.x == a.x && s.end.y == a.y;
                    ASSERT_TRUE(ahead || back) << "element " << s.elmIndex;
                }
            }
            ASSERT_EQ(segments, keptLines.size());
            ASSERT_EQ(circlesSeen, keptCircles);
            // The tallies count the same contours.
            const CutStats fromTallies = cutStats(tallyContours(elms, tol)), fromSet = cutStats(set);
            ASSERT_EQ(fromTallies.closedContours, fromSet.closedContours);
            ASSERT_EQ(fromTallies.openChains, fromSet.openChains);
            ASSERT_EQ(fromTallies.cutLength, fromSet.cutLength);
        }
    }
    EXPECT_EQ(drawings, 300);
}

// Plates as parts are drawn: rounded corners, a slot of two lines and two half rounds, round
// holes; some pieces drawn twice, and a square touching a slot's end, where four pieces meet:
// the chains break there, and each comes round to that joint again, closed.
TEST(Contours, PartsWithTwinsAndTouchingCornersJoinPlateByPlate) {
    std::vector<elmRecord> pieces;
    const auto plate = [&](double x0, double y0) {
        const auto outline = roundedRectangle(true, x0, y0);
        pieces.insert(pieces.end(), outline.begin(), outline.end());
        pieces.push_back(lineElm(x0 + 30, y0 + 25, x0 + 70, y0 + 25, layoutPen()));
        pieces.push_back(readArcElm(x0 + 70, y0 + 30, 5, -90, 90, layoutPen()));
        pieces.push_back(lineElm(x0 + 70, y0 + 35, x0 + 30, y0 + 35, layoutPen()));
        pieces.push_back(readArcElm(x0 + 30, y0 + 30, 5, 90, 270, layoutPen()));
        for (const auto& [hx, hy] : {std::pair{15.0, 12.0}, {85.0, 12.0}, {15.0, 48.0}, {85.0, 48.0}})
            pieces.push_back(circleElm(x0 + hx, y0 + hy, 3, layoutPen()));
    };
    for (int i = 0; i < 6; ++i) plate((i % 3) * 150.0, (i / 3) * 100.0);
    // Twins: a slot line, a corner arc and a hole, each drawn again with ends a hair off.
    pieces.push_back(lineElm(30 + 3e-4, 25, 70, 25 - 3e-4, layoutPen()));
    pieces.push_back(readArcElm(90, 10, 10, 270, 360, layoutPen()));
    pieces.push_back(circleElm(15 + 2e-4, 12, 3 + 2e-4, layoutPen()));
    // A plain square whose corner touches the first plate's slot end at (30, 25).
    pieces.push_back(lineElm(30, 25, 20, 25, layoutPen()));
    pieces.push_back(lineElm(20, 25, 20, 15, layoutPen()));
    pieces.push_back(lineElm(20, 15, 30, 15, layoutPen()));
    pieces.push_back(lineElm(30, 15, 30, 25, layoutPen()));

    const std::vector<elmRecord> elms = withReferencePoint(pieces);
    const ContourSet set = joinContours(elms);
    EXPECT_EQ(set.duplicatesDropped, 3);
    EXPECT_EQ(set.zeroLengthDropped, 0);
    // Per plate: outline, four holes and the slot; and the square.
    const CutStats stats = cutStats(set);
    EXPECT_EQ(stats.closedContours, 6 * 6 + 1);
    EXPECT_EQ(stats.openChains, 0);
    // The slot and the square each start at their shared joint, which breaks chains.
    for (const std::int32_t first : {9, 100}) {
        const auto at = std::find_if(set.contours.begin(), set.contours.end(),
                                     [&](const Contour& c) { return c.firstElm == first; });
        ASSERT_NE(at, set.contours.end()) << first;
        EXPECT_EQ(at->segments.front().start.x, 30);
        EXPECT_EQ(at->segments.front().start.y, 25);
    }
    int circles = 0;
    for (const Contour& c : set.contours) {
        if (c.isCircle) {
            ++circles;
            continue;
        }
        expectConnected(c);
    }
    EXPECT_EQ(circles, 24);
    const double plateLength = 2 * (80 + 40) + 2 * kPi * 10 + 2 * 40 + 2 * kPi * 5 + 4 * 2 * kPi * 3;
    EXPECT_NEAR(stats.cutLength, 6 * plateLength + 40, 1e-3);
    const std::vector<ContourTally> tallies = tallyContours(elms);
    ASSERT_EQ(tallies.size(), set.contours.size());
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        ASSERT_TRUE(tallies[i].closed == set.contours[i].closed && tallies[i].length == set.contours[i].length())
            << "contour " << i;
    }
}

// The layout's cut figures count tallies that keep no segments; each tally must be its
// contour's role, closing and length to the last bit, in the same order, on a random
// drawing of crowded, duplicated, bend and removed pieces.
TEST(Contours, TalliesAreTheContoursWithoutTheirSegments) {
    std::mt19937 rng(7);
    auto coord = [&] { return static_cast<double>(rng() % 9) * 10 + (rng() % 4 == 0 ? 4e-4 : 0); };
    std::vector<elmRecord> pieces;
    for (int i = 0; i < 3000; ++i) {
        const auto colour = static_cast<std::int16_t>(1 + rng() % 3);
        switch (rng() % 4) {
            case 0:
                pieces.push_back(circleElm(coord(), coord(), 1 + rng() % 3, layoutPen(colour)));
                break;
            case 1:
                pieces.push_back(
                    readArcElm(coord(), coord(), 10, 90.0 * (rng() % 4), 90.0 * (rng() % 4) + 90, layoutPen(colour)));
                break;
            default:
                pieces.push_back(lineElm(coord(), coord(), coord(), coord(), layoutPen(colour)));
                break;
        }
        if (rng() % 10 == 0) pieces.back().removed = true;
    }
    const std::vector<elmRecord> elms = withReferencePoint(pieces);
    const ContourSet set = joinContours(elms);
    const std::vector<ContourTally> tallies = tallyContours(elms);
    ASSERT_EQ(tallies.size(), set.contours.size());
    ASSERT_GT(tallies.size(), 500u);
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        const Contour& c = set.contours[i];
        ASSERT_TRUE(tallies[i].role == c.role && tallies[i].closed == c.closed && tallies[i].length == c.length())
            << "contour " << i;
    }
    const CutStats a = cutStats(tallies), b = cutStats(set);
    EXPECT_TRUE(a.closedContours == b.closedContours && a.openChains == b.openChains && a.cutLength == b.cutLength &&
                a.bendLines == b.bendLines && a.bendLength == b.bendLength);
    EXPECT_GT(a.bendLines, 0);
    EXPECT_GT(a.openChains, 0);
}

}  // namespace
}  // namespace pendrake
