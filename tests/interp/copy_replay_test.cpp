// Copy rows: replays under the eight codes, nested copies, ranges, and refused cycles.
#include <gtest/gtest.h>

#include "interp/interp_context.h"
#include "table_rows.h"

namespace pendrake {
namespace {

using testing::drawRows;
using testing::Record;
using testing::setRow;
using testing::tablesFromRows;

const std::vector<std::string> kPenMark = {"p9", "00"};

void expectLine(const Record& r, double x1, double y1, double x2, double y2) {
    ASSERT_EQ(r.name, "LINE");
    EXPECT_DOUBLE_EQ(r.number(" 10"), x1);
    EXPECT_DOUBLE_EQ(r.number(" 20"), y1);
    EXPECT_DOUBLE_EQ(r.number(" 11"), x2);
    EXPECT_DOUBLE_EQ(r.number(" 21"), y2);
}

TEST(CopyReplay, CodeOneDrawsTheRangeAgainFromThePen) {
    const auto d = drawRows(tablesFromRows({
        {"06", "0", "", "", "100", "0"},
        {"56", "0", "", "", "10", "0"},
        {"58", "0", "", "", "0", "5"},
        {"c6", "1", "", "", "2", "0"},
        {"p1", "0", "2", "4"},
    }));
    ASSERT_EQ(d.records.size(), 6u);
    // The first pass leaves the pen on the circle's centre (112, 5).
    expectLine(d.records[3], 112, 5, 122, 5);
    expectLine(d.records[4], 122, 5, 122, 10);
    EXPECT_DOUBLE_EQ(d.records[5].number(" 10"), 124);
}

TEST(CopyReplay, EachCodeMapsARunOfTenRightAndThreeUp) {
    // Rows inside an l0 ... l5 block are drawn only by the replay.
    struct Case { const char* code; double x, y; };
    const Case cases[] = {{"p1", 10, 3}, {"p2", -3, 10}, {"p3", -10, -3}, {"p4", 3, -10},
                          {"p5", -10, 3}, {"p6", -3, -10}, {"p7", 10, -3}, {"p8", 3, 10}};
    for (const auto& c : cases) {
        const auto d = drawRows(tablesFromRows({
            {"l0", "0"},
            {"59", "0", "", "", "10", "3"},
            {"l5", "0"},
            {c.code, "0", "2", "2"},
        }));
        ASSERT_EQ(d.records.size(), 1u) << c.code;
        expectLine(d.records[0], 0, 0, c.x, c.y);
    }
}

TEST(CopyReplay, NoCodeReplaysNothing) {
    const auto d = drawRows(tablesFromRows({{"56", "0", "", "", "10", "0"}, {"p9", "00", "1", "1"}, {"p", "0", "1", "1"}}));
    ASSERT_EQ(d.records.size(), 2u);
    EXPECT_EQ(d.records[1].name, "POINT");
}

TEST(CopyReplay, NestedCodesCombineByTheTable) {
    // Row 2 (turn anticlockwise) replays a rightward run; row 5 mirrors row 2 left to right.
    // Combined code 6 sends the run down; a mirrored turn (code 8) would send it up.
    const auto nested = [](const char* outer, const char* inner) {
        return drawRows(tablesFromRows({
            {"l0", "0"},
            {"56", "0", "", "", "10", "0"},
            {inner, "0", "2", "2"},
            {"l5", "0"},
            {outer, "0", "3", "3"},
        }));
    };
    auto d = nested("p5", "p2");
    ASSERT_EQ(d.records.size(), 1u);
    expectLine(d.records[0], 0, 0, 0, -10);
    d = nested("p2", "p5");  // combined 8: the run turns up
    ASSERT_EQ(d.records.size(), 1u);
    expectLine(d.records[0], 0, 0, 0, 10);
    d = nested("p5", "p9");  // a nested row without code replays nothing
    EXPECT_TRUE(d.records.empty());
}

TEST(CopyReplay, CopyRowsMetInAReplayNeverSetTheColour) {
    const auto d = drawRows(tablesFromRows({
        {"56", "3", "", "", "1", "0"},
        {"l0", "0"},
        {"p9", "00"},  // replayed: its point switch "00" is no colour
        {"l5", "0"},
        {"p1", "0", "3", "3"},
        {"56", "0", "", "", "1", "0"},
    }));
    ASSERT_EQ(d.records.size(), 3u);
    EXPECT_EQ(d.records[1].name, "POINT");
    for (const auto& r : d.records) EXPECT_EQ(r.colour, "     3") << r.name;
}

TEST(CopyReplay, ReplayedColourChangesTheRowsAfterTheCopy) {
    const auto d = drawRows(tablesFromRows({
        {"56", "2", "", "", "1", "0"},
        {"56", "1", "", "", "1", "0"},
        {"p1", "9", "1", "1"},  // ignored row: no replay, no colour
        {"p1", "00", "1", "1"},
        {"56", "0", "", "", "1", "0"},
    }));
    ASSERT_EQ(d.records.size(), 5u);
    EXPECT_EQ(d.records[2].name, "POINT");
    EXPECT_EQ(d.records[2].colour, "     1");
    EXPECT_EQ(d.records[3].colour, "     2");
    EXPECT_EQ(d.records[4].colour, "     2");
}

TEST(CopyReplay, RowNumbersRoundHalvesToEvenAndStayInTheTable) {
    auto t = tablesFromRows({
        {"56", "0", "", "", "1", "0"},
        {"58", "0", "", "", "0", "1"},
        {"54", "0", "", "", "1", "0"},
    });
    struct Case { const char* first; const char* last; std::vector<int> rows; const char* why; };
    const Case cases[] = {
        {"1.5", "1.5", {0}, "0.5 rounds to 0"},
        {"2.5", "2.5", {2}, "1.5 rounds to 2"},
        {"3.5", "3.5", {2}, "2.5 rounds to 2"},
        {"-5", "2", {0, 1}, "rows before the first are left out"},
        {"", "1", {0}, "an empty cell is row 0, outside"},
        {"3", "2", {}, "first after last"},
        {"1E+400", "1E+400", {}, "far beyond the table"},
    };
    for (const auto& c : cases) {
        setRow(t, 10, {"p1", "0", c.first, c.last});
        const auto d = drawRows(t);
        ASSERT_TRUE(d.result.ok) << c.why;
        ASSERT_EQ(d.records.size(), 3 + c.rows.size()) << c.why;
        // Each replayed row draws a unit line in its own direction.
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            const auto& r = d.records[3 + k];
            const double dx = r.number(" 11") - r.number(" 10");
            const double dy = r.number(" 21") - r.number(" 20");
            const double want[3][2] = {{1, 0}, {0, 1}, {-1, 0}};
            EXPECT_DOUBLE_EQ(dx, want[c.rows[k]][0]) << c.why;
            EXPECT_DOUBLE_EQ(dy, want[c.rows[k]][1]) << c.why;
        }
    }
    // The last rows of the table and a number above 300.
    setRow(t, 10, {"0"});
    setRow(t, 299, {"56", "0", "", "", "1", "0"});
    setRow(t, 20, {"p1", "0", "299", "400"});
    const auto d = drawRows(t);
    ASSERT_TRUE(d.result.ok);
    EXPECT_EQ(d.records.size(), 5u);  // three rows, one replayed (row 298 draws nothing), row 299
}

TEST(CopyReplay, ARangeHoldingItsOwnCopyRowIsRefused) {
    auto d = drawRows(tablesFromRows({{"56", "0", "", "", "1", "0"}, {"p1", "0", "1", "2"}}));
    EXPECT_FALSE(d.result.ok);
    EXPECT_EQ(d.result.message, "2行目の複写の範囲にその行自身が含まれています。");
    EXPECT_TRUE(d.text.empty());

    // Through two copy rows that replay each other.
    d = drawRows(tablesFromRows({
        {"l0", "0"},
        {"p1", "0", "3", "3"},
        {"p2", "0", "2", "2"},
        {"l5", "0"},
        {"56", "0", "", "", "1", "0"},
        {"p1", "0", "2", "2"},
    }));
    EXPECT_FALSE(d.result.ok);
    EXPECT_EQ(d.result.message, "2行目の複写の範囲にその行自身が含まれています。");
    EXPECT_TRUE(d.text.empty());

    // The same copy row reached twice, but never inside itself, is fine.
    d = drawRows(tablesFromRows({
        {"l0", "0"},
        {"56", "0", "", "", "1", "0"},
        {"p1", "0", "2", "2"},
        {"l5", "0"},
        {"p1", "0", "2", "3"},
    }));
    EXPECT_TRUE(d.result.ok);
    EXPECT_EQ(d.records.size(), 2u);
}

// Copy row k (k = 2 ...) replays rows 2 to k: the replayed rows double with every level.
TemplateTables doublingTable(int levels) {
    auto t = tablesFromRows({{"l0", "0"}, {"56", "0", "", "", "1", "0"}});
    for (int k = 2; k < 2 + levels; ++k) setRow(t, k, {"p1", "0", "2", std::to_string(k)});
    setRow(t, 2 + levels, {"l5", "0"});
    setRow(t, 3 + levels, {"p1", "0", "2", std::to_string(2 + levels)});
    return t;
}

TEST(CopyReplay, RunawayNestingIsRefused) {
    // Rows replayed for n levels: 2^(n+1) - 1, of which 2^n lines.
    static_assert(kReplayBudget == 50000);
    const auto ok = drawRows(doublingTable(14));
    ASSERT_TRUE(ok.result.ok);
    EXPECT_EQ(ok.records.size(), 1u << 14);
    auto d = drawRows(doublingTable(15));  // 65535 rows: just over
    EXPECT_FALSE(d.result.ok);
    EXPECT_EQ(d.result.message, "19行目の複写で描く行の数が上限の50000行を超えています。");
    EXPECT_TRUE(d.text.empty());
    d = drawRows(doublingTable(200));  // 2^201 rows asked for: refused as quickly
    EXPECT_FALSE(d.result.ok);
    EXPECT_EQ(d.result.message, "204行目の複写で描く行の数が上限の50000行を超えています。");
}

TEST(CopyReplay, AReplayedMoveAfterAnArcIsNotShortenedTheLineAfterItIs) {
    for (const char* code : {"p1", "p5"}) {
        const double side = code[1] == '1' ? 1 : -1;  // code 5 mirrors x
        const auto d = drawRows(tablesFromRows({
            {"l0", "0"},
            {"a6", "2", "", "", "10", "0"},
            {"08", "0", "", "", "0", "10"},  // the far run of the corner, and a move
            {"58", "0", "", "", "0", "10"},
            {"l5", "0"},
            {code, "0", "2", "4"},
        }));
        ASSERT_TRUE(d.result.ok);
        ASSERT_EQ(d.records.size(), 3u) << code;
        expectLine(d.records[0], 0, 0, 8 * side, 0);
        EXPECT_EQ(d.records[1].name, "ARC");
        // Pen after the arc (±10, 2), moved up 10 in full, then up 10 less the pending 2.
        expectLine(d.records[2], 10 * side, 12, 10 * side, 20);
    }
}

}  // namespace
}  // namespace pendrake
