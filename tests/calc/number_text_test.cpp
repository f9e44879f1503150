// Number texts: the numeric value rule and the short and plain forms of values.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/number_text.h"

namespace pendrake {
namespace {

// numericValue skips blanks, even between digits, and stops at the first character that cannot
// continue the number. Only an upper-case E with digits after it opens an exponent. 1E-400 reads
// as 0, and 1E400 reads as infinity.
TEST(NumericValue, ReadsLikeTheTemplateCellsExpect) {
    struct Case { const char* text; double value; const char* why; };
    const Case cases[] = {
        {"100a", 100, "stops at the first character that cannot continue"},
        {"", 0, "empty text"},
        {"abc", 0, "no leading number"},
        {" 12", 12, "leading blank skipped"},
        {"1 2", 12, "blanks inside skipped"},
        {".5", 0.5, "no zero before the point"},
        {"-.5", -0.5, "signed fraction"},
        {"+7", 7, "plus sign"},
        {"1.5E-05", 0.000015, "exponent"},
        {"1E", 1, "exponent without digits is not part of the number"},
        {"1.2.3", 1.2, "second point ends"},
        {"--5", 0, "double sign is not a number"},
        {"3e2", 3, "only upper-case E starts an exponent"},
        {"1E-400", 0, "underflow reads as 0"},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(numericValue(c.text), c.value) << c.text << ": " << c.why;
    EXPECT_TRUE(std::isinf(numericValue("1E400")));
}

// Values are rounded to 15 significant digits without a zero before the point, and use exponent
// form from 1E+15 up and below .0001. Negative zero and NaN give 0.
TEST(ShortNumberText, FifteenDigitsAndTheShortForms) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0, "0"}, {-0.0, "0"}, {0.5, ".5"}, {-0.5, "-.5"}, {100, "100"}, {12.5, "12.5"},
        {1.0 / 3.0, ".333333333333333"}, {2.0 / 3.0, ".666666666666667"},
        {1e15, "1E+15"}, {999999999999999.0, "999999999999999"},
        {3.23108914886517e-15, "3.23108914886517E-15"}, {1.5e-5, "1.5E-05"}, {0.0001, ".0001"},
        {-123.4567891, "-123.4567891"}, {1e100, "1E+100"},
    };
    for (const auto& c : cases) EXPECT_EQ(shortNumberText(c.value), c.text) << c.value;
    EXPECT_EQ(shortNumberText(std::nan("")), "0");
}

// The plain form adds the 0 before a leading point for both signs.
TEST(PlainNumberText, ZeroBeforeThePoint) {
    EXPECT_EQ(plainNumberText(0.5), "0.5");
    EXPECT_EQ(plainNumberText(-0.5), "-0.5");
    EXPECT_EQ(plainNumberText(25), "25");
}

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. wholeNumber16
// clamps 99999 to 32767, and roundCents keeps two decimals.
TEST(Rounding, HalvesToEvenAndCents) {
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(-2.6), -3);
    EXPECT_EQ(wholeNumber16("6.5"), 6);
    EXPECT_EQ(wholeNumber16("99999"), 32767);
    EXPECT_DOUBLE_EQ(roundCents(15.504), 15.5);
    EXPECT_DOUBLE_EQ(roundCents(3.14159), 3.14);
}

}  // namespace
}  // namespace pendrake
