// Entity records of a saved layout: element records through the one record writer.
#include "dxf/layout_writer.h"

#include <charconv>
#include <string_view>

#include "dxf/entity_records.h"
#include "model/constants.h"

namespace pendrake {

namespace {

// The layout's colour line: colorNo as a plain integer, no blanks. buf must outlive the result.
DxfColourLine layoutColour(char (&buf)[8], const elmRecord& e) {
    const auto end = std::to_chars(buf, buf + sizeof buf, e.colorNo).ptr;
    return {DxfColourForm::bare, std::string_view(buf, static_cast<std::size_t>(end - buf))};
}

double degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

void appendLineEntity(std::string& out, const elmRecord& e) {
    char colour[8];
    appendLineRecord(out, layoutColour(colour, e), e.startX, e.startY, e.endX, e.endY);
}

void appendArcEntity(std::string& out, const elmRecord& e) {
    char colour[8];
    appendArcRecord(out, layoutColour(colour, e), e.centerX, e.centerY, e.radius, degrees(e.startAng),
                    degrees(e.endAng));
}

void appendCircleEntity(std::string& out, const elmRecord& e) {
    char colour[8];
    appendCircleRecord(out, layoutColour(colour, e), e.centerX, e.centerY, e.radius);
}

}  // namespace pendrake
