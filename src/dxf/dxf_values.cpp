// DXF value lines as numbers (either exponent letter, no number for nan/inf), arc sweeps, units.
#include "dxf/dxf_values.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/number_text.h"
#include "model/geometry.h"

namespace pendrake {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[i]) != word[i]) return false;
    return true;
}

struct Unit {
    double millimetres;
    std::string_view name;
};

// The $INSUNITS codes 0 to 20 as DXF defines them.
constexpr Unit kUnits[] = {
    {1, ""},                          // 0: none named; read as millimetres, as the system's form is
    {25.4, "inches"},                 // 1
    {304.8, "feet"},                  // 2
    {1609344, "miles"},               // 3
    {1, "millimetres"},               // 4
    {10, "centimetres"},              // 5
    {1000, "metres"},                 // 6
    {1e6, "kilometres"},              // 7
    {2.54e-5, "microinches"},         // 8
    {0.0254, "mils"},                 // 9
    {914.4, "yards"},                 // 10
    {1e-7, "angstroms"},              // 11
    {1e-6, "nanometres"},             // 12
    {1e-3, "microns"},                // 13
    {100, "decimetres"},              // 14
    {1e4, "decametres"},              // 15
    {1e5, "hectometres"},             // 16
    {1e12, "gigametres"},             // 17
    {1.495978707e14, "astronomical units"},  // 18
    {9.4607304725808e18, "light years"},     // 19
    {3.0856775814913673e19, "parsecs"},      // 20
};

}  // namespace

double dxfNumber(std::string_view text) {
    // The lines of the system's own form hold digits, a sign and a point only; they take
    // the common rule unchanged. The letters that need more are looked for first.
    if (double v; plainDecimal(text, v)) return v;
    std::size_t special = 0;
    for (; special < text.size(); ++special) {
        const char c = lower(text[special]);
        if (c == 'e' || c == 'n' || c == 'i' || c == '#') break;
    }
    if (special == text.size()) return numericValue(text);

    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::string_view rest = text.substr(i);
    if (startsWithWord(rest, "nan")) return std::numeric_limits<double>::quiet_NaN();
    if (startsWithWord(rest, "inf"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // What some C libraries print for infinities and NaNs ("1.#INF", "-1.#IND", "1.#QNAN").
    if (text.find('#') != std::string_view::npos) return std::numeric_limits<double>::quiet_NaN();
    std::string upper(text);
    for (char& c : upper)
        if (c == 'e') c = 'E';
    return numericValue(upper);
}

void atMostOneTurn(elmRecord& arc) {
    if (arc.elmKind != elmArc || !(arc.endAng - arc.startAng > kTwoPi)) return;
    double end = std::fmod(arc.endAng, kTwoPi);
    if (end <= 0) end += kTwoPi;
    arc.endAng = end;
    arc.startAng = end - kTwoPi;
    // The difference of the two may round above a turn by a bit.
    while (arc.endAng - arc.startAng > kTwoPi) arc.startAng = std::nextafter(arc.startAng, arc.endAng);
    completeArcPoints(arc);
}

double millimetresPerUnit(int insUnits) {
    if (insUnits < 0 || insUnits >= static_cast<int>(std::size(kUnits))) return 0;
    return kUnits[insUnits].millimetres;
}

std::string_view unitName(int insUnits) {
    if (insUnits < 0 || insUnits >= static_cast<int>(std::size(kUnits))) return {};
    return kUnits[insUnits].name;
}

}  // namespace pendrake
