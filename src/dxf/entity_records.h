// Entity records of the system's DXF form, the one writer behind the generation run and the layout save.
#pragma once

#include <string>
#include <string_view>

namespace pendrake {

// The value line after " 62" has two forms: the generation run writes five blanks and the
// interpreter's colour text, the layout save the colour number alone. The lead is written
// before the text so that no caller has to join the two first.
struct DxfColourLine {
    std::string_view lead;
    std::string_view text;
};

// Each appends one complete record, entity name to its closing "  0", with layer "1" and
// line type "CONTINUOUS"; every value line is appendDxfNumber of its value, so the bytes
// are those of formatDxfNumber. Arc angles are in degrees. Nothing is left out here: a
// line of length 0 is written like any other.
void appendPointRecord(std::string& out, DxfColourLine colour, double x, double y);
void appendLineRecord(std::string& out, DxfColourLine colour, double x1, double y1, double x2, double y2);
void appendCircleRecord(std::string& out, DxfColourLine colour, double cx, double cy, double r);
void appendArcRecord(std::string& out, DxfColourLine colour, double cx, double cy, double r, double a1,
                     double a2);

}  // namespace pendrake
