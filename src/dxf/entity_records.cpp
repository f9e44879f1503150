// Entity records of the system's DXF form: fixed lines appended in pieces, numbers through the cache.
#include "dxf/entity_records.h"

#include "dxf/dxf_writer.h"

namespace pendrake {

namespace {

// The fixed lines from the entity name to the colour's code line, each appended as one piece.
constexpr std::string_view kPointHead = "POINT\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n";
constexpr std::string_view kLineHead = "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n";
constexpr std::string_view kArcHead = "ARC\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n";
constexpr std::string_view kCircleHead = "CIRCLE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n";
constexpr std::string_view kRecordEnd = "  0\r\n";

void beginRecord(std::string& out, std::string_view head, DxfColourLine colour) {
    out.append(head).append(colour.lead).append(colour.text).append("\r\n");
}

// codeLine is the group code line with its CR LF, e.g. " 10\r\n".
void group(std::string& out, std::string_view codeLine, double value) {
    out.append(codeLine);
    appendDxfNumber(out, value);
    out.append("\r\n");
}

}  // namespace

void appendPointRecord(std::string& out, DxfColourLine colour, double x, double y) {
    beginRecord(out, kPointHead, colour);
    group(out, " 10\r\n", x);
    group(out, " 20\r\n", y);
    out.append(kRecordEnd);
}

void appendLineRecord(std::string& out, DxfColourLine colour, double x1, double y1, double x2, double y2) {
    beginRecord(out, kLineHead, colour);
    group(out, " 10\r\n", x1);
    group(out, " 20\r\n", y1);
    group(out, " 11\r\n", x2);
    group(out, " 21\r\n", y2);
    out.append(kRecordEnd);
}

void appendCircleRecord(std::string& out, DxfColourLine colour, double cx, double cy, double r) {
    beginRecord(out, kCircleHead, colour);
    group(out, " 10\r\n", cx);
    group(out, " 20\r\n", cy);
    group(out, " 40\r\n", r);
    out.append(kRecordEnd);
}

void appendArcRecord(std::string& out, DxfColourLine colour, double cx, double cy, double r, double a1,
                     double a2) {
    beginRecord(out, kArcHead, colour);
    group(out, " 10\r\n", cx);
    group(out, " 20\r\n", cy);
    group(out, " 40\r\n", r);
    group(out, " 50\r\n", a1);
    group(out, " 51\r\n", a2);
    out.append(kRecordEnd);
}

}  // namespace pendrake
