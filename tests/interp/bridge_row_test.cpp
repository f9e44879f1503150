// Arc rows in a drawing: the run, the arc, the pen after it, and corners drawn plain.
#include <gtest/gtest.h>

#include <cmath>

#include "table_rows.h"

namespace pendrake {
namespace {

using testing::drawRows;
using testing::Record;
using testing::setRow;
using testing::tablesFromRows;

void expectLine(const Record& r, double x1, double y1, double x2, double y2) {
    ASSERT_EQ(r.name, "LINE");
    EXPECT_NEAR(r.number(" 10"), x1, 1e-6);
    EXPECT_NEAR(r.number(" 20"), y1, 1e-6);
    EXPECT_NEAR(r.number(" 11"), x2, 1e-6);
    EXPECT_NEAR(r.number(" 21"), y2, 1e-6);
}

TEST(BridgeRow, RoundsARightAngleCorner) {
    const auto d = drawRows(tablesFromRows({
        {"a6", "2", "", "", "10", "0"},
        {"58", "0", "", "", "0", "10"},
    }));
    ASSERT_TRUE(d.result.ok);
    ASSERT_EQ(d.records.size(), 3u);
    expectLine(d.records[0], 0, 0, 8, 0);
    const Record& arc = d.records[1];
    ASSERT_EQ(arc.name, "ARC");
    EXPECT_EQ(arc.value(" 10"), "8.000000");
    EXPECT_EQ(arc.value(" 20"), "2.000000");
    EXPECT_EQ(arc.value(" 40"), "2.000000");
    EXPECT_EQ(arc.value(" 50"), "-90.000000");
    EXPECT_EQ(arc.value(" 51"), "0.000000");
    expectLine(d.records[2], 10, 2, 10, 10);  // from the second tangent point to where it always ended
}

TEST(BridgeRow, TwoArcsInARowKeepTheirCorners) {
    const auto d = drawRows(tablesFromRows({
        {"a6", "2", "", "", "10", "0"},
        {"a8", "2", "", "", "0", "10"},
        {"54", "0", "", "", "10", "0"},
    }));
    ASSERT_EQ(d.records.size(), 5u);
    expectLine(d.records[0], 0, 0, 8, 0);
    expectLine(d.records[2], 10, 2, 10, 8);  // second tangent of the first arc to first of the second
    EXPECT_NEAR(d.records[3].number(" 10"), 8, 1e-9);
    EXPECT_NEAR(d.records[3].number(" 20"), 8, 1e-9);
    expectLine(d.records[4], 8, 10, 0, 10);
}

TEST(BridgeRow, AReplayedArcTakesTheNextRowEvenOutsideTheRange) {
    // Under code 5 the run 9 (10, 5) becomes 7 and the far run 3 (10, 5) becomes 1.
    const auto d = drawRows(tablesFromRows({
        {"l0", "0"},
        {"a9", "2", "", "", "10", "5"},
        {"53", "0", "", "", "10", "5"},
        {"l5", "0"},
        {"p5", "0", "2", "2"},
    }));
    ASSERT_TRUE(d.result.ok);
    ASSERT_EQ(d.records.size(), 2u);
    const Record& line = d.records[0];
    // The first tangent point lies on the run from (0, 0) towards the corner (-10, 5).
    const double tx = line.number(" 11"), ty = line.number(" 21");
    EXPECT_LT(tx, 0);
    EXPECT_GT(tx, -10);
    EXPECT_NEAR(ty, -tx / 2, 1e-4);  // the file keeps four decimals of long values
    const Record& arc = d.records[1];
    ASSERT_EQ(arc.name, "ARC");
    // The corner is symmetric about x = -10, so is the centre, below the corner.
    EXPECT_NEAR(arc.number(" 10"), -10, 1e-6);
    EXPECT_LT(arc.number(" 20"), 5);
    EXPECT_NEAR(std::hypot(tx - arc.number(" 10"), ty - arc.number(" 20")), 2, 1e-3);
}

TEST(BridgeRow, CornersWithoutAFarEndAreDrawnPlain) {
    // The last command row has no next row.
    auto t = tablesFromRows({});
    setRow(t, 299, {"a6", "2", "", "", "10", "0"});
    auto d = drawRows(t);
    ASSERT_EQ(d.records.size(), 1u);
    expectLine(d.records[0], 0, 0, 10, 0);

    // A next row without a direction digit, after a bridge whose far end it must not reuse.
    d = drawRows(tablesFromRows({
        {"a6", "2", "", "", "10", "0"},
        {"58", "0", "", "", "0", "10"},
        {"a8", "2", "", "", "0", "10"},
        {"5x", "0", "", "", "5", "0"},
        {"58", "0", "", "", "0", "1"},
    }));
    ASSERT_EQ(d.records.size(), 6u);
    expectLine(d.records[3], 10, 10, 10, 20);  // plain corner, pen on it, nothing pending
    expectLine(d.records[4], 10, 20, 5, 20);
    expectLine(d.records[5], 5, 20, 5, 21);
    EXPECT_TRUE(d.messages.empty());
}

TEST(BridgeRow, DegenerateCornersAreDrawnPlain) {
    // px, py: where the next row leaves the pen when it starts at the corner, unshortened.
    struct Case { std::vector<std::string> arc, next; double px, py; const char* why; };
    const Case cases[] = {
        {{"a6", "2", "", "", "10", "0"}, {"56", "0", "", "", "5", "0"}, 15, 0, "straight on"},
        {{"a6", "2", "", "", "10", "0"}, {"54", "0", "", "", "5", "0"}, 5, 0, "folded back"},
        {{"a6", "2", "", "", "10", "0"}, {"54", "0", "", "", "10", "0"}, 0, 0, "folded back onto the start"},
        {{"a6", "2", "", "", "0", "0"}, {"58", "0", "", "", "0", "5"}, 0, 5, "first run of length 0"},
        {{"a6", "2", "", "", "10", "0"}, {"58", "0", "", "", "0", "0"}, 10, 0, "second run of length 0"},
        {{"a6", "0.0", "", "", "10", "0"}, {"58", "0", "", "", "0", "5"}, 10, 5, "radius 0"},
        {{"a6", "-2", "", "", "10", "0"}, {"58", "0", "", "", "0", "5"}, 10, 5, "negative radius"},
        {{"a6", "x", "", "", "10", "0"}, {"58", "0", "", "", "0", "5"}, 10, 5, "radius not a number"},
    };
    for (const auto& c : cases) {
        auto t = tablesFromRows({c.arc, c.next, {"p9", "00"}});
        const auto d = drawRows(t);
        ASSERT_TRUE(d.result.ok) << c.why;
        EXPECT_EQ(d.text.find("nan"), std::string::npos) << c.why;
        EXPECT_EQ(d.text.find("inf"), std::string::npos) << c.why;
        for (const auto& r : d.records) EXPECT_NE(r.name, "ARC") << c.why;
        EXPECT_TRUE(d.messages.empty()) << c.why;
        const Record& mark = d.records.back();
        ASSERT_EQ(mark.name, "POINT") << c.why;
        EXPECT_DOUBLE_EQ(mark.number(" 10"), c.px) << c.why;
        EXPECT_DOUBLE_EQ(mark.number(" 20"), c.py) << c.why;
    }
}

}  // namespace
}  // namespace pendrake
