// Number texts: the numeric value rule and the short and plain forms of values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "base/number_text.h"

namespace pendrake {
namespace {

// numericValue reads only a leading number. Blanks are skipped even between digits, and only an
// upper-case E followed by digits opens an exponent. A second point or sign ends the read.
// Out-of-range exponents do not fail: 1E-400 reads as 0, and 1E400 reads as infinity, which is
// checked after the loop.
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

// shortNumberText rounds to 15 significant digits and drops the zero before a point. It switches
// to exponent form, with at least two exponent digits, from 1E+15 up and below .0001. For example,
// 1/3 gives .333333333333333 and 1.5e-5 gives 1.5E-05. Negative zero and NaN both give 0.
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

// These cases check that the plain form puts a 0 before a leading point for either sign and leaves
// whole numbers as they are.
TEST(PlainNumberText, ZeroBeforeThePoint) {
    EXPECT_EQ(plainNumberText(0.5), "0.5");
    EXPECT_EQ(plainNumberText(-0.5), "-0.5");
    EXPECT_EQ(plainNumberText(25), "25");
}

// Exact halves go to the even neighbour in both signs, so 2.5 gives 2 and -2.5 gives -2.
// wholeNumber16 applies the same rounding to a text (6.5 gives 6) and clamps to 32767. roundCents
// keeps two decimals.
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

// Layer and colour lines take a short path for blanks and a few digits; every text gives
// what the rule says: the numeric value rounded half to even, held to 16 bits.
TEST(WholeNumber16, TheShortPathGivesTheRulesValue) {
    // rule restates the contract on its own terms: the numeric value, rounded half to even, then
    // clamped to the int16 range. The negated comparison also sends a NaN to -32768.
    auto rule = [](const std::string& text) {
        const double v = roundHalfEven(numericValue(text));
        if (!(v >= -32768.0)) return std::int16_t{-32768};
        if (v > 32767.0) return std::int16_t{32767};
        return static_cast<std::int16_t>(v);
    };
    // A fixed seed makes the 100000 texts the same on every run, so a failing text printed in
    // quotes can be reproduced.
    std::mt19937_64 rng(16);
    const std::string pieces[] = {"0", "1", "7", "9", "12", "256", "9999", "32767", "32768", "99999",
                                  " ", "-", "+", ".", ".5", "2.5", "E2", "a", "\t", "00"};
    for (int i = 0; i < 100000; ++i) {
        // Each text is up to six blanks followed by one to three pieces. This mixes signs, points,
        // exponents, tabs and letters in many orders. For example, '9999' followed by '9' makes
        // 99999, which both paths must clamp to 32767.
        std::string text(rng() % 7, ' ');
        const int parts = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < parts; ++k) text += pieces[rng() % std::size(pieces)];
        ASSERT_EQ(wholeNumber16(text), rule(text)) << "'" << text << "'";
    }
    // Every seventh value up to 99999, behind five blanks, walks plain digit texts across the
    // clamp at 32767.
    for (int n = 0; n <= 99999; n += 7) {
        const std::string text = "     " + std::to_string(n);
        ASSERT_EQ(wholeNumber16(text), rule(text)) << text;
    }
}

// The readers' fast path: a line that is nothing but a plain decimal has the value the C
// library reads from it; anything after the number, or a sixteenth digit, is left to the
// general rule, which must then give the same value as ever.
TEST(PlainDecimal, ReadsWholeDecimalTextsAsTheCLibraryDoes) {
    // Texts get an optional two blanks, an optional minus, 0 to 10 whole digits and 0 to 8
    // fraction digits. A point is sometimes added with no fraction digits, so a text like '12.' is
    // made too.
    std::mt19937_64 rng(2026);
    auto digits = [&rng](int n) {
        std::string d;
        for (int k = 0; k < n; ++k) d += static_cast<char>('0' + rng() % 10);
        return d;
    };
    for (int i = 0; i < 200000; ++i) {
        const int whole = static_cast<int>(rng() % 11), frac = static_cast<int>(rng() % 9);
        std::string text = std::string(rng() % 4 == 0 ? "  " : "") + (rng() % 3 == 0 ? "-" : "") + digits(whole);
        if (frac > 0 || rng() % 4 == 0) text += "." + digits(frac);
        double v = 0;
        // Texts with no digits, or more than 15 in all, must be refused. Above 15 digits,
        // numericValue must still equal strtod, so refusing changes no value. For example, 10
        // whole and 8 fraction digits make 18, which is refused.
        if (whole + frac == 0 || whole + frac > 15) {
            EXPECT_FALSE(plainDecimal(text, v)) << text;
            if (whole + frac > 15) {
                ASSERT_EQ(numericValue(text), std::strtod(text.c_str(), nullptr)) << text;
            }
            continue;
        }
        // Within 15 digits, plainDecimal must accept the text and give a value equal by == to both
        // strtod and numericValue, not merely close to them.
        ASSERT_TRUE(plainDecimal(text, v)) << text;
        ASSERT_EQ(v, std::strtod(text.c_str(), nullptr)) << text;
        ASSERT_EQ(v, numericValue(text)) << text;
    }
    struct Case { const char* text; const char* why; };
    // Each text here must be handed to the general rule. Only the false return is checked; v is
    // not.
    const Case refused[] = {
        {"1.5E-05", "an exponent is the general rule's"},
        {"1.5 ", "a blank after the number could continue it"},
        {"1 2", "blanks inside"},
        {"1234567890123456", "sixteen digits"},
        {"1.2.3", "a second point"},
        {"nan", "no number"},
        {"", "empty"},
        {"+", "a sign alone"},
    };
    for (const auto& c : refused) {
        double v = 0;
        EXPECT_FALSE(plainDecimal(c.text, v)) << c.text << ": " << c.why;
    }
}

}  // namespace
}  // namespace pendrake

namespace pendrake {
namespace {

// The digits of printf's 15-digit rounding, written the short way: the reference that the
// fast paths of shortNumberText must agree with.
std::string referenceShortText(double v) {
    // Zero is answered first, so that negative zero gives 0 rather than -0.
    if (v == 0) return "0";
    char buf[64];
    // %.14e writes one digit, a point and 14 more, which is 15 significant digits rounded by
    // printf. For example, 1/3 gives 3.33333333333333e-01.
    std::snprintf(buf, sizeof buf, "%.14e", v);
    std::string s(buf);
    std::string sign;
    if (s[0] == '-') sign = "-", s.erase(0, 1);
    const auto e = s.find('e');
    // Skipping the point at index 1 leaves the 15 digits in order. The exponent text starts after
    // e.
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    const int exponent = std::stoi(s.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // Exponents of 15 or more, or below -4, use the mantissa, E, a sign and at least two digits,
    // as in 1.5E-05 and 1E+100.
    if (exponent >= 15 || exponent < -4) {
        std::string m = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "");
        const int mag = std::abs(exponent);
        return sign + m + (exponent < 0 ? "E-" : "E+") + (mag < 10 ? "0" : "") + std::to_string(mag);
    }
    // For exponents 0 to 14, n digits lie before the point and any missing ones are zeros. For
    // example, 1e3 has digits '1' and n=4, which gives 1000; 12.5 has digits '125' and n=2, which
    // gives 12.5.
    if (exponent >= 0) {
        const std::size_t n = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= n) return sign + digits + std::string(n - digits.size(), '0');
        return sign + digits.substr(0, n) + "." + digits.substr(n);
    }
    // Exponents -1 to -4 give a point, then -exponent-1 zeros, then the digits. For example,
    // 0.0001 has exponent -4, so three zeros come before the 1.
    return sign + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

// Magnitudes run from about 1e-20 to 1e20, crossing both borders of the exponent form. A quarter
// of the values are rounded to three decimals, and an eighth are replaced by 1/1 to 1/97.
TEST(ShortNumberText, AgreesWithPrintfRoundingOnManyValues) {
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-20, 20);
    for (int i = 0; i < 200000; ++i) {
        double v = unit(rng) * std::pow(10.0, scale(rng));
        if (i % 4 == 0) v = std::round(v * 1000) / 1000;  // short decimals, as drawings have
        if (i % 8 == 1) v = 1.0 / (1 + i % 97);           // long repeating fractions
        ASSERT_EQ(shortNumberText(v), referenceShortText(v)) << v;
    }
}

}  // namespace
}  // namespace pendrake
