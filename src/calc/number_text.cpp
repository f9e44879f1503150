// Number texts: the numeric value rule, the short and plain number texts, rounding.
#include "calc/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace pendrake {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Blanks are removed anywhere in the text before parsing, so "  -1 2.5" reads as -12.5. Whatever
// follows the longest valid number is ignored: "3.5x" gives 3.5, and "1E" gives 1 because an
// exponent counts only when it has digits.
double numericValue(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (!isBlank(c)) clean.push_back(c);
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) {
        negative = clean[i] == '-';
        ++i;
    }
    const std::size_t numStart = i;
    std::size_t mantDigits = 0;
    while (i < clean.size() && isDigit(clean[i])) { ++i; ++mantDigits; }
    if (i < clean.size() && clean[i] == '.') {
        ++i;
        while (i < clean.size() && isDigit(clean[i])) { ++i; ++mantDigits; }
    }
    // A text with no mantissa digits, such as "", "-", "." or "abc", is worth 0.
    if (mantDigits == 0) return 0.0;
    std::size_t end = i;
    if (i < clean.size() && clean[i] == 'E') {
        std::size_t j = i + 1;
        if (j < clean.size() && (clean[j] == '+' || clean[j] == '-')) ++j;
        std::size_t expDigits = 0;
        while (j < clean.size() && isDigit(clean[j])) { ++j; ++expDigits; }
        if (expDigits > 0) end = j;
    }
    std::string number = clean.substr(numStart, end - numStart);
    if (number.front() == '.') number.insert(number.begin(), '0');
    // from_chars wants "1.E5" as "1.0E5" only in some library versions; normalise.
    if (auto dot = number.find('.'); dot != std::string::npos &&
        (dot + 1 == number.size() || number[dot + 1] == 'E')) {
        // A point with no digit after it gets a zero: "1." becomes "1.0" and "1.E5" becomes
        // "1.0E5".
        number.insert(dot + 1, "0");
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Tiny exponents underflow to zero, large ones overflow.
        const auto ePos = number.find('E');
        // The number keeps an E only together with its exponent digits, so the character after E
        // always exists. A minus there means underflow, which gives 0; otherwise the value
        // overflowed.
        const bool tiny = ePos != std::string::npos && number[ePos + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    (void)ptr;
    // The sign is applied after parsing, so "-0" gives negative zero.
    return negative ? -value : value;
}

// NaN gives "0", and infinities are clamped to the largest finite double before writing.
std::string shortNumberText(double value) {
    if (std::isnan(value)) return "0";
    if (std::isinf(value)) value = value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    if (value == 0.0) return "0";

    // [-]d.ddddddddddddddde[+-]xx: 15 significant digits, correctly rounded. to_chars is
    // several times faster than printf, and writing numbers dominates a large drawing.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);
    bool negative = false;
    if (s[0] == '-') {
        negative = true;
        s.erase(0, 1);
    }
    const auto ePos = s.find('e');
    // Precision 14 always writes a point after the first digit, so this joins the first digit with
    // the fraction digits: "1.2300000000000e+03" gives "123" once trailing zeros are dropped.
    std::string digits = s.substr(0, 1) + s.substr(2, ePos - 2);
    int exponent = std::stoi(s.substr(ePos + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // Exponents of 15 or more, or below -4, give at least two exponent digits: 1.5e20 gives
    // "1.5E+20", and 1e-5 gives "1E-05".
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "E-" : "E+";
        const int mag = exponent < 0 ? -exponent : exponent;
        if (mag < 10) out += "0";
        out += std::to_string(mag);
        return out;
    }
    if (exponent >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        // The digits are padded or split at the integer length: 1200 (digits "12", length 4) gives
        // "1200", and 1234.5 gives "1234.5".
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    } else {
        // There is no leading zero: 0.05 (exponent -2, digits "5") gives ".05".
        out += "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

// Adds the zero that shortNumberText leaves out: ".05" gives "0.05", and "-.05" gives "-0.05".
std::string plainNumberText(double value) {
    std::string s = shortNumberText(value);
    if (s.rfind(".", 0) == 0) return "0" + s;
    if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
    return s;
}

// An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, which is
// odd) gives -2.
double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::int16_t wholeNumber16(std::string_view text) {
    const double v = roundHalfEven(numericValue(text));
    // The negated comparison also sends NaN to -32768, and an infinity is clamped like any large
    // value.
    if (!(v >= -32768.0)) return -32768;
    if (v > 32767.0) return 32767;
    return static_cast<std::int16_t>(v);
}

// Halves go toward positive infinity, so -0.125 becomes -12.5 + 0.5 and gives -0.12.
double roundCents(double value) { return std::floor(value * 100.0 + 0.5) / 100.0; }

}  // namespace pendrake
