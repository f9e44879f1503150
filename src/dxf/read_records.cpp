// The reader's rules for an entity's values, in one place for the reader and the drawing sink.
#include "dxf/read_records.h"

#include <cmath>
#include <limits>
#include <string>

#include "dxf/dxf_values.h"
#include "model/constants.h"
#include "model/geometry.h"

namespace pendrake {

namespace {

bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxDrawingValue; }

bool allFinite(const elmRecord& e) {
    for (double v : {e.startX, e.startY, e.endX, e.endY, e.centerX, e.centerY, e.startAng, e.endAng,
                     e.radius, e.elmLength}) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

}  // namespace

std::int32_t nextReadGroup(std::int32_t grpNo) {
    return grpNo <= std::numeric_limits<std::int32_t>::max() - 100 ? grpNo + 100 : grpNo;
}

elmRecord readReferencePoint() {
    elmRecord e;
    e.elmKind = elmPoint;
    e.lineType = std::string("1");  // moved in: assigning the literal trips a false -Wrestrict of GCC 12
    e.colorNo = 1;
    return e;
}

double entityNumber(double value, bool& bad) {
    if (!sane(value)) {
        bad = true;
        return 0;
    }
    return value;
}

double entityAngle(double degrees, bool& bad) {
    const double n = entityNumber(degrees, bad);
    if (std::fabs(n) > kMaxArcAngleDegrees) bad = true;
    return n * kPi / 180;
}

double readEntityNumber(std::string_view text, bool& bad) { return entityNumber(dxfNumber(text), bad); }

double readEntityAngle(std::string_view text, bool& bad) { return entityAngle(dxfNumber(text), bad); }

void finishReadPoint(elmRecord& e) {
    e.grpNo = 0;
    e.elmKind = elmPoint;
    e.endX = e.startX;
    e.endY = e.startY;
    e.centerX = e.centerY = e.startAng = e.endAng = e.radius = e.elmLength = 0;
}

bool finishReadElement(elmRecord& e, bool bad) {
    completeElement(e);
    atMostOneTurn(e);
    // A negative radius or a negative arc length is no drawing, and would be counted as a
    // negative length.
    if (e.radius < 0 || e.elmLength < 0) bad = true;
    return !bad && allFinite(e);
}

}  // namespace pendrake
