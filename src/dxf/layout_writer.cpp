// Entity records of a saved layout, in the record form of the system's DXF files.
#include "dxf/layout_writer.h"

#include <charconv>
#include <string_view>

#include "calc/number_text.h"
#include "dxf/dxf_writer.h"

namespace pendrake {

namespace {

// The fixed lines of a record, each appended as one piece.
constexpr std::string_view kLineHead = "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n";
constexpr std::string_view kArcHead = "ARC\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n";
constexpr std::string_view kCircleHead = "CIRCLE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n";
constexpr std::string_view kRecordEnd = "  0\r\n";

void beginRecord(std::string& out, std::string_view head, const elmRecord& e) {
    out.append(head);
    char colour[8];
    const auto end = std::to_chars(colour, colour + sizeof colour, e.colorNo).ptr;
    out.append(colour, static_cast<std::size_t>(end - colour)).append("\r\n");
}

// code is the group code line with its CR LF, e.g. " 10\r\n".
void group(std::string& out, std::string_view code, double value) {
    out.append(code);
    appendDxfNumber(out, value);
    out.append("\r\n");
}

double degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

void appendLineEntity(std::string& out, const elmRecord& e) {
    beginRecord(out, kLineHead, e);
    group(out, " 10\r\n", e.startX);
    group(out, " 20\r\n", e.startY);
    group(out, " 11\r\n", e.endX);
    group(out, " 21\r\n", e.endY);
    out.append(kRecordEnd);
}

void appendArcEntity(std::string& out, const elmRecord& e) {
    beginRecord(out, kArcHead, e);
    group(out, " 10\r\n", e.centerX);
    group(out, " 20\r\n", e.centerY);
    group(out, " 40\r\n", e.radius);
    group(out, " 50\r\n", degrees(e.startAng));
    group(out, " 51\r\n", degrees(e.endAng));
    out.append(kRecordEnd);
}

void appendCircleEntity(std::string& out, const elmRecord& e) {
    beginRecord(out, kCircleHead, e);
    group(out, " 10\r\n", e.centerX);
    group(out, " 20\r\n", e.centerY);
    group(out, " 40\r\n", e.radius);
    out.append(kRecordEnd);
}

}  // namespace pendrake
