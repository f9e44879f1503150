// How the reader makes an entity's values a slot's record; the DXF reader and the drawing sink share it.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/elm_record.h"

namespace pendrake {

// The group number of the elements before the first POINT in slot 50.
inline constexpr std::int32_t kFirstReadGroup = 1000;

// The group number after one more POINT: 100 more, saturating instead of wrapping, so it
// never turns negative.
std::int32_t nextReadGroup(std::int32_t grpNo);

// The record a slot starts with before the first entity: the reference point.
elmRecord readReferencePoint();

// A coordinate or radius value line as a number. A value that is not finite or lies
// beyond the bounds of a drawing marks the entity bad and reads as 0.
double readEntityNumber(std::string_view text, bool& bad);
// An arc angle value line (degrees) as the record keeps it (radians); an angle beyond
// kMaxArcAngleDegrees marks the entity bad as well.
double readEntityAngle(std::string_view text, bool& bad);
// The same two for a value line already read as a number.
double entityNumber(double value, bool& bad);
double entityAngle(double degrees, bool& bad);

// A POINT read without a bad value, made the slot's reference point: a point of no size.
void finishReadPoint(elmRecord& e);

// A LINE, ARC or CIRCLE completed from its values (completeElement). False when it is no
// drawing and is dropped: bad, a value not finite, a negative radius or arc length.
bool finishReadElement(elmRecord& e, bool bad);

}  // namespace pendrake
