// Entity records of a saved layout, in the record form of the system's DXF files.
#include "dxf/layout_writer.h"

#include "calc/number_text.h"
#include "dxf/dxf_writer.h"

namespace pendrake {

namespace {

void line(std::string& out, const char* text) { out.append(text).append("\r\n"); }

void beginRecord(std::string& out, const char* name, const elmRecord& e) {
    line(out, name);
    line(out, "  8");
    line(out, "1");
    line(out, "  6");
    line(out, "CONTINUOUS");
    line(out, " 62");
    out.append(std::to_string(e.colorNo)).append("\r\n");
}

void group(std::string& out, const char* code, double value) {
    line(out, code);
    out.append(formatDxfNumber(value)).append("\r\n");
}

double degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

void appendLineEntity(std::string& out, const elmRecord& e) {
    beginRecord(out, "LINE", e);
    group(out, " 10", e.startX);
    group(out, " 20", e.startY);
    group(out, " 11", e.endX);
    group(out, " 21", e.endY);
    line(out, "  0");
}

void appendArcEntity(std::string& out, const elmRecord& e) {
    beginRecord(out, "ARC", e);
    group(out, " 10", e.centerX);
    group(out, " 20", e.centerY);
    group(out, " 40", e.radius);
    group(out, " 50", degrees(e.startAng));
    group(out, " 51", degrees(e.endAng));
    line(out, "  0");
}

void appendCircleEntity(std::string& out, const elmRecord& e) {
    beginRecord(out, "CIRCLE", e);
    group(out, " 10", e.centerX);
    group(out, " 20", e.centerY);
    group(out, " 40", e.radius);
    line(out, "  0");
}

}  // namespace pendrake
