// The DXF form: number format, fixed header and footer, and the records of a generation run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "dxf/dxf_writer.h"

namespace pendrake {
namespace {

// Splits text at each CR LF and drops the terminators, so empty text gives no lines; a trailing
// piece with no CR LF is reported as a test failure and discarded, which makes every checked
// output end in CR LF, its last line included.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line does not end in CR LF";
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        // Steps past both bytes of the CR LF so the next search starts on the following line.
        pos = end + 2;
    }
    return lines;
}

// The cases cover padding, a zero put before a bare point, the cut of long texts to ten characters
// and four decimals, exponent forms and unparseable text; for example ".333333333333333" is over
// ten characters, its first ten ".333333333" round to 0.3333, and padding gives "0.333300".
TEST(FormatDxfNumber, SixDecimalsByEveryRoute) {
    struct Case { const char* text; const char* out; const char* why; };
    const Case cases[] = {
        {"0", "0.000000", "whole number gets six zeros"},
        {"12.5", "12.500000", "short fraction padded"},
        {"-.5", "-0.500000", "zero put before the point of a negative"},
        {".5", "0.500000", "zero put before the point"},
        {"100", "100.000000", "no point"},
        {"123456", "123456.000000", "six integer digits"},
        {".333333333333333", "0.333300", "longer than ten: four decimals from the first ten characters"},
        {".666666666666667", "0.666700", "rounded up at the fourth decimal"},
        {"123.4567891", "123.456800", "eleven characters"},
        {"-123.4567891", "-123.456800", "negative, eleven characters and the sign"},
        {"12.3456789", "12.345679", "ten characters, seven decimals: rounded to six"},
        {"-.1234567", "-0.123457", "negative with seven decimals"},
        {"1.0000001", "1", "the rounded value's text is cut to what it has"},
        {"1.123456", "1.123456", "exactly six decimals kept"},
        {"1.22460635382238E-16", "0.000000", "exponent form: fixed six decimals"},
        {"1.5E-05", "0.000015", "small value keeps its sixth decimal"},
        {"-1.5E-05", "-0.000015", "small negative value"},
        {"-4E-07", "0.000000", "rounds to zero without a minus sign"},
        {"1E+15", "1000000000000000.000000", "large value in exponent form"},
        {"100a", "100.000000", "numeric value rule"},
        {"", "0.000000", "empty text"},
        {"1234567890.5", "1234567890.000000", "ten integer digits: the fraction is cut with the tenth character"},
        {"12345678901.5", "12345678901.500000", "all integer digits kept from 10^10 on"},
        {"-1234567890.25", "-1234567890.250000", "negative with ten integer digits keeps them"},
        {"12345678901234", "12345678901234.000000", "fourteen integer digits"},
    };
    // A failure prints the input text and the reason, so one broken case does not hide the others.
    for (const auto& c : cases) EXPECT_EQ(formatDxfNumber(std::string(c.text)), c.out) << c.text << ": " << c.why;
}

// The double overload matches the text cases for the same value: 1/3 gives the same "0.333300" as
// the long text of thirds, NaN gives zero.
TEST(FormatDxfNumber, ValuesGoThroughTheirShortText) {
    EXPECT_EQ(formatDxfNumber(1.0 / 3.0), "0.333300");
    EXPECT_EQ(formatDxfNumber(1.22460635382238E-16), "0.000000");
    EXPECT_EQ(formatDxfNumber(-90.00000000000001), "-90.000000");
    EXPECT_EQ(formatDxfNumber(8.58579), "8.585790");
    EXPECT_EQ(formatDxfNumber(std::numeric_limits<double>::quiet_NaN()), "0.000000");
    // Never "inf": the largest finite value is written out.
    const std::string big = formatDxfNumber(std::numeric_limits<double>::infinity());
    // Only the absence of "inf" and the six trailing decimals are fixed here; the integer digits
    // of the largest value are not checked.
    EXPECT_EQ(big.find("inf"), std::string::npos);
    EXPECT_EQ(big.substr(big.size() - 7), ".000000");
}

// The number format step by step, written as plainly as possible, to hold the faster
// writer to the same results.
std::string referenceFormat(const std::string& text) {
    // Parses the text with the library's numeric rule, then takes its short text, so a text input
    // and its double reach the same form.
    const double v = numericValue(text);
    std::string t = shortNumberText(v);
    // A text with an exponent skips the character rules: the value is rounded half up to six
    // decimals and printed fixed; adding 0.0 turns a negative zero into positive zero, so "-4E-07"
    // prints "0.000000" with no sign.
    if (t.find('E') != std::string::npos) {
        // The largest finite double printed with "%.6f" needs over three hundred characters, so
        // the buffer is sized well past that.
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.6f", std::floor(v * 1000000 + 0.5) / 1000000 + 0.0);
        return buf;
    }
    // A text over ten characters keeps only its first ten, rounded to four decimals: "123.4567891"
    // becomes "123.456789", then 123.4568, and later padding gives "123.456800".
    if (t.size() > 10) t = plainNumberText(std::floor(numericValue(t.substr(0, 10)) * 10000 + 0.5) / 10000);
    // Puts a zero before a bare point, so ".5" becomes "0.5"; the next step does the same after a
    // minus sign.
    if (t[0] == '.') t = "0" + t;
    if (t.rfind("-.", 0) == 0) t = "-0" + t.substr(1);
    // p is the index just after the point, or 0 with no point; n is the count of decimals after
    // it.
    const std::size_t p = t.find('.') == std::string::npos ? 0 : t.find('.') + 1;
    const std::size_t n = t.size() - p;
    if (p == 0) return t + ".000000";
    // One to five decimals are padded with zeros to six: "12.5" has n = 1 and gets five zeros.
    if (n >= 1 && n <= 5) return t + std::string(6 - n, '0');
    // Exactly six decimals, or a text ending in its point, are returned as they stand.
    if (n == 6 || n == 0) return t;
    // Seven or more decimals are rounded to six and re-texted; the cut at p + 6 keeps only what
    // the new text has, so "1.0000001" rounds to 1, whose text "1" comes back as it is.
    return plainNumberText(std::floor(numericValue(t) * 1000000 + 0.5) / 1000000).substr(0, p + 6);
}

TEST(FormatDxfNumber, AgreesWithTheStepsOnManyValues) {
    // A fixed seed makes every run draw the same 200000 values.
    std::mt19937_64 gen(12345);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    // A mantissa below 10 in size times at most 10^8 keeps each value under 10^9.
    std::uniform_int_distribution<int> exponent(-9, 8);  // below 10^9: no integer digit is cut
    for (int i = 0; i < 200000; ++i) {
        double v = mantissa(gen) * std::pow(10.0, exponent(gen));
        // Values with i % 8 equal to 0 or 4 are rounded to three decimals; the later steps pick i
        // % 8 of 1, 2, 3 and 5, so no value is changed twice, and 6 and 7 stay raw.
        if (i % 4 == 0) v = std::round(v * 1000) / 1000;  // short texts too
        if (i % 8 == 1) v = std::round(v);
        if (i % 8 == 2) v = std::round(v * 1e5) / 1e5;  // halves at the four-decimal cut
        if (i % 8 == 3) v = std::round(v * 1e6) / 1e6;  // six decimals, as drawings read back hold
        // Moves one step off a five-decimal value, toward zero on every other pass and up
        // otherwise, to probe rounding just beside a tie.
        if (i % 8 == 5) v = std::nextafter(std::round(v * 1e5) / 1e5, i % 16 == 5 ? 0.0 : 1e9);
        const std::string t = shortNumberText(v);
        // Both overloads are held to the reference fed the short text; the first mismatch stops
        // the loop and prints that text.
        ASSERT_EQ(formatDxfNumber(v), referenceFormat(t)) << t;
        ASSERT_EQ(formatDxfNumber(t), referenceFormat(t)) << t;
    }
}

// The writers append numbers through a cache of recent values: every value, first seen,
// repeated or sharing a cache place with another, gives the bytes of formatDxfNumber.
TEST(FormatDxfNumber, AppendingGivesTheSameBytesAsFormatting) {
    // Fixed seed, so the sequence of repeats and cache collisions is the same each run.
    std::mt19937_64 gen(777);
    std::uniform_real_distribution<double> value(-2000, 2000);
    std::vector<double> seen;
    for (int i = 0; i < 100000; ++i) {
        // About a third of the values are picked again from earlier ones, so the cache is hit with
        // repeats as well as new values.
        double v = i % 3 == 0 && !seen.empty() ? seen[gen() % seen.size()] : value(gen);
        if (i % 5 == 1) v = std::round(v * 100) / 100;
        // A negative zero every 97th value must come out in the same form as formatDxfNumber gives
        // it.
        if (i % 97 == 0) v = -0.0;
        if (i % 89 == 0) v = 1e13 + v;  // a text too long for the cache
        if (i % 83 == 0) v = 1.0000001 + i % 7;  // a rounded text cut short ("1")
        seen.push_back(v);
        // Starting from "x" checks that appending keeps what the string already held.
        std::string out = "x";
        appendDxfNumber(out, v);
        ASSERT_EQ(out, "x" + formatDxfNumber(v)) << v;
    }
}

TEST(DxfHeader, IsTheFixedFormOf245Lines) {
    const std::string& h = dxfHeaderText();
    // Checked first so a header not ending in CR LF fails at once, before the line count is read.
    ASSERT_EQ(h.substr(h.size() - 2), "\r\n");
    const auto lines = splitLines(h);
    ASSERT_EQ(lines.size(), 245u);
    // Pairs of a right-aligned group code and its value, then the single "  0" opening the entities.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const std::string& code = lines[i];
        // Each group code is three characters: leading blanks, then digits only.
        ASSERT_EQ(code.size(), 3u) << "line " << i + 1 << ": " << code;
        const std::size_t digits = code.find_first_not_of(' ');
        ASSERT_NE(digits, std::string::npos) << "line " << i + 1;
        EXPECT_EQ(code.find_first_not_of("0123456789", digits), std::string::npos) << "line " << i + 1 << ": " << code;
    }
    const std::vector<std::string> first = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1006",
                                            "  9", "$INSBASE", " 10", "0.000000000000"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 12), first);
    const std::vector<std::string> extMax = {"  9", "$EXTMAX", " 10", "1189.000000000000", " 20", "841.000000000000",
                                             "  9", "$LTSCALE", " 40", "100.000000000000", "  0", "ENDSEC"};
    // Indices 22 to 33 hold the drawing extent, the line type scale and the end of the header
    // section.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 22, lines.begin() + 34), extMax);
    const std::vector<std::string> last = {"  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0"};
    EXPECT_EQ(std::vector<std::string>(lines.end() - 9, lines.end()), last);
}

TEST(DxfHeader, LineTypesLayersAndStyles) {
    const auto lines = splitLines(dxfHeaderText());
    // Finds a line equal to name whose preceding line is the "  2" code, then scans the code and
    // value pairs after it up to the next "  0" code and returns the value of the first matching
    // code; "<missing>" marks a name or code not found.
    const auto valueAfter = [&](const std::string& name, const std::string& code) {
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (lines[i] != name || lines[i - 1] != "  2") continue;
            for (std::size_t j = i + 1; j + 1 < lines.size() && lines[j] != "  0"; j += 2) {
                if (lines[j] == code) return lines[j + 1];
            }
        }
        return std::string("<missing>");
    };
    // length is the size of the "  3" description, count the " 73" element count and total the "
    // 40" pattern length.
    struct Type { const char* name; std::size_t length; const char* count; const char* total; };
    const Type types[] = {{"DASHED", 44, "2", "0.750000000000"}, {"HIDDEN", 45, "2", "0.375000000000"},
                          {"DOT", 47, "2", "0.250000000000"},    {"DASHDOT", 47, "4", "1.000000000000"},
                          {"DIVIDE", 44, "6", "1.250000000000"}};
    for (const auto& t : types) {
        EXPECT_EQ(valueAfter(t.name, "  3").size(), t.length) << t.name;
        EXPECT_EQ(valueAfter(t.name, " 73"), t.count) << t.name;
        EXPECT_EQ(valueAfter(t.name, " 40"), t.total) << t.name;
    }
    EXPECT_EQ(valueAfter("CONTINUOUS", "  3"), "Solid line");
    EXPECT_EQ(valueAfter("DIVIDE", "  3"), "__ . . __ . . __ . . __ . . __ . . __ . . __");
    EXPECT_EQ(valueAfter("HIDDEN", "  3"), "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _");

    // DIVIDE's six elements, in order, close the line type table.
    const std::vector<std::string> divide = {" 49", "0.500000000000",  " 49", "-0.250000000000",
                                             " 49", "0.000000000000",  " 49", "-0.250000000000",
                                             " 49", "0.000000000000",  " 49", "-0.250000000000",
                                             "  0", "ENDTAB"};
    std::size_t at = 0;
    // at ends on the last line reading "DIVIDE", or stays 0 if none is found.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "DIVIDE") at = i;
    }
    // The offsets take the first " 49" element to be eleven lines after the name; the fourteen
    // lines hold six code and value pairs and the closing "  0" and "ENDTAB".
    EXPECT_EQ(std::vector<std::string>(lines.begin() + long(at) + 11, lines.begin() + long(at) + 25), divide);

    // Layers "1" and "16" both get colour 7 and the CONTINUOUS line type.
    for (const char* layer : {"1", "16"}) {
        EXPECT_EQ(valueAfter(layer, " 62"), "7") << layer;
        EXPECT_EQ(valueAfter(layer, "  6"), "CONTINUOUS") << layer;
    }
    EXPECT_EQ(valueAfter("STYLE", " 70"), "5");
    EXPECT_EQ(valueAfter("STANDARD", "  4"), "");
    EXPECT_EQ(valueAfter("BIGFONT", "  4"), "BIGFONT");
    EXPECT_EQ(valueAfter("BIGFONT", "  3"), "TXT");
}

TEST(DxfFooter, EndsTheEntitySection) { EXPECT_EQ(dxfFooterText(), "ENDSEC\r\n  0\r\nEOF\r\n"); }

// The colour text follows five blanks on its own line whatever its width, and each point and
// circle counts as one record.
TEST(GenerationWriters, RecordsCarryLayerLineTypeAndColour) {
    std::string out;
    GenerationEntityWriter w(out);
    w.emitPoint(1.5, -2, "3");
    w.emitCircle(1, 2, 0.25, "12");
    EXPECT_EQ(out,
              "POINT\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     3\r\n 10\r\n1.500000\r\n 20\r\n-2.000000\r\n  0\r\n"
              "CIRCLE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     12\r\n"
              " 10\r\n1.000000\r\n 20\r\n2.000000\r\n 40\r\n0.250000\r\n  0\r\n");
    EXPECT_EQ(w.recordCount(), 2u);
}

// emitLine drops a line whose ends are equal, while emitLineArc writes its line even at length
// zero, followed by the arc with angles in degrees.
TEST(GenerationWriters, ALineOfLengthZeroIsLeftOutExceptBeforeAnArc) {
    std::string out;
    GenerationEntityWriter w(out);
    w.emitLine(3, 4, 3, 4, "1");
    EXPECT_TRUE(out.empty());
    w.emitLine(3, 4, 3, 5, "1");
    EXPECT_EQ(out,
              "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     1\r\n"
              " 10\r\n3.000000\r\n 20\r\n4.000000\r\n 11\r\n3.000000\r\n 21\r\n5.000000\r\n  0\r\n");
    // Cleared so the next expectation sees only what emitLineArc writes.
    out.clear();
    w.emitLineArc(8, 0, 8, 0, 8, 2, 2, -90, 0, "1");
    EXPECT_EQ(out,
              "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     1\r\n"
              " 10\r\n8.000000\r\n 20\r\n0.000000\r\n 11\r\n8.000000\r\n 21\r\n0.000000\r\n  0\r\n"
              "ARC\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     1\r\n"
              " 10\r\n8.000000\r\n 20\r\n2.000000\r\n 40\r\n2.000000\r\n 50\r\n-90.000000\r\n 51\r\n0.000000\r\n"
              "  0\r\n");
}

// rollback cuts the output back to the marked size and the count back to its marked value; text
// before the mark is kept.
TEST(GenerationWriters, RollbackDropsLaterRecords) {
    std::string out = "kept";
    GenerationEntityWriter w(out);
    const auto mark = w.mark();
    w.emitPoint(0, 0, "1");
    w.emitPoint(1, 1, "1");
    w.rollback(mark);
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(w.recordCount(), 0u);
}

}  // namespace
}  // namespace pendrake
