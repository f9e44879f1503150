// calcDealer: results of the expression language and the messages of its errors.
#include <gtest/gtest.h>

#include <string>

#include "calc/string_calc.h"
#include "model/message_presenter.h"
#include "support/fake_ports.h"

namespace pendrake {
namespace {

class Evaluation : public ::testing::Test {
protected:
    // The result, and the evaluator's error shown as the run shows it.
    std::string eval(const std::string& expr, std::int16_t grid = 1, std::int16_t row = 0) {
        // A new calculator for each call keeps earlier errors out. Shown messages still collect in
        // the fixture until a test clears them.
        stringCalc calc(tables);
        std::string result = calc.calcDealer(expr, grid, row);
        if (calc.lastError()) showRunMessage(messages, *calc.lastError());
        return result;
    }
    TemplateTables tables;
    testing::RecordingMessages messages;
};

struct Case {
    const char* expr;
    const char* result;
    const char* why;
};

// The cases fix the order rules. Leftmost comes first among -, / and ^. Division comes before
// multiplication, so 3*1/3 is 3*0.333333333333333, which is 0.999999999999999. A minus after ^ is
// an operator, so 2^-3 is 2^0-3, which is -2.
TEST_F(Evaluation, ArithmeticOnFifteenDigitTexts) {
    const Case cases[] = {
        {"1+2*3", "7", "product before sum"},
        {"10-2-3", "5", "leftmost subtraction first"},
        {"(1+2)*3", "9", "brackets first"},
        {"5--3", "8", "minus after minus is a sign"},
        {"2*-3", "-6", "minus after * is a sign"},
        {"3*1/3", "0.999999999999999", "division before multiplication, rounded to 15 digits"},
        {"1/3", "0.333333333333333", "zero put before the point"},
        {"1-1.5", "-0.5", "-.5 becomes -0.5"},
        {"2^-3", "-2", "minus after ^ is an operator: 2^0-3"},
        {"2^3^2", "64", "leftmost power first"},
        {"8/4/2", "1", "leftmost division first"},
        {"2(3)", "23", "a bracket after a number joins the texts"},
        {"-(2)", "-2", "a minus before a bracket stays in front of its value"},
        {"100a*2", "200", "trailing letters of a placeholder are ignored"},
        {"1.5E-05*2", "3E-05", "exponent form read, small result kept in exponent form"},
        {"1.5E-05+1", "1.000015", "a negative exponent written out in decimals"},
        {"1E+15+0", "1E+15", "large results in exponent form"},
        {"0E999", "0", "zero stays zero whatever its exponent"},
        {" 4 ", "4", "blanks are skipped"},
        {"*", "0", "empty operands count as 0"},
        {"-", "0", "a text no operator touched still gives a number"},
        {"abc", "0", "no number at all"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.expr), c.result) << c.expr << ": " << c.why;
    // No case in this table may raise a message, including those with empty operands or no number,
    // which give 0.
    EXPECT_TRUE(messages.shown.empty());
}

// 301 ones are summed. With *2-1 appended, the product binds only the last 1: 300+2-1 is still
// 301.
TEST_F(Evaluation, MoreOperatorsThanTheOldTokenList) {
    std::string expr = "1";
    for (int i = 0; i < 300; ++i) expr += "+1";
    EXPECT_EQ(eval(expr), "301");
    EXPECT_EQ(eval(expr + "*2-1"), "301") << "levels across a long list";
}

// Angles are in degrees, and each function value is rounded to 15 digits before it is used. So
// sin30 gives 0.499999999999999, and sin30*2 doubles that rounded value.
TEST_F(Evaluation, FunctionsInDegrees) {
    const Case cases[] = {
        {"sin30", "0.499999999999999", "3.14159265358979 lies below pi"},
        {"sin30*2", "0.999999999999998", "value rounded before the product"},
        {"sin180", "0", "3.2E-15 cut to 0 by the exponent rule"},
        {"atn1", "45", "arc tangent in degrees"},
        {"acs(0)", "90.0000000000001", "arc cosine with brackets"},
        {"log100", "2", "decimal logarithm"},
        {"sqr(16)+1", "5", "square root"},
        {"cos(sin(30))", "0.999961923064171", "nested calls, inner value rounded"},
        {"2sin30", "2.5", "a function value joins the number before it"},
        {"sin(10+20)", "0.499999999999999", "arithmetic inside the argument"},
        {"sin(2*cos60)", "0.0174524064372835", "a call without brackets inside brackets"},
        {"sin-30", "-0.499999999999999", "a sign directly after the name"},
        {"sin.001", "1.74532925E-05", "the exponent rule keeps 15 characters of a small value"},
        {"sqr(sqr(16))", "2", "same function nested"},
        {"cos(0)+cos0", "2", "with and without brackets"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(c.expr), c.result) << c.expr << ": " << c.why;
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Evaluation, EmptyExpressionGivesNothingAndNoMessage) {
    EXPECT_EQ(eval(""), "");
    EXPECT_TRUE(messages.shown.empty());
}

// Each error gives an empty result and one OK message titled 計算できません。. Its text is the wording
// followed by the table and the one-based row, so row 3 of grid 1 reads メインの表の 4行目. The wording
// varies with where the error arises, as the nested tan and top-level sqr cases show.
TEST_F(Evaluation, ErrorsShowOneMessageAndGiveAnEmptyResult) {
    const Case cases[] = {
        {"(2", "()の使い方を調べてみてください", "more ( than )"},
        {"()", "()の使い方を調べてみてください", "empty brackets"},
        {")(", "()の使い方を調べてみてください", "starts with )"},
        {"(1)(2)", "()の使い方を調べてみてください", "( directly after )"},
        {"(sin2(3))", "()の使い方を調べてみてください", "argument took the ( of its ) with it"},
        {"1/0", "0で割っているものがあります・・", "division by zero"},
        {"(1/0)+2", "0で割っているものがあります・・", "inside brackets, evaluation ends"},
        {"sin(1/0)", "0で割っているものがあります・・", "inside a function argument"},
        {"tan90", "Tanの引数が90度になります", "tan without brackets"},
        {"tan(90)", "Tanの引数が90度になります", "tan with brackets"},
        {"tan(45+45)", "Tanの引数が90度になります", "argument computed first"},
        {"sin(tan90)", "Tanの引数が90どになります", "tan without brackets inside an argument"},
        {"asn1", "アークサインの引数を調べてみてください", "arc sine of 1"},
        {"acs(2)", "アークコサインの引数を調べてみてください", "arc cosine beyond 1"},
        {"sqr-4", "平方根内がマイナスになります", "square root without brackets"},
        {"sqr(0-4)", "平方根内がマイナスになります。", "with brackets at the top level"},
        {"sqr(sqr(0-4))", "平方根内がマイナスになります", "with brackets inside an argument"},
        {"log0", "対数の引数を調べてみてください", "logarithm of zero"},
        {"log(0-10)", "対数の引数を調べてみてください", "logarithm of a negative number"},
        {"(0-8)^.5", "計算結果が数値になりません", "negative base, fractional exponent"},
        {"10^400", "計算結果が数値になりません", "beyond the range of a double"},
        {"1E300*1E300", "計算結果が数値になりません", "product beyond the range"},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        EXPECT_EQ(eval(c.expr, 1, 3), "") << c.expr << ": " << c.why;
        ASSERT_EQ(messages.shown.size(), 1u) << c.expr << ": " << c.why;
        EXPECT_EQ(messages.shown[0].text, std::string(c.result) + "メインの表の 4行目") << c.expr << ": " << c.why;
        EXPECT_EQ(messages.shown[0].title, "計算できません。");
        EXPECT_EQ(messages.shown[0].buttons, port::Buttons::Ok);
    }
}

// Only a non-empty result and no message are required here.
TEST_F(Evaluation, TanOfNinetyInsideBracketsOfAnArgumentIsNotChecked) {
    EXPECT_FALSE(eval("sin(tan(90))").empty());
    EXPECT_TRUE(messages.shown.empty());
}

// Rows are shown one-based, so 32767 is shown as 32768. Grid 2 names no table, which leaves only の
// before the row.
TEST_F(Evaluation, MessageNamesTheTableAndRow) {
    struct RowCase {
        std::int16_t grid, row;
        const char* text;
    };
    const RowCase cases[] = {
        {1, 3, "0で割っているものがあります・・メインの表の 4行目"},
        {3, 0, "0で割っているものがあります・・置換の表の 1行目"},
        {3, 49, "0で割っているものがあります・・置換の表の 50行目"},
        {2, 0, "0で割っているものがあります・・の 1行目"},
        {1, 32767, "0で割っているものがあります・・メインの表の 32768行目"},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        EXPECT_EQ(eval("1/0", c.grid, c.row), "");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.text);
    }
}

// On one calculator, a successful evaluation must clear the error kept from the failure before it.
TEST_F(Evaluation, AnErrorDoesNotCarryOverToTheNextExpression) {
    stringCalc calc(tables);
    EXPECT_EQ(calc.calcDealer("1/0", 1, 0), "");
    EXPECT_TRUE(calc.lastError().has_value());
    EXPECT_EQ(calc.calcDealer("1+1", 1, 1), "2");
    EXPECT_FALSE(calc.lastError().has_value());
}

}  // namespace
}  // namespace pendrake
