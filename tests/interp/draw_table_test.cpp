// The main loop: moves, lines, circles, colours, switched-off blocks and copy points.
#include <gtest/gtest.h>

#include "dxf/dxf_writer.h"
#include "table_rows.h"

namespace pendrake {
namespace {

using testing::drawRows;
using testing::Record;
using testing::tablesFromRows;

// A copy row with no code: writes a POINT where the pen is and replays nothing.
const std::vector<std::string> kPenMark = {"p9", "00"};

// A failing ASSERT returns only from this helper, which skips the coordinate checks while the test
// goes on.
void expectPoint(const Record& r, double x, double y) {
    ASSERT_EQ(r.name, "POINT");
    EXPECT_DOUBLE_EQ(r.number(" 10"), x);
    EXPECT_DOUBLE_EQ(r.number(" 20"), y);
}

// Groups 10 and 20 hold the start of the line, and groups 11 and 21 hold its end.
void expectLine(const Record& r, double x1, double y1, double x2, double y2) {
    ASSERT_EQ(r.name, "LINE");
    EXPECT_DOUBLE_EQ(r.number(" 10"), x1);
    EXPECT_DOUBLE_EQ(r.number(" 20"), y1);
    EXPECT_DOUBLE_EQ(r.number(" 11"), x2);
    EXPECT_DOUBLE_EQ(r.number(" 21"), y2);
}

// An all-"0" table writes no text at all. The pen mark alone then shows that the pen starts at (0,
// 0).
TEST(DrawTable, DefaultRowsDrawNothing) {
    auto d = drawRows(tablesFromRows({}));
    EXPECT_TRUE(d.result.ok);
    EXPECT_TRUE(d.text.empty());
    d = drawRows(tablesFromRows({kPenMark}));
    ASSERT_EQ(d.records.size(), 1u);
    expectPoint(d.records[0], 0, 0);
}

// The second character is a keypad direction applied to the row's x and y distances. For example,
// "03" with 10 and 3 lands at (10, -3), and "02" and "08" drop the x distance. Any digit that is
// no direction, or a missing character, acts as 4.
TEST(DrawTable, MoveRowsFollowTheKeypad) {
    struct Case { const char* code; double x, y; const char* why; };
    const Case cases[] = {
        {"01", -10, -3, "down-left"}, {"02", 0, -3, "down, x distance ignored"}, {"03", 10, -3, "down-right"},
        {"04", -10, 0, "left, y distance ignored"}, {"06", 10, 0, "right"}, {"07", -10, 3, "up-left"},
        {"08", 0, 3, "up"}, {"09", 10, 3, "up-right"}, {"0", -10, 0, "no digit acts as 4"},
        {"0x", -10, 0, "other character acts as 4"}, {"05", -10, 0, "5 acts as 4"}, {"00", -10, 0, "0 acts as 4"},
    };
    for (const auto& c : cases) {
        // The only record is the pen mark's POINT, so a move row writes nothing itself.
        const auto d = drawRows(tablesFromRows({{c.code, "0", "", "", "10", "3"}, kPenMark}));
        ASSERT_EQ(d.records.size(), 1u) << c.why;
        expectPoint(d.records[0], c.x, c.y);
    }
    // A negative distance moves the other way.
    const auto d = drawRows(tablesFromRows({{"06", "0", "", "", "-4", "0"}, kPenMark}));
    expectPoint(d.records[0], -4, 0);
}

// Each line starts at the pen and leaves the pen at the line's end. The zero-length "58" row
// writes no record, so three records remain.
TEST(DrawTable, LinesRunFromThePenAndLeaveItAtTheirEnd) {
    const auto d = drawRows(tablesFromRows({
        {"56", "0", "", "", "10", "0"},
        {"59", "0", "", "", "5", "5"},
        {"58", "0", "", "", "0", "0"},  // length 0: nothing
        kPenMark,
    }));
    ASSERT_EQ(d.records.size(), 3u);
    expectLine(d.records[0], 0, 0, 10, 0);
    expectLine(d.records[1], 10, 0, 15, 5);
    expectPoint(d.records[2], 15, 5);
}

// The first line leaves the pen at (0, 10), so the circles centre at (10, 10) and then (20, 10).
// The c rows' column 1 holds radii, so colour 3 from the first row carries through all four
// records.
TEST(DrawTable, CirclesAreCentredOnTheTargetAndKeepTheColour) {
    const auto d = drawRows(tablesFromRows({
        {"58", "3", "", "", "0", "10"},
        {"c6", "5", "", "", "10", "0"},
        {"c6", "2.5", "", "", "10", "0"},
        kPenMark,
    }));
    ASSERT_EQ(d.records.size(), 4u);
    EXPECT_EQ(d.records[1].name, "CIRCLE");
    EXPECT_DOUBLE_EQ(d.records[1].number(" 10"), 10);
    EXPECT_DOUBLE_EQ(d.records[1].number(" 40"), 5);
    EXPECT_DOUBLE_EQ(d.records[2].number(" 10"), 20);
    EXPECT_DOUBLE_EQ(d.records[2].number(" 40"), 2.5);
    for (const auto& r : d.records) EXPECT_EQ(r.colour, "     3") << r.name;  // radii are no colours
    expectPoint(d.records[3], 20, 10);  // the pen sits at the last centre
}

// A colour cell of "0" keeps the current colour, and any other value sets it. This holds even when
// the row is a move, a marker, an unknown kind or a switched-off row.
TEST(DrawTable, ColourRuleHoldsUntilAnotherRowSetsIt) {
    const auto d = drawRows(tablesFromRows({
        {"56", "0", "", "", "1", "0"},   // colour 1 from the start
        {"56", "3", "", "", "1", "0"},   // itself in colour 3
        {"56", "0", "", "", "1", "0"},   // "0" keeps 3
        {"0", "5", "", "", "0", "0"},    // a move sets the colour too
        {"56", "0", "", "", "1", "0"},
        {"l0", "4", "", "", "0", "0"},   // the marker row's own colour counts
        {"56", "6", "", "", "1", "0"},   // switched off, but its colour counts
        {"l5", "0", "", "", "0", "0"},
        {"x6", "12", "", "", "1", "0"},  // an unknown kind draws nothing, sets the colour
        {"56", "0", "", "", "1", "0"},
    }));
    // Lines come only from rows 1, 2, 3, 5 and 10. Row 4 moves by 0 and row 7 is switched off, so
    // the last line runs from 4 to 5.
    ASSERT_EQ(d.records.size(), 5u);
    const char* expected[] = {"     1", "     3", "     3", "     5", "     12"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(d.records[i].colour, expected[i]) << i;
    expectLine(d.records[4], 4, 0, 5, 0);  // the switched-off row did not move the pen
}

// An l0 row with no l5 after it switches off every later row. "l9" is no marker, so only the first
// line is written.
TEST(DrawTable, OffWithoutOnSwitchesOffTheRest) {
    const auto d = drawRows(tablesFromRows({
        {"56", "0", "", "", "1", "0"},
        {"l0", "0"},
        {"56", "0", "", "", "1", "0"},
        {"l9", "0"},  // not a marker
        {"56", "0", "", "", "1", "0"},
    }));
    EXPECT_EQ(d.records.size(), 1u);
}

// The copy row replays row 2 (a line from 0 to 10). Its switch cell decides the rest: exactly "0"
// replays without a point, texts such as "00", "", "0.0" or "abc" write a point and replay, and
// "2" and "-1" do neither.
TEST(DrawTable, PointSwitchOfCopyRows) {
    struct Case { const char* sw; bool point; bool replay; };
    const Case cases[] = {
        {"0", false, true}, {"00", true, true}, {"000", true, true}, {"0.0", true, true},
        {"", true, true},   {"abc", true, true}, {"2", false, false}, {"-1", false, false},
    };
    for (const auto& c : cases) {
        const auto d = drawRows(tablesFromRows({
            {"l0", "0"},
            {"56", "0", "", "", "10", "0"},
            {"l5", "0"},
            {"p1", c.sw, "2", "2"},
        }));
        // A case with both a point and a replay expects two records, with the POINT first.
        std::size_t expected = (c.point ? 1 : 0) + (c.replay ? 1 : 0);
        ASSERT_EQ(d.records.size(), expected) << "switch \"" << c.sw << "\"";
        if (c.point) expectPoint(d.records[0], 0, 0);
        if (c.replay) expectLine(d.records.back(), 0, 0, 10, 0);
    }
}

// Every refused case writes no text, and its message names the row where the value fails. In the
// first case the two moves overflow x without a message, and only row 4's line is refused. 1E+13
// and a radius of 1.000001E+12 pass as doubles but lie beyond the reader's bound.
TEST(DrawTable, ValuesBeyondDoublesRefuseTheDrawing) {
    struct Case { std::vector<std::vector<std::string>> rows; const char* message; };
    const Case cases[] = {
        {{{"56", "0", "", "", "1", "0"}, {"06", "0", "", "", "1E+308"}, {"06", "0", "", "", "1E+308"},
          {"56", "0", "", "", "1", "0"}},
         "4行目の座標が大きすぎるため、図を描けません。"},
        {{{"56", "0", "", "", "1E+400", "0"}}, "1行目の座標が大きすぎるため、図を描けません。"},
        {{{"c6", "1E+400", "", "", "1", "0"}}, "1行目の座標が大きすぎるため、図を描けません。"},
        // Beyond what the reader keeps: the drawing would read back without the element.
        {{{"56", "0", "", "", "1E+13", "0"}}, "1行目の座標が大きすぎるため、図を描けません。"},
        {{{"c6", "1.000001E+12", "", "", "1", "0"}}, "1行目の座標が大きすぎるため、図を描けません。"},
        {{{"56", "0", "", "", "1", "0"}, {"c6", "-5", "", "", "1", "0"}}, "2行目の円の半径が負の数のため、図を描けません。"},
        {{{"a6", "2", "", "", "1E+300", "0"}, {"58", "0", "", "", "0", "1E+300"}}, "1行目の座標が大きすぎるため、図を描けません。"},
    };
    for (const auto& c : cases) {
        auto t = tablesFromRows({});
        // setRow is used because each case's rows are a vector rather than an initializer list.
        for (std::size_t i = 0; i < c.rows.size(); ++i) testing::setRow(t, int(i), c.rows[i]);
        const auto d = drawRows(t);
        EXPECT_FALSE(d.result.ok);
        EXPECT_EQ(d.result.message, c.message);
        EXPECT_TRUE(d.text.empty()) << "a refused drawing leaves nothing";
    }
    // Large distances up to the reader's bound are written out in full.
    const auto d = drawRows(tablesFromRows({{"56", "0", "", "", "1E+12", "0"}}));
    ASSERT_TRUE(d.result.ok);
    EXPECT_EQ(d.records[0].value(" 11"), "1000000000000.000000");
}

// The a2 row's line stops at (15, 1), one radius short of the corner (15, 0), and an arc centred
// at (14, 1) from -90 to 0 degrees rounds the corner. The next row's line starts after the arc at
// (14, 0), but its end counts from the corner: 15 - 10 = 5.
TEST(DrawTable, GoldenTextOfASmallDrawing) {
    const auto tables = tablesFromRows({
        {"06", "0", "", "", "5", "0"},
        {"58", "3", "", "", "0", "10"},
        {"c6", "2.5", "", "", "10", "0"},
        {"p9", "00"},
        {"a2", "1", "", "", "0", "10"},
        {"54", "7", "", "", "10", "0"},
    });
    std::string body;
    GenerationEntityWriter writer(body);
    const DrawResult drawn = drawTable(tables, writer);
    ASSERT_TRUE(drawn.ok);
    const std::string file = dxfHeaderText() + body + dxfFooterText();
    const std::string expectedBody =
        "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     3\r\n"
        " 10\r\n5.000000\r\n 20\r\n0.000000\r\n 11\r\n5.000000\r\n 21\r\n10.000000\r\n  0\r\n"
        "CIRCLE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     3\r\n"
        " 10\r\n15.000000\r\n 20\r\n10.000000\r\n 40\r\n2.500000\r\n  0\r\n"
        "POINT\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     3\r\n"
        " 10\r\n15.000000\r\n 20\r\n10.000000\r\n  0\r\n"
        "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     3\r\n"
        " 10\r\n15.000000\r\n 20\r\n10.000000\r\n 11\r\n15.000000\r\n 21\r\n1.000000\r\n  0\r\n"
        "ARC\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     3\r\n"
        " 10\r\n14.000000\r\n 20\r\n1.000000\r\n 40\r\n1.000000\r\n 50\r\n-90.000000\r\n 51\r\n0.000000\r\n  0\r\n"
        "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     7\r\n"
        " 10\r\n14.000000\r\n 20\r\n0.000000\r\n 11\r\n5.000000\r\n 21\r\n0.000000\r\n  0\r\n";
    EXPECT_EQ(body, expectedBody);
    // The last record's "  0" is answered by the footer's ENDSEC.
    EXPECT_EQ(file, dxfHeaderText() + expectedBody + "ENDSEC\r\n  0\r\nEOF\r\n");
    const std::string opening = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n";
    EXPECT_EQ(dxfHeaderText().substr(dxfHeaderText().size() - opening.size()), opening);
    // This drawing raises no geometry message.
    EXPECT_TRUE(drawn.geometryMessages.empty());
}

}  // namespace
}  // namespace pendrake
