// Option cells that name a replacement row: an arc or circle radius, and how often a copy row replays.
#pragma once

#include <optional>
#include <string>

#include "model/template_tables.h"

namespace pendrake {

// The three forms start with a character that no number, placeholder or point switch of
// an option cell can start with, so a template without them reads as it always did:
//   =N  (arc and circle rows) the radius is the result of replacement row xN;
//   *N  (copy rows) the range is replayed xN times, one replay after the other;
//   @N  (copy rows) the range is replayed xN times around a full turn, the k-th replay
//       (k from 0) turned by k * 360 / xN degrees anticlockwise about where it starts.
// N is 1 to 50 written in digits.
enum class OptionForm { plain, radiusRef, repeat, turnRepeat };

OptionForm optionForm(const std::string& option);

// The replacement row (from 0) that a "=N", "*N" or "@N" cell names; nothing when the
// digits name no row.
std::optional<int> referencedRow(const std::string& option);

// The value of replacement row `row` (from 0) as the run left it.
double replacementValue(const TemplateTables& tables, int row);

// A count as a copy row replays it: the value rounded halves to even, 0 below 0 and for
// what is not a number, and at most `cap` (a larger count is refused by the replay
// budget anyway, and is never looped over).
long long replayCount(double value, long long cap);

}  // namespace pendrake
