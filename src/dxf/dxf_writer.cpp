// The system's one DXF form: header, footer, six-decimal numbers and the generation run's writers.
#include "dxf/dxf_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <utility>

#include "base/number_text.h"
#include "dxf/entity_records.h"
#include "model/geometry.h"

namespace pendrake {

namespace {

// Values of this magnitude have no fraction left in a double, so rounding to six
// decimals is the value itself (and multiplying by 1000000 could overflow).
constexpr double kNoFraction = 4503599627370496.0;  // 2^52

double floorSixDecimals(double v) {
    if (std::fabs(v) >= kNoFraction) return v;
    return std::floor(v * 1000000.0 + 0.5) / 1000000.0 + 0.0;  // + 0.0 turns -0 into 0
}

constexpr std::size_t kNumberRoom = kDxfNumberRoom;

std::size_t fixedSixChars(double v, char* out) {
    if (std::isnan(v)) v = 0.0;
    if (std::isinf(v)) v = v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    v = floorSixDecimals(v);
    const auto res = std::to_chars(out, out + kNumberRoom, v, std::chars_format::fixed, 6);
    return static_cast<std::size_t>(res.ptr - out);
}

// Plain number text of a value with at most four decimals and at most ten characters of
// digits: written exactly with four decimals, then the trailing zeros (and a bare point)
// dropped, which is what the 15-digit plain text gives for such values.
// The plain text of f / 10000 for a whole f below 10^14 in magnitude: its digits with four
// decimals, then the trailing zeros (and a bare point) dropped. The same bytes as writing the
// double nearest f / 10000 with four decimals and trimming it, since that double is within a
// hundredth of the last decimal there; made from the whole number without dividing.
std::size_t plainTenThousandths(double f, char* out) {
    const bool negative = f < 0;
    auto whole = static_cast<std::uint64_t>(negative ? -f : f);
    char digits[24];
    std::size_t nd = 0;
    do {
        digits[nd++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    while (nd < 5) digits[nd++] = '0';  // at least one integer digit before the four decimals
    std::size_t first = 0;               // trailing zeros of the decimals, dropped
    while (first < 4 && digits[first] == '0') ++first;
    std::size_t n = 0;
    if (negative && !(nd == 5 && first == 4 && digits[4] == '0')) out[n++] = '-';
    for (std::size_t k = nd; k-- > 4;) out[n++] = digits[k];
    if (first < 4) {
        out[n++] = '.';
        for (std::size_t k = 4; k-- > first;) out[n++] = digits[k];
    }
    return n;
}

// The plain number text (a zero before a bare point) written into `out`.
std::size_t plainNumberChars(double value, char* out) {
    std::size_t n = shortNumberChars(value, out + 1);
    const bool bare = out[1] == '.' || (out[1] == '-' && n > 1 && out[2] == '.');
    if (!bare) {
        std::memmove(out, out + 1, n);
        return n;
    }
    if (out[1] == '.') {
        out[0] = '0';
    } else {
        out[0] = '-';
        out[1] = '0';
    }
    return n + 1;
}

// Header line pairs: group code line, value line.
void pair(std::string& out, std::string_view code, std::string_view value) {
    out.append(code).append("\r\n").append(value).append("\r\n");
}

struct LineType {
    const char* name;
    const char* description;
    const char* count;
    const char* total;
    std::initializer_list<const char*> elements;
};

std::string buildHeader() {
    std::string h;
    // Header section: fixed extents 0,0 to 1189,841 whatever the drawing holds.
    pair(h, "  0", "SECTION");
    pair(h, "  2", "HEADER");
    pair(h, "  9", "$ACADVER");
    pair(h, "  1", "AC1006");
    pair(h, "  9", "$INSBASE");
    pair(h, " 10", "0.000000000000");
    pair(h, " 20", "0.000000000000");
    pair(h, " 30", "0.000000000000");
    pair(h, "  9", "$EXTMIN");
    pair(h, " 10", "0.000000000000");
    pair(h, " 20", "0.000000000000");
    pair(h, "  9", "$EXTMAX");
    pair(h, " 10", "1189.000000000000");
    pair(h, " 20", "841.000000000000");
    pair(h, "  9", "$LTSCALE");
    pair(h, " 40", "100.000000000000");
    pair(h, "  0", "ENDSEC");

    pair(h, "  0", "SECTION");
    pair(h, "  2", "TABLES");

    pair(h, "  0", "TABLE");
    pair(h, "  2", "LTYPE");
    pair(h, " 70", "6");
    const LineType types[] = {
        {"CONTINUOUS", "Solid line", "0", "0.000000000000", {}},
        {"DASHED", "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __", "2", "0.750000000000",
         {"0.500000000000", "-0.250000000000"}},
        {"HIDDEN", "_ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", "2", "0.375000000000",
         {"0.250000000000", "-0.125000000000"}},
        {"DOT", "...............................................", "2", "0.250000000000",
         {"0.000000000000", "-0.250000000000"}},
        {"DASHDOT", "__ . __ . __ . __ . __ . __ . __ . __ . __ . __", "4", "1.000000000000",
         {"0.500000000000", "-0.250000000000", "0.000000000000", "-0.250000000000"}},
        {"DIVIDE", "__ . . __ . . __ . . __ . . __ . . __ . . __", "6", "1.250000000000",
         {"0.500000000000", "-0.250000000000", "0.000000000000", "-0.250000000000", "0.000000000000",
          "-0.250000000000"}},
    };
    for (const auto& t : types) {
        pair(h, "  0", "LTYPE");
        pair(h, "  2", t.name);
        pair(h, " 70", "64");
        pair(h, "  3", t.description);
        pair(h, " 72", "65");
        pair(h, " 73", t.count);
        pair(h, " 40", t.total);
        for (const char* e : t.elements) pair(h, " 49", e);
    }
    pair(h, "  0", "ENDTAB");

    pair(h, "  0", "TABLE");
    pair(h, "  2", "LAYER");
    pair(h, " 70", "2");
    for (const char* layer : {"1", "16"}) {
        pair(h, "  0", "LAYER");
        pair(h, "  2", layer);
        pair(h, " 70", "64");
        pair(h, " 62", "7");
        pair(h, "  6", "CONTINUOUS");
    }
    pair(h, "  0", "ENDTAB");

    // The count line says 5 although two styles follow; readers of these files expect it.
    pair(h, "  0", "TABLE");
    pair(h, "  2", "STYLE");
    pair(h, " 70", "5");
    const std::pair<const char*, const char*> styles[] = {{"STANDARD", ""}, {"BIGFONT", "BIGFONT"}};
    for (const auto& [name, bigFont] : styles) {
        pair(h, "  0", "STYLE");
        pair(h, "  2", name);
        pair(h, " 70", "0");
        pair(h, " 40", "1.000000000000");
        pair(h, " 41", "1.000000000000");
        pair(h, " 50", "0.000000000000");
        pair(h, " 71", "0");
        pair(h, " 42", "1.000000000000");
        pair(h, "  3", "TXT");
        pair(h, "  4", bigFont);
    }
    pair(h, "  0", "ENDTAB");
    pair(h, "  0", "ENDSEC");

    // The entity section is left open on a "  0" line: every record begins with its
    // name and ends with its own "  0", and the footer's ENDSEC answers the last one.
    pair(h, "  0", "SECTION");
    pair(h, "  2", "ENTITIES");
    h.append("  0\r\n");
    return h;
}

// A plain number text u[0, n), with room for one character before u, as six decimals: a zero
// put before a bare point, zeros added, or more decimals rounded (floorSixDecimals) and cut.
std::size_t sixPlaces(char* u, std::size_t n, char* out) {
    if (u[0] == '.') {
        *--u = '0';
        ++n;
    } else if (n > 1 && u[0] == '-' && u[1] == '.') {
        *--u = '-';
        u[1] = '0';
        ++n;
    }

    const char* dot = static_cast<const char*>(std::memchr(u, '.', n));
    std::memcpy(out, u, n);
    if (dot == nullptr) {
        std::memcpy(out + n, ".000000", 7);
        return n + 7;
    }
    const std::size_t at = static_cast<std::size_t>(dot - u);
    const std::size_t decimals = n - at - 1;
    if (decimals >= 1 && decimals <= 5) {
        std::memset(out + n, '0', 6 - decimals);
        return n + 6 - decimals;
    }
    if (decimals == 6 || decimals == 0) return n;
    const std::size_t r = plainNumberChars(floorSixDecimals(numericValue(std::string_view(u, n))), out);
    return std::min(r, at + 1 + 6);
}

// The number's text into `out` (kNumberRoom) from its short number text t. Made in place,
// without strings: a large drawing writes a hundred thousand of them. The value of t is
// read back only on the rare paths that round it.
std::size_t formatShortChars(const char* t, std::size_t n, char* out) {
    if (std::memchr(t, 'E', n) != nullptr) return fixedSixChars(numericValue(std::string_view(t, n)), out);

    // The text as it stands after the first ten characters' rule, with room for a zero put
    // before its point.
    char buf[kShortNumberChars + 2];
    char* u = buf + 1;
    std::memcpy(u, t, n);
    if (n > 10) {
        const char* dot = static_cast<const char*>(std::memchr(t, '.', n));
        const std::size_t integerPart = dot == nullptr ? n : static_cast<std::size_t>(dot - t);
        if (integerPart > 10) {
            // The first ten characters would cut integer digits (magnitudes from 10^10,
            // or 10^9 with a minus sign): round the whole value to four decimals instead.
            const double v = numericValue(std::string_view(t, n));
            n = plainNumberChars(std::floor(v * 10000.0 + 0.5) / 10000.0, u);
        } else {
            n = plainTenThousandths(std::floor(numericValue(std::string_view(t, 10)) * 10000.0 + 0.5), u);
        }
    }

    return sixPlaces(u, n, out);
}

// The digits of a whole number, none for 0.
std::size_t wholeDigits(std::uint64_t w, char* out) {
    char digits[20];
    std::size_t nd = 0;
    for (; w != 0; w /= 10) digits[nd++] = static_cast<char>('0' + w % 10);
    for (std::size_t k = 0; k < nd; ++k) out[k] = digits[nd - 1 - k];
    return nd;
}

// The last `places` digits of a whole number, with zeros before them.
std::size_t fixedDigits(std::uint64_t w, std::size_t places, char* out) {
    for (std::size_t k = places; k-- > 0;) {
        out[k] = static_cast<char>('0' + w % 10);
        w /= 10;
    }
    return places;
}

// The number's text for a value that is the double nearest a decimal of at most six
// decimals, from 10^-4 to below 10^9 in magnitude, as drawings read back from this form hold
// them; 0 for any other value. Such a decimal is the value's short number text: the value's
// rounding interval is under 10^-7 wide there, so no other decimal of six decimals or fewer
// lies in it, and one of more decimals has more digits. The text formatShortChars makes of
// it is written here from the whole number of millionths, without making the short text.
std::size_t sixDecimalChars(double v, char* out) {
    const double magnitude = std::fabs(v);
    if (!(magnitude >= 1e-4 && magnitude < 1e9)) return 0;
    const double scaled = v * 1000000.0;
    const auto m = static_cast<std::int64_t>(scaled + (scaled < 0 ? -0.5 : 0.5));
    if (static_cast<double>(m) / 1000000.0 != v) return 0;
    const bool negative = m < 0;
    const auto a = static_cast<std::uint64_t>(negative ? -m : m);
    const std::uint64_t whole = a / 1000000;
    const std::uint64_t frac = a % 1000000;
    char digits[10];
    std::size_t nd = 0;
    for (std::uint64_t w = whole; w != 0; w /= 10) digits[nd++] = static_cast<char>('0' + w % 10);
    // The short text: the sign, the integer digits (none for 0), a point and the decimals
    // without their trailing zeros.
    std::size_t decimals = 0;
    if (frac != 0) {
        decimals = 6;
        for (std::uint64_t f = frac; f % 10 == 0; f /= 10) --decimals;
    }
    const std::size_t lead = (negative ? 1 : 0) + nd;
    const std::size_t shortSize = lead + (decimals != 0 ? 1 + decimals : 0);
    if (shortSize > 10) {
        // Rounded to four decimals from the first ten characters (decimals != 0 here): the
        // integer digits and what of the decimals fits, read as numericValue reads them.
        const std::size_t kept = lead >= 9 ? 0 : 9 - lead;
        std::uint64_t first = whole;
        std::uint64_t cut = 1000000;
        for (std::size_t k = 0; k < kept; ++k) {
            first *= 10;
            cut /= 10;
        }
        first += frac / cut;
        double x = decimalValue(first, kept);
        if (negative) x = -x;
        // At least three integer digits are kept (the text is longer than ten characters), so
        // the rounded value has no fewer: its digits with four decimals and two zeros, as
        // plainTenThousandths and sixPlaces would make them.
        const double y = std::floor(x * 10000.0 + 0.5);
        const auto tenThousandths = static_cast<std::uint64_t>(y < 0 ? -y : y);
        std::size_t n = 0;
        if (y < 0) out[n++] = '-';
        n += wholeDigits(tenThousandths / 10000, out + n);
        out[n++] = '.';
        n += fixedDigits(tenThousandths % 10000, 4, out + n);
        out[n++] = '0';
        out[n++] = '0';
        return n;
    }
    std::size_t n = 0;
    if (negative) out[n++] = '-';
    if (nd == 0) out[n++] = '0';
    while (nd > 0) out[n++] = digits[--nd];
    out[n++] = '.';
    return n + fixedDigits(frac, 6, out + n);
}

// The number's text for a value: that of its short number text, which read back and
// written short again is the text itself, so it is made only once.
std::size_t formatDxfChars(double value, char* out) {
    if (const std::size_t n = sixDecimalChars(value, out)) return n;
    char t[kShortNumberChars];
    return formatShortChars(t, shortNumberChars(value, t), out);
}

}  // namespace

std::string formatDxfNumber(const std::string& text) { return formatDxfNumber(numericValue(text)); }

std::string formatDxfNumber(double value) {
    char out[kNumberRoom];
    return std::string(out, formatDxfChars(value, out));
}

namespace {

// The texts of recently written values, by their bits. A drawing repeats its coordinates
// (a line starts where the one before ended, copies share their rows' distances), and
// formatting a number costs far more than finding it here. The text is a function of the
// value alone, so a hit gives exactly the bytes a fresh formatting would.
struct NumberTextCache {
    struct Entry {
        std::uint64_t bits = 0;
        std::uint8_t size = 0;  // 0: empty; a formatted number is never empty
        char text[23] = {};
    };
    static constexpr int kBits = 11;
    Entry entries[std::size_t{1} << kBits];

    Entry& slotOf(std::uint64_t bits) { return entries[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kBits)]; }
};

}  // namespace

std::size_t putDxfNumber(char* to, double value) {
    thread_local NumberTextCache cache;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    NumberTextCache::Entry& e = cache.slotOf(bits);
    if (e.size == 0 || e.bits != bits) {
        const std::size_t n = formatDxfChars(value, to);
        if (n <= sizeof e.text) {
            e.bits = bits;
            e.size = static_cast<std::uint8_t>(n);
            std::memcpy(e.text, to, n);
        }
        return n;
    }
    // Nearly every text has "0." and six decimals or more, so it is copied as two fixed-size
    // pieces that overlap: a copy of a variable length compiles to a string move whose start
    // costs more than the few bytes. (A rounded text cut to what it has can be shorter.)
    const std::size_t n = e.size;
    if (n >= 16) {
        std::memcpy(to, e.text, 16);
        std::memcpy(to + n - 8, e.text + n - 8, 8);
    } else if (n >= 8) {
        std::memcpy(to, e.text, 8);
        std::memcpy(to + n - 8, e.text + n - 8, 8);
    } else {
        for (std::size_t k = 0; k < n; ++k) to[k] = e.text[k];
    }
    return n;
}

void appendDxfNumber(std::string& out, double value) {
    char text[kNumberRoom];
    out.append(text, putDxfNumber(text, value));
}

const std::string& dxfHeaderText() {
    static const std::string header = buildHeader();
    return header;
}

const std::string& dxfFooterText() {
    static const std::string footer = "ENDSEC\r\n  0\r\nEOF\r\n";
    return footer;
}

void GenerationEntityWriter::rollback(const Mark& m) {
    if (m.size <= out_.size()) out_.resize(m.size);
    records_ = m.records;
}

namespace {

// The generation run's colour line: five blanks, then the interpreter's colour text.
DxfColourLine generationColour(const std::string& colour) { return {DxfColourForm::afterFiveBlanks, colour}; }

}  // namespace

void GenerationEntityWriter::emitPoint(double x, double y, const std::string& colour) {
    appendPointRecord(out_, generationColour(colour), x, y);
    ++records_;
    warm();
}

void GenerationEntityWriter::emitLine(double x1, double y1, double x2, double y2, const std::string& colour) {
    const double length = calcDistance(x1, y1, x2, y2);
    if (length == 0.0) return;
    appendLineRecord(out_, generationColour(colour), x1, y1, x2, y2);
    ++records_;
    warm();
}

void GenerationEntityWriter::emitCircle(double cx, double cy, double r, const std::string& colour) {
    appendCircleRecord(out_, generationColour(colour), cx, cy, r);
    ++records_;
    warm();
}

void GenerationEntityWriter::emitLineArc(double x1, double y1, double x2, double y2, double cx, double cy,
                                         double r, double a1, double a2, const std::string& colour) {
    appendLineRecord(out_, generationColour(colour), x1, y1, x2, y2);
    appendArcRecord(out_, generationColour(colour), cx, cy, r, a1, a2);
    records_ += 2;
    warm();
}

}  // namespace pendrake
