// Number texts: the numeric value rule, the short and plain number texts, rounding.
#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace pendrake {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace {

constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

}  // namespace

// Both the digits and the power of ten are exact doubles, so one division rounds correctly.
double decimalValue(std::uint64_t digits, std::size_t decimals) {
    return static_cast<double>(digits) / kTens[decimals];
}

// The common case of coordinates and group codes, without the general parser: blanks, a
// sign, at most 15 digits with a point among them. The value is digits / 10^fracDigits,
// correctly rounded since both are exact doubles. `end` is where the number stopped.
bool decimalPrefix(std::string_view text, double& value, const char*& end) {
    const char* p = text.data();
    const char* const e = p + text.size();
    while (p < e && isBlank(*p)) ++p;  // group codes stand right-aligned
    bool negative = false;
    if (p < e && (*p == '-' || *p == '+')) negative = *p++ == '-';
    std::uint64_t mant = 0;  // wraps past 19 digits, but such a text is refused below
    const char* const first = p;
    while (p < e && isDigit(*p)) mant = mant * 10 + static_cast<std::uint64_t>(*p++ - '0');
    const std::size_t whole = static_cast<std::size_t>(p - first);
    std::size_t frac = 0;
    if (p < e && *p == '.') {
        const char* const point = ++p;
        while (p < e && isDigit(*p)) mant = mant * 10 + static_cast<std::uint64_t>(*p++ - '0');
        frac = static_cast<std::size_t>(p - point);
    }
    if (whole + frac == 0 || whole + frac > 15) return false;
    value = decimalValue(mant, frac);
    if (negative) value = -value;
    end = p;
    return true;
}

namespace {

bool fastDecimal(std::string_view text, double& value) {
    const char* end = nullptr;
    if (!decimalPrefix(text, value, end)) return false;
    // Anything after the number that could continue it (blanks, an exponent) takes the
    // general path; other characters end the number there.
    const char* const e = text.data() + text.size();
    return end == e || !(isBlank(*end) || *end == 'E');
}

}  // namespace

bool plainDecimal(std::string_view text, double& value) {
    const char* end = nullptr;
    return decimalPrefix(text, value, end) && end == text.data() + text.size();
}

double numericValue(std::string_view text) {
    if (double v; fastDecimal(text, v)) return v;
    // The number is gathered without blanks into a small buffer (a longer one into a
    // string): this runs for every operand of every expression.
    // At most the text plus the three characters added below ever lands in it.
    char small[128];
    std::string large;
    char* buf = small;
    if (text.size() + 4 > sizeof small) {
        large.resize(text.size() + 4);
        buf = large.data();
    }
    std::size_t n = 0;
    auto put = [buf, &n](char c) { buf[n++] = c; };

    std::size_t i = 0;
    const std::size_t len = text.size();
    auto skipBlanks = [&] {
        while (i < len && isBlank(text[i])) ++i;
    };
    auto peek = [&]() -> char {
        skipBlanks();
        return i < len ? text[i] : '\0';
    };

    bool negative = false;
    if (char c = peek(); c == '+' || c == '-') {
        negative = c == '-';
        ++i;
    }
    std::size_t mantDigits = 0;
    put('0');  // "0.5" for ".5", and harmless before digits
    for (char c = peek(); isDigit(c); c = peek()) {
        put(c);
        ++i;
        ++mantDigits;
    }
    if (peek() == '.') {
        ++i;
        put('.');
        if (!isDigit(peek())) put('0');  // "1.0" for "1.", which some from_chars refuse
        for (char c = peek(); isDigit(c); c = peek()) {
            put(c);
            ++i;
            ++mantDigits;
        }
    }
    if (mantDigits == 0) return 0.0;
    bool tinyExponent = false;
    if (peek() == 'E') {
        const std::size_t save = i;
        const std::size_t saveN = n;
        ++i;
        put('e');
        if (char c = peek(); c == '+' || c == '-') {
            tinyExponent = c == '-';
            put(c);
            ++i;
        }
        std::size_t expDigits = 0;
        for (char c = peek(); isDigit(c); c = peek()) {
            put(c);
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            i = save;
            n = saveN;
            tinyExponent = false;
        }
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(buf, buf + n, value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Tiny exponents underflow to zero, large ones overflow.
        value = tinyExponent ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::size_t shortNumberChars(double value, char* out) {
    if (std::isnan(value) || value == 0.0) {
        out[0] = '0';
        return 1;
    }
    if (std::isinf(value)) value = value > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();

    // [-]d.ddddddddddddddde[+-]xx: 15 significant digits, correctly rounded. to_chars is
    // several times faster than printf, and writing numbers dominates a large drawing.
    // The shortest form that reads back as the value is tried first: when it has at most
    // 15 digits, rounding to 15 digits gives the same digits, and it is much faster.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    {
        std::size_t mantissaDigits = 0;
        for (const char* q = buf; q < res.ptr && *q != 'e'; ++q) mantissaDigits += isDigit(*q) ? 1 : 0;
        if (mantissaDigits > 15) res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    }
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[16];
    std::size_t nd = 0;
    digits[nd++] = *p++;
    if (*p == '.') ++p;
    while (*p != 'e') digits[nd++] = *p++;
    ++p;  // 'e'
    int exponent = 0;
    std::from_chars(*p == '+' ? p + 1 : p, res.ptr, exponent);
    while (nd > 1 && digits[nd - 1] == '0') --nd;

    std::size_t o = 0;
    if (negative) out[o++] = '-';
    if (exponent >= 15 || exponent < -4) {
        out[o++] = digits[0];
        if (nd > 1) {
            out[o++] = '.';
            for (std::size_t k = 1; k < nd; ++k) out[o++] = digits[k];
        }
        out[o++] = 'E';
        out[o++] = exponent < 0 ? '-' : '+';
        const int mag = exponent < 0 ? -exponent : exponent;
        if (mag < 10) out[o++] = '0';
        return static_cast<std::size_t>(std::to_chars(out + o, out + kShortNumberChars, mag).ptr - out);
    }
    if (exponent >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        for (std::size_t k = 0; k < intLen; ++k) out[o++] = k < nd ? digits[k] : '0';
        if (nd > intLen) {
            out[o++] = '.';
            for (std::size_t k = intLen; k < nd; ++k) out[o++] = digits[k];
        }
    } else {
        out[o++] = '.';
        for (int k = 0; k < -exponent - 1; ++k) out[o++] = '0';
        for (std::size_t k = 0; k < nd; ++k) out[o++] = digits[k];
    }
    return o;
}

std::string shortNumberText(double value) {
    char out[kShortNumberChars];
    return std::string(out, shortNumberChars(value, out));
}

std::string plainNumberText(double value) {
    std::string s = shortNumberText(value);
    if (s.rfind(".", 0) == 0) return "0" + s;
    if (s.rfind("-.", 0) == 0) return "-0" + s.substr(1);
    return s;
}

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5) return lower;
    if (diff > 0.5) return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::int16_t wholeNumber16(std::string_view text) {
    // Layer and colour lines are a few digits after blanks ("     1"): read directly, as the
    // value of such a text is its whole number already.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (const std::size_t digits = text.size() - i; digits >= 1 && digits <= 4) {
        int whole = 0;
        for (; i < text.size() && isDigit(text[i]); ++i) whole = whole * 10 + (text[i] - '0');
        if (i == text.size()) return static_cast<std::int16_t>(whole);
    }
    const double v = roundHalfEven(numericValue(text));
    if (!(v >= -32768.0)) return -32768;
    if (v > 32767.0) return 32767;
    return static_cast<std::int16_t>(v);
}

double roundCents(double value) { return std::floor(value * 100.0 + 0.5) / 100.0; }

}  // namespace pendrake
