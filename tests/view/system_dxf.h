// DXF texts in the system's own form (fixed header, generation-run records, footer) for tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace pendrake::testing {

// Fixed six decimals, e.g. 1.5 becomes "1.500000". The header values are written out as literal
// twelve-decimal strings instead.
inline std::string dxfValue(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

// The 245 header lines, ending with the "  0" that opens the first record.
inline std::string systemDxfHeader() {
    // Opens with the version, insertion base, extents of 1189 by 841 and the line-type scale, and
    // then starts the line-type table of six entries.
    std::vector<std::string> l = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1006",
        "  9", "$INSBASE", " 10", "0.000000000000", " 20", "0.000000000000", " 30", "0.000000000000",
        "  9", "$EXTMIN", " 10", "0.000000000000", " 20", "0.000000000000", "  9", "$EXTMAX",
        " 10", "1189.000000000000", " 20", "841.000000000000", "  9", "$LTSCALE", " 40", "100.000000000000",
        "  0", "ENDSEC", "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE", " 70", "6"};
    // One line-type entry. count is the number of dash elements, and total is the sum of their
    // absolute lengths; for DASHED, 0.5 + 0.25 = 0.75.
    struct Ltype {
        const char* name;
        std::string desc;
        const char* count;
        const char* total;
        std::vector<const char*> elems;
    };
    // n copies of piece with sep between them, e.g. joined("__", " ", 3) gives "__ __ __".
    auto joined = [](const std::string& piece, const std::string& sep, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (i ? sep : "") + piece;
        return s;
    };
    const std::vector<Ltype> types = {
        {"CONTINUOUS", "Solid line", "0", "0.000000000000", {}},
        {"DASHED", joined("__", " ", 15), "2", "0.750000000000", {"0.500000000000", "-0.250000000000"}},
        {"HIDDEN", joined("_", " ", 23), "2", "0.375000000000", {"0.250000000000", "-0.125000000000"}},
        {"DOT", std::string(47, '.'), "2", "0.250000000000", {"0.000000000000", "-0.250000000000"}},
        {"DASHDOT", joined("__", " . ", 10), "4", "1.000000000000",
         {"0.500000000000", "-0.250000000000", "0.000000000000", "-0.250000000000"}},
        {"DIVIDE", joined("__", " . . ", 7), "6", "1.250000000000",
         {"0.500000000000", "-0.250000000000", "0.000000000000", "-0.250000000000", "0.000000000000",
          "-0.250000000000"}},
    };
    for (const auto& t : types) {
        // Every line type gets the same fixed group codes in this order: name, flags, description,
        // alignment, element count and total length.
        for (std::string s : {std::string("  0"), std::string("LTYPE"), std::string("  2"), std::string(t.name),
                              std::string(" 70"), std::string("64"), std::string("  3"), t.desc,
                              std::string(" 72"), std::string("65"), std::string(" 73"), std::string(t.count),
                              std::string(" 40"), std::string(t.total)}) {
            l.push_back(s);
        }
        // One group 49 per dash element, so CONTINUOUS with no elements writes none.
        for (const char* e : t.elems) {
            l.push_back(" 49");
            l.push_back(e);
        }
    }
    for (const char* s : {"  0", "ENDTAB", "  0", "TABLE", "  2", "LAYER", " 70", "2"}) l.push_back(s);
    // Two layers, named "1" and "16", both with colour 7 and CONTINUOUS line type.
    for (const char* name : {"1", "16"}) {
        for (const char* s : {"  0", "LAYER", "  2", name, " 70", "64", " 62", "7", "  6", "CONTINUOUS"}) l.push_back(s);
    }
    for (const char* s : {"  0", "ENDTAB", "  0", "TABLE", "  2", "STYLE", " 70", "5"}) l.push_back(s);
    for (const char* name : {"STANDARD", "BIGFONT"}) {
        for (const char* s : {"  0", "STYLE", "  2", name, " 70", "0", " 40", "1.000000000000", " 41",
                              "1.000000000000", " 50", "0.000000000000", " 71", "0", " 42", "1.000000000000",
                              "  3", "TXT", "  4"}) {
            l.push_back(s);
        }
        // The value of code 4 stays empty for STANDARD and is BIGFONT for the BIGFONT style.
        l.push_back(std::string(name) == "BIGFONT" ? "BIGFONT" : "");
    }
    // Ends with a bare "  0", so the first record's name follows it directly. That is why
    // recordHead starts with the name.
    for (const char* s : {"  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0"}) l.push_back(s);
    std::string out;
    for (const auto& s : l) out += s + "\r\n";
    return out;
}

// Starts with ENDSEC and no "  0" because the last record, or the header if there are none,
// already wrote it.
inline std::string systemDxfFooter() { return "ENDSEC\r\n  0\r\nEOF\r\n"; }

inline std::string recordHead(const char* name, int colour) {
    // Every record is on layer 1 with CONTINUOUS line type. The colour is padded with five spaces
    // before its number.
    return std::string(name) + "\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     " + std::to_string(colour) + "\r\n";
}
// A group code line followed by its value at six decimals.
inline std::string group(const char* code, double v) { return std::string(code) + "\r\n" + dxfValue(v) + "\r\n"; }

inline std::string pointRecord(double x, double y, int colour = 1) {
    // Each record ends with "  0", which opens the next record or the footer's ENDSEC.
    return recordHead("POINT", colour) + group(" 10", x) + group(" 20", y) + "  0\r\n";
}
inline std::string lineRecord(double x1, double y1, double x2, double y2, int colour = 1) {
    return recordHead("LINE", colour) + group(" 10", x1) + group(" 20", y1) + group(" 11", x2) + group(" 21", y2) +
           "  0\r\n";
}
inline std::string circleRecord(double cx, double cy, double r, int colour = 1) {
    return recordHead("CIRCLE", colour) + group(" 10", cx) + group(" 20", cy) + group(" 40", r) + "  0\r\n";
}
// The angles are in degrees as written to the file, while the renderer tests give arc angles in
// radians.
inline std::string arcRecord(double cx, double cy, double r, double a1Deg, double a2Deg, int colour = 1) {
    return recordHead("ARC", colour) + group(" 10", cx) + group(" 20", cy) + group(" 40", r) + group(" 50", a1Deg) +
           group(" 51", a2Deg) + "  0\r\n";
}

// Records must be the concatenated output of the record builders. An empty string gives the header
// directly followed by the footer.
inline std::string systemDxf(const std::string& records) { return systemDxfHeader() + records + systemDxfFooter(); }

}  // namespace pendrake::testing
