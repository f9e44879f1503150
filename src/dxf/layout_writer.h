// Entity records of a saved layout: one LINE, ARC or CIRCLE record per element record.
#pragma once

#include <string>

#include "model/elm_record.h"

namespace pendrake {

// Each writer appends one complete record (entity name to its closing "  0") to a text
// held in memory; the export puts header, records and footer on disk in one piece.
// Layer "1" and line type "CONTINUOUS" are fixed; the colour line is colorNo as a plain
// integer. A line of length 0 is written like any other.
void appendLineEntity(std::string& out, const elmRecord& e);
// Angles go out in degrees; a negative start angle (an arc across direction 0) stays negative.
void appendArcEntity(std::string& out, const elmRecord& e);
void appendCircleEntity(std::string& out, const elmRecord& e);

}  // namespace pendrake
