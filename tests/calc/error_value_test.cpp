// The evaluator's errors as values: kind, table and row, read without any message port.
#include <gtest/gtest.h>

#include <string>

#include "base/number_text.h"
#include "calc/string_calc.h"
#include "model/message_catalogue.h"
#include "model/run_message.h"

namespace pendrake {
namespace {

// One stringCalc runs every failing expression. Each must give an empty result, and lastError must
// keep the kind, the row unchanged and the table the grid maps to: grid 1 is main, grid 3 is
// replacement and grid 2 is none.
TEST(ErrorValue, CalcDealerKeepsKindTableAndRow) {
    struct Case {
        const char* expr;
        std::int16_t grid, row;
        RunMessageKind kind;
        MessageTable table;
        const char* why;
    };
    const Case cases[] = {
        {"1/0", 1, 3, RunMessageKind::divideByZero, MessageTable::main, "main table, row kept from 0"},
        {"(2", 3, 0, RunMessageKind::brackets, MessageTable::replacement, "the bracket check before anything else"},
        {"sqr(0-4)", 2, 7, RunMessageKind::sqrtNegativeBracket, MessageTable::none, "a grid that names no table"},
        {"sin(tan90)", 1, 299, RunMessageKind::tan90Nested, MessageTable::main, "the wording of nested arguments"},
        {"10^400", 3, 49, RunMessageKind::notANumber, MessageTable::replacement, "our own: beyond a double"},
    };
    const TemplateTables tables;
    stringCalc calc(tables);
    for (const auto& c : cases) {
        EXPECT_EQ(calc.calcDealer(c.expr, c.grid, c.row), "") << c.why;
        ASSERT_TRUE(calc.lastError().has_value()) << c.why;
        EXPECT_EQ(calc.lastError()->kind, c.kind) << c.why;
        EXPECT_EQ(calc.lastError()->table, c.table) << c.why;
        EXPECT_EQ(calc.lastError()->row, c.row) << c.why;
        EXPECT_EQ(messageTitle(*calc.lastError()), "計算できません。") << c.why;
    }
    // The same calculator still holds the last case's error here, so an empty expression must also
    // clear it.
    EXPECT_EQ(calc.calcDealer("", 1, 0), "");
    EXPECT_FALSE(calc.lastError().has_value()) << "an empty expression is no error";
}

}  // namespace
}  // namespace pendrake
