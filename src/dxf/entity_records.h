// Entity records of the system's DXF form, the one writer behind the generation run and the layout save.
// Inline: a record is a handful of appends, and the callers write tens of thousands of them.
#pragma once

#include <cstring>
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

// One record made in place and appended to the text in one piece: numbers are written
// straight into it, and every fixed piece has a size known here, so no copy of a variable
// length is made per value (their start costs more than the bytes of a short line).
class Record {
public:
    Record(std::string& out, const Heads& heads, DxfColourLine colour) : out_(out) {
        const std::string_view head = heads[static_cast<unsigned char>(colour.form)];
        out.append(head).append(colour.text).append("\r\n");
    }
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // codeLine is the group code line with its CR LF, e.g. " 10\r\n".
    void group(const char (&codeLine)[6], double value) {
        std::memcpy(chars_ + n_, codeLine, 5);
        n_ += 5;
        n_ += putDxfNumber(chars_ + n_, value);
        std::memcpy(chars_ + n_, "\r\n", 2);
        n_ += 2;
    }

    // The closing "  0" line, and the record into the text.
    ~Record() {
        std::memcpy(chars_ + n_, "  0\r\n", 5);
        out_.append(chars_, n_ + 5);
    }

private:
    static constexpr std::size_t kMaxGroups = 5;
    std::string& out_;
    std::size_t n_ = 0;
    char chars_[kMaxGroups * (5 + kDxfNumberRoom + 2) + 5];
};

}  // namespace dxf_record

// Each appends one complete record, entity name to its closing "  0", with layer "1" and
// line type "CONTINUOUS"; every value line is appendDxfNumber of its value, so the bytes
// are those of formatDxfNumber. Arc angles are in degrees. Nothing is left out here: a
// line of length 0 is written like any other.
inline void appendPointRecord(std::string& out, DxfColourLine colour, double x, double y) {
    dxf_record::Record r(out, dxf_record::kPoint, colour);
    r.group(" 10\r\n", x);
    r.group(" 20\r\n", y);
}

inline void appendLineRecord(std::string& out, DxfColourLine colour, double x1, double y1, double x2, double y2) {
    dxf_record::Record r(out, dxf_record::kLine, colour);
    r.group(" 10\r\n", x1);
    r.group(" 20\r\n", y1);
    r.group(" 11\r\n", x2);
    r.group(" 21\r\n", y2);
}

inline void appendCircleRecord(std::string& out, DxfColourLine colour, double cx, double cy, double r) {
    dxf_record::Record c(out, dxf_record::kCircle, colour);
    c.group(" 10\r\n", cx);
    c.group(" 20\r\n", cy);
    c.group(" 40\r\n", r);
}

inline void appendArcRecord(std::string& out, DxfColourLine colour, double cx, double cy, double r, double a1,
                            double a2) {
    dxf_record::Record c(out, dxf_record::kArc, colour);
    c.group(" 10\r\n", cx);
    c.group(" 20\r\n", cy);
    c.group(" 40\r\n", r);
    c.group(" 50\r\n", a1);
    c.group(" 51\r\n", a2);
}

}  // namespace pendrake
