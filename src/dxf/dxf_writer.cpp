// The system's one DXF form: header, footer, six-decimal numbers and the generation run's writers.
#include "dxf/dxf_writer.h"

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

std::string fixedSixDecimals(double v) {
    if (std::isnan(v)) v = 0.0;
    if (std::isinf(v)) v = v > 0 ? std::numeric_limits<double>::max() : -std::numeric_limits<double>::max();
    v = floorSixDecimals(v);
    // The largest double has 309 integer digits; room for them, the point and six decimals.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return std::string(buf, res.ptr);
}

// Plain number text of a value with at most four decimals and at most ten characters of
// digits: written exactly with four decimals, then the trailing zeros (and a bare point)
// dropped, which is what the 15-digit plain text gives for such values.
std::string plainFourDecimals(double w) {
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, w + 0.0, std::chars_format::fixed, 4);
    std::string s(buf, res.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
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

// v is the numeric value of the caller's text and t its short number text.
std::string formatShort(double v, std::string t) {
    if (t.find('E') != std::string::npos) return fixedSixDecimals(v);

    if (t.size() > 10) {
        const std::size_t dot = t.find('.');
        const std::size_t integerPart = dot == std::string::npos ? t.size() : dot;
        if (integerPart > 10) {
            // The first ten characters would cut integer digits (magnitudes from 10^10,
            // or 10^9 with a minus sign): round the whole value to four decimals instead.
            t = plainNumberText(std::floor(v * 10000.0 + 0.5) / 10000.0);
        } else {
            const double w = std::floor(numericValue(std::string_view(t).substr(0, 10)) * 10000.0 + 0.5) / 10000.0;
            t = plainFourDecimals(w);
        }
    }

    if (t.rfind(".", 0) == 0) {
        t.insert(t.begin(), '0');
    } else if (t.rfind("-.", 0) == 0) {
        t.replace(0, 1, "-0");
    }

    const std::size_t dot = t.find('.');
    if (dot == std::string::npos) return t + ".000000";
    const std::size_t decimals = t.size() - dot - 1;
    if (decimals >= 1 && decimals <= 5) return t + std::string(6 - decimals, '0');
    if (decimals == 6 || decimals == 0) return t;
    const std::string rounded = plainNumberText(floorSixDecimals(numericValue(t)));
    return rounded.substr(0, dot + 1 + 6);
}

}  // namespace

std::string formatDxfNumber(const std::string& text) {
    const double v = numericValue(text);
    return formatShort(v, shortNumberText(v));
}

// The same as formatting the value's short number text: that text read back and written
// short again is the text itself, so it is made only once.
std::string formatDxfNumber(double value) {
    std::string t = shortNumberText(value);
    const double v = numericValue(t);
    return formatShort(v, std::move(t));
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

void appendDxfNumber(std::string& out, double value) {
    thread_local NumberTextCache cache;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    NumberTextCache::Entry& e = cache.slotOf(bits);
    if (e.size == 0 || e.bits != bits) {
        const std::string text = formatDxfNumber(value);
        if (text.size() > sizeof e.text) {
            out.append(text);
            return;
        }
        e.bits = bits;
        e.size = static_cast<std::uint8_t>(text.size());
        std::memcpy(e.text, text.data(), text.size());
    }
    out.append(e.text, e.size);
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
