// Entity records of the system's DXF form, the one writer behind the generation run and the layout save.
// Inline: a record is a handful of appends, and the callers write tens of thousands of them.
#pragma once

#include <string>
#include <string_view>

#include "dxf/dxf_writer.h"

namespace pendrake {

// The value line after " 62" has two forms: the generation run writes five blanks and the
// interpreter's colour text, the layout save the colour number alone. The blanks belong to
// the record's fixed lines, so that no caller has to join them to its text.
enum class DxfColourForm : unsigned char { afterFiveBlanks = 0, bare = 1 };
struct DxfColourLine {
    DxfColourForm form;
    std::string_view text;
};

namespace dxf_record {

// The fixed lines from the entity name up to the colour text, one per colour form (in the
// order of DxfColourForm), each appended as one piece.
using Heads = std::string_view[2];
inline constexpr Heads kPoint = {"POINT\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     ",
                                 "POINT\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n"};
inline constexpr Heads kLine = {"LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     ",
                                "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n"};
inline constexpr Heads kArc = {"ARC\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     ",
                               "ARC\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n"};
inline constexpr Heads kCircle = {"CIRCLE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     ",
                                  "CIRCLE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n"};

inline void begin(std::string& out, const Heads& heads, DxfColourLine colour) {
    out.append(heads[static_cast<unsigned char>(colour.form)]).append(colour.text).append("\r\n");
}

// codeLine is the group code line with its CR LF, e.g. " 10\r\n".
inline void group(std::string& out, std::string_view codeLine, double value) {
    out.append(codeLine);
    appendDxfNumber(out, value);
    out.append("\r\n");
}

inline void end(std::string& out) { out.append("  0\r\n"); }

}  // namespace dxf_record

// Each appends one complete record, entity name to its closing "  0", with layer "1" and
// line type "CONTINUOUS"; every value line is appendDxfNumber of its value, so the bytes
// are those of formatDxfNumber. Arc angles are in degrees. Nothing is left out here: a
// line of length 0 is written like any other.
inline void appendPointRecord(std::string& out, DxfColourLine colour, double x, double y) {
    using namespace dxf_record;
    begin(out, kPoint, colour);
    group(out, " 10\r\n", x);
    group(out, " 20\r\n", y);
    end(out);
}

inline void appendLineRecord(std::string& out, DxfColourLine colour, double x1, double y1, double x2, double y2) {
    using namespace dxf_record;
    begin(out, kLine, colour);
    group(out, " 10\r\n", x1);
    group(out, " 20\r\n", y1);
    group(out, " 11\r\n", x2);
    group(out, " 21\r\n", y2);
    end(out);
}

inline void appendCircleRecord(std::string& out, DxfColourLine colour, double cx, double cy, double r) {
    using namespace dxf_record;
    begin(out, kCircle, colour);
    group(out, " 10\r\n", cx);
    group(out, " 20\r\n", cy);
    group(out, " 40\r\n", r);
    end(out);
}

inline void appendArcRecord(std::string& out, DxfColourLine colour, double cx, double cy, double r, double a1,
                            double a2) {
    using namespace dxf_record;
    begin(out, kArc, colour);
    group(out, " 10\r\n", cx);
    group(out, " 20\r\n", cy);
    group(out, " 40\r\n", r);
    group(out, " 50\r\n", a1);
    group(out, " 51\r\n", a2);
    end(out);
}

}  // namespace pendrake
