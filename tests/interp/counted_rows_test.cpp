// Option cells naming a replacement row: radii of arcs and circles, counted and turned replays.
#include <gtest/gtest.h>

#include <cmath>

#include "interp/counted_rows.h"
#include "table_rows.h"

namespace pendrake {
namespace {

using testing::drawRows;
using testing::Record;
using testing::tablesFromRows;

// Writes a result text into the replacement table at row xRow counted from 1, so setResult(t, 2,
// "4") fills index 1, which is the row that an "=2", "*2" or "@2" cell reads back.
void setResult(TemplateTables& t, int xRow, const std::string& value) {
    t.tikanTable[static_cast<std::size_t>(xRow - 1)][resultText] = value;
}

// Keeps the records of one entity name in drawing order, so a test can take the k-th CIRCLE
// whatever LINE or POINT records fall between.
std::vector<Record> named(const std::vector<Record>& records, const std::string& name) {
    std::vector<Record> out;
    for (const auto& r : records)
        if (r.name == name) out.push_back(r);
    return out;
}

// The first character picks the form: "=" radius, "*" repeat, "@" turned repeat, anything else
// plain. referencedRow gives a 0-based index only when digits name a row from 1 to 50, so "=50"
// gives 49 while "=51", "=0", "=x1", "=" and "@-1" give none.
TEST(OptionForms, ReadOnlyTheirOwnPrefixAndRowsOneToFifty) {
    struct Case {
        const char* cell;
        OptionForm form;
        int row;  // from 0; -1 none
    };
    const Case cases[] = {
        {"7", OptionForm::plain, -1},     {"00", OptionForm::plain, -1},    {"0", OptionForm::plain, -1},
        {"=1", OptionForm::radiusRef, 0}, {"=50", OptionForm::radiusRef, 49}, {"=51", OptionForm::radiusRef, -1},
        {"=0", OptionForm::radiusRef, -1}, {"=x1", OptionForm::radiusRef, -1}, {"=", OptionForm::radiusRef, -1},
        {"*3", OptionForm::repeat, 2},    {"@12", OptionForm::turnRepeat, 11}, {"@-1", OptionForm::turnRepeat, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(optionForm(c.cell), c.form) << c.cell;
        const auto ref = referencedRow(c.cell);
        // An empty result is folded into -1, so one expected column covers both outcomes.
        EXPECT_EQ(ref ? *ref : -1, c.row) << c.cell;
    }
}

// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), and 0.4 gives 0. Negatives, NaN and
// infinity count 0. 1e300 is held at the cap of 100, and 99.6 rounds up to exactly the cap.
TEST(OptionForms, CountsRoundHalvesToEvenAndStayWithinTheCap) {
    struct Case {
        double value;
        long long count;
    };
    const Case cases[] = {{3, 3}, {2.5, 2}, {3.5, 4}, {0.4, 0}, {-2, 0}, {NAN, 0}, {INFINITY, 0}, {1e300, 100}, {99.6, 100}};
    for (const auto& c : cases) EXPECT_EQ(replayCount(c.value, 100), c.count) << c.value;
}

// In an "a" or "c" row the "=" cell replaces the cell's own radius with a replacement row's
// result, and the radius shows up in group " 40".
TEST(RadiusReference, ArcAndCircleTakeTheNamedReplacementRow) {
    // An arc corner of radius x2 = 4 and a circle of radius x3 = 2.5.
    auto t = tablesFromRows({
        {"a6", "=2", "", "", "10", "0"},
        {"58", "0", "", "", "0", "10"},
        {"c6", "=3", "", "", "20", "0"},
    });
    // Only rows 2 and 3 are referenced, so row 1 is left as it is.
    setResult(t, 2, "4");
    setResult(t, 3, "2.5");
    const auto d = drawRows(t);
    ASSERT_TRUE(d.result.ok) << d.result.message;
    const auto arcs = named(d.records, "ARC");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_DOUBLE_EQ(arcs[0].number(" 40"), 4);
    const auto circles = named(d.records, "CIRCLE");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_DOUBLE_EQ(circles[0].number(" 40"), 2.5);
}

// None of these cells names a row from 1 to 50, so each is refused with the replacement-row
// message checked below.
TEST(RadiusReference, ARowNumberOutsideTheTableRefusesTheDrawing) {
    for (const char* cell : {"=0", "=51", "=a"}) {
        const auto d = drawRows(tablesFromRows({{"c6", cell, "", "", "20", "0"}}));
        EXPECT_FALSE(d.result.ok) << cell;
        EXPECT_NE(d.result.message.find("置換式の行"), std::string::npos) << cell;
    }
}

// The l0 and l5 rows switch row 2 off on the table's own pass, so every circle comes from the p1
// row replaying rows 2 to 2, x1 times. The "-4" case gives 0 replays and the "2.5" case gives 2,
// by the rounding above.
TEST(CountedReplay, StarReplaysTheRangeOneAfterTheOther) {
    // Three holes 10 apart: circle at the moved pen, replayed x1 times.
    struct Case {
        const char* count;
        std::size_t circles;
    };
    const Case cases[] = {{"3", 3}, {"1", 1}, {"0", 0}, {"-4", 0}, {"2.5", 2}};
    for (const auto& c : cases) {
        auto t = tablesFromRows({
            {"l0", "0"},
            {"c6", "1", "", "", "10", "0"},
            {"l5", "0"},
            {"p1", "*1", "2", "2"},
        });
        setResult(t, 1, c.count);
        const auto d = drawRows(t);
        ASSERT_TRUE(d.result.ok) << d.result.message;
        const auto circles = named(d.records, "CIRCLE");
        ASSERT_EQ(circles.size(), c.circles) << c.count;
        // Each replay starts where the last one left the pen, and the c6 row moves it 10 to the
        // right, so three replays centre at 10, 20 and 30.
        for (std::size_t k = 0; k < circles.size(); ++k) EXPECT_DOUBLE_EQ(circles[k].number(" 10"), 10.0 * (k + 1));
        // The "*1" cell stands where the point switch would be, so no POINT is written; a "00"
        // switch would write one.
        EXPECT_TRUE(named(d.records, "POINT").empty()) << "a counted replay writes no point of its own";
    }
}

// Two replays under copy code 2 centre at (0, 10) and (0, 20), because the row's rightward move is
// turned upwards.
TEST(CountedReplay, KeepsTheCopyCodeOfTheRowAndOfAnEnclosingReplay) {
    // p2 turns the run right by 90 degrees anticlockwise: upwards.
    auto t = tablesFromRows({
        {"l0", "0"},
        {"c6", "1", "", "", "10", "0"},
        {"l5", "0"},
        {"p2", "*1", "2", "2"},
    });
    setResult(t, 1, "2");
    const auto d = drawRows(t);
    const auto circles = named(d.records, "CIRCLE");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_NEAR(circles[1].number(" 10"), 0, 1e-9);
    EXPECT_DOUBLE_EQ(circles[1].number(" 20"), 20);

    // A grid: rows of two columns, each row replayed three times up the sheet.
    auto g = tablesFromRows({
        {"l0", "0"},
        {"c6", "1", "", "", "10", "0"},  // 2 one hole
        {"p1", "*1", "2", "2"},          // 3 a row of x1 holes
        {"04", "0", "", "", "20", "0"},  // 4 back to the start of the row
        {"08", "0", "", "", "0", "5"},   // 5 up to the next row
        {"l5", "0"},
        {"p1", "*2", "3", "5"},          // 7 x2 rows
    });
    setResult(g, 1, "2");
    setResult(g, 2, "3");
    // With x2 = 3 runs of rows 3 to 5, each replaying row 2 twice, holes fall at x 10 and 20. Row
    // 4 then goes back 20 and row 5 climbs 5, so the rows sit at y 0, 5 and 10, and the sixth hole
    // is at (20, 10).
    const auto grid = named(drawRows(g).records, "CIRCLE");
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_DOUBLE_EQ(grid[5].number(" 10"), 20);
    EXPECT_DOUBLE_EQ(grid[5].number(" 20"), 10);
}

// Row 2 writes a point, row 3 draws a circle of radius x2 = 7 centred 50 to the right, and row 4
// brings the pen back. Each replay k is therefore checked at angle k times a full turn divided by
// n from the start.
TEST(CountedReplay, AtTurnsEachReplayByAnEqualShareOfAFullTurn) {
    // Holes on a circle of radius 50 about the start: x1 of them, the first to the right.
    for (int n : {1, 3, 4, 12}) {
        auto t = tablesFromRows({
            {"l0", "0"},
            {"p9", "00", "1", "1"},
            {"c6", "=2", "", "", "50", "0"},
            {"04", "0", "", "", "50", "0"},
            {"l5", "0"},
            {"p1", "@1", "2", "4"},
        });
        setResult(t, 1, std::to_string(n));
        setResult(t, 2, "7");
        const auto d = drawRows(t);
        ASSERT_TRUE(d.result.ok) << d.result.message;
        const auto circles = named(d.records, "CIRCLE");
        ASSERT_EQ(circles.size(), static_cast<std::size_t>(n));
        EXPECT_EQ(named(d.records, "POINT").size(), static_cast<std::size_t>(n)) << "the range's own point rows";
        for (int k = 0; k < n; ++k) {
            // For n = 4 and k = 1, a is pi/2, so the hole is expected at about (0, 50).
            const double a = k * 2 * 3.14159265358979 / n;
            EXPECT_NEAR(circles[k].number(" 10"), 50 * std::cos(a), 1e-4) << n << " " << k;  // the file keeps four decimals
            EXPECT_NEAR(circles[k].number(" 20"), 50 * std::sin(a), 1e-4) << n << " " << k;  // the file keeps four decimals
            EXPECT_DOUBLE_EQ(circles[k].number(" 40"), 7);
        }
        // The first replay is not turned at all: it draws exactly what the rows say.
        EXPECT_EQ(circles[0].number(" 10"), 50);
        EXPECT_EQ(circles[0].number(" 20"), 0);
    }
}

// An arc row inside a range that "@" replays refuses the whole drawing, not only the replayed
// part.
TEST(CountedReplay, AtRefusesArcRowsAndMissingRows) {
    auto t = tablesFromRows({
        {"l0", "0"},
        {"a6", "2", "", "", "10", "0"},
        {"58", "0", "", "", "0", "10"},
        {"l5", "0"},
        {"p1", "@1", "2", "3"},
    });
    setResult(t, 1, "3");
    auto d = drawRows(t);
    EXPECT_FALSE(d.result.ok);
    EXPECT_NE(d.result.message.find("回して繰り返す"), std::string::npos);
    EXPECT_TRUE(d.records.empty()) << "a refused drawing writes nothing";

    // "*60" names a replacement row outside 1 to 50, so the replay count cannot be read.
    d = drawRows(tablesFromRows({{"56", "0", "", "", "10", "0"}, {"p1", "*60", "1", "1"}}));
    EXPECT_FALSE(d.result.ok);
    EXPECT_NE(d.result.message.find("複写の回数"), std::string::npos);
}

// A count of 1E+300 is not drawn up to some cap. The run stops with the limit message instead.
TEST(CountedReplay, AHugeCountEndsAtTheReplayBudget) {
    auto t = tablesFromRows({{"l0", "0"}, {"56", "0", "", "", "1", "0"}, {"l5", "0"}, {"p1", "*1", "2", "2"}});
    setResult(t, 1, "1E+300");
    const auto d = drawRows(t);
    EXPECT_FALSE(d.result.ok);
    EXPECT_NE(d.result.message.find("上限"), std::string::npos);
}

}  // namespace
}  // namespace pendrake
