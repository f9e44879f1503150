// Values as the DXF readers take them from drawings of any program: numbers, arc sweeps, units.
#pragma once

#include <string_view>

#include "model/drawing_store.h"

namespace pendrake {

// The number a DXF value line holds. Files of other programs write exponents with either
// letter ("2.5e+02", "1E-05"); the template pipeline's rule (numericValue) knows only "E",
// so a lower-case one is read as if it were upper-case. A line that names no finite number
// ("nan", "-inf", "Infinity", "1.#INF", "-1.#IND") is NaN, so that the element carrying it
// is dropped instead of standing at 0. Anything else reads as numericValue reads it.
double dxfNumber(std::string_view text);

// An arc whose stored sweep (end minus start, radians) is more than a whole turn draws the
// whole circle once: it becomes a full turn ending where its end direction lies, and its
// end points and length are completed again. Other records are left as they are.
void atMostOneTurn(elmRecord& arc);

// Millimetres per drawing unit of a $INSUNITS code (1 inches, 6 metres, ...); 1 for 0
// (no units named) and 4 (millimetres); 0 for a code that names no unit.
double millimetresPerUnit(int insUnits);

// The English name of the unit of a $INSUNITS code ("inches"); empty for an unknown code.
std::string_view unitName(int insUnits);

}  // namespace pendrake
