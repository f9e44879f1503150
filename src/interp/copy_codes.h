// Direction digits, the eight copy codes as symmetries of the square, and their combination.
#pragma once

#include <string>

#include "model/template_tables.h"

namespace pendrake {

// One drawing axis of a row's movement: sign -1, 0 or +1 from the direction digit and the
// distance cell travelled along it. The distance keeps its own sign; the shortening of a
// line row acts against the digit's sign, not the distance's.
struct AxisMove {
    int sign = 0;
    double amount = 0;
    double displacement() const { return sign == 0 ? 0.0 : sign * amount; }
};

struct MappedMove {
    AxisMove x, y;
};

// Direction digit of a command cell: its second character when that is one of 1-4, 6-9,
// otherwise 4 (a missing character, "5" and "0" included).
int directionDigit(const std::string& rowCode);

// True for the eight digits that name a direction.
bool isDirectionDigit(char c);

// The movement of a row with direction digit `digit` and distances dx, dy, mapped by copy
// code 1 to 8 (1 leaves it as written). Codes 2, 4, 6 and 8 exchange the distances.
MappedMove mapMove(int digit, double dx, double dy, int code);

// The row's own movement (digit from column 0, distances from columns 4 and 5) under a code.
MappedMove rowMove(const MainRow& row, int code);

// Copy code 1 to 8 from a character, 0 when it is none.
int copyCode(char c);

// The code a copy row with code `nested` replays under inside a range replayed under
// `enclosing`; empty text when either is not "1" to "8".
std::string joinCode(const std::string& enclosing, const std::string& nested);

}  // namespace pendrake
