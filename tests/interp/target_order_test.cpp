// Targets of line rows, replayed rows and arc corners are added left to right as written.
#include <gtest/gtest.h>

#include <string>

#include "dxf/dxf_writer.h"
#include "interp/interp_context.h"
#include "table_rows.h"

namespace pendrake {
namespace {

using testing::tablesFromRows;

// (0.7 + 0.1) - 0.3 and 0.7 + (0.1 - 0.3) differ in the last bit.
constexpr double kWritten = 0.49999999999999994;

TEST(TargetOrder, PenPlusDistanceMinusShorteningAsWritten) {
    ASSERT_NE(0.7 + (0.1 - 0.3), kWritten);  // the grouping this guards against
    const TemplateTables t = tablesFromRows({});
    std::string out;
    GenerationEntityWriter writer(out);
    Interpreter in(t, writer);
    struct Case { int digit; int code; double pen, dx, shortening, expectX; const char* why; };
    const Case cases[] = {
        {6, 1, 0.7, 0.1, 0.3, (0.7 + 0.1) - 0.3, "direction 6: pen + dx - shortX"},
        {9, 1, 0.7, 0.1, 0.3, (0.7 + 0.1) - 0.3, "direction 9 likewise"},
        {4, 1, -0.7, 0.1, 0.3, (-0.7 - 0.1) + 0.3, "direction 4: pen - dx + shortX"},
        {4, 5, 0.7, 0.1, 0.3, (0.7 + 0.1) - 0.3, "direction 4 mirrored by code 5 moves right"},
        {6, 3, -0.7, 0.1, 0.3, (-0.7 - 0.1) + 0.3, "direction 6 turned by code 3 moves left"},
    };
    for (const auto& c : cases) {
        in.pen.penX = c.pen;
        in.pen.penY = 0;
        in.pen.shortX = c.shortening;
        in.pen.shortY = 0;
        setShortenedTarget(in, mapMove(c.digit, c.dx, 0, c.code));
        EXPECT_EQ(in.pen.toX, c.expectX) << c.why;
    }
    in.pen.penX = 0.7;
    in.pen.shortX = 0.3;
    setShortenedTarget(in, mapMove(6, 0.1, 0, 1));
    EXPECT_EQ(in.pen.toX, kWritten);
}

TEST(TargetOrder, LineRowsReplaysAndArcCornersUseTheWrittenOrder) {
    // The same arithmetic on y: code 2 turns the row's direction 6 into 8, and an arc row's
    // corner is shortened like a line row's end.
    auto tables = [](const std::vector<std::string>& row) {
        return tablesFromRows({
            {"l0", "0"},
            row,
            {"58", "0", "", "", "0", "5"},
            {"l5", "0"},
        });
    };
    struct Case { std::vector<std::string> row; int code; const char* why; };
    const Case cases[] = {
        {{"56", "0", "", "", "0.1", "0"}, 2, "a line row replayed under code 2"},
        {{"a6", "1", "", "", "0.1", "0"}, 2, "the corner of an arc row replayed under code 2"},
    };
    for (const auto& c : cases) {
        const TemplateTables t = tables(c.row);
        std::string out;
        GenerationEntityWriter writer(out);
        Interpreter in(t, writer);
        in.pen.penY = 0.7;
        in.pen.shortY = 0.3;
        if (c.row[0][0] == 'a') {
            bridgeRow(in, 1, c.code);
        } else {
            drawPenRow(in, 1, c.code);
        }
        EXPECT_EQ(in.pen.toY, kWritten) << c.why;
        EXPECT_EQ(in.pen.toX, 0.0) << c.why;
    }
}

}  // namespace
}  // namespace pendrake
