// The messages of the evaluator and the arc geometry as values, and the text the user reads.
#pragma once

#include <string>

namespace pendrake {

enum class RunMessageKind {
    // The evaluator's (calcDealer): the message names the table and row of the expression.
    brackets,
    divideByZero,
    tan90,
    tan90Nested,  // the same finding as tan90, as the bracketed-argument rules word it
    arcSine,
    arcCosine,
    sqrtNegative,
    sqrtNegativeBracket,  // a bracketed argument of the whole expression: ends with "。"
    // Our own: a logarithm of zero or less, a result that is no number (a negative base to
    // a fractional power, zero to a negative power, beyond the range of a double), nesting
    // or work beyond any template.
    logArgument,
    notANumber,
    tooDeep,
    tooComplex,
    // The arc geometry's (pointAngle): two equal points have no direction. Names no place.
    samePoints,
};

// The evaluator's tables as its whitchGrid names them: 1 main, 3 replacement, other none.
enum class MessageTable { none, main, replacement };

// One message of the evaluator or the geometry. text and title are the box's own words
// (text without the place); table and row say where, row counted from 0 as indNo is.
// Geometry messages leave table none and row 0, and name no place.
struct RunMessage {
    RunMessageKind kind = RunMessageKind::brackets;
    std::string text;
    std::string title;
    MessageTable table = MessageTable::none;
    int row = 0;
};

// The message of the kind with its own text and title.
RunMessage makeRunMessage(RunMessageKind kind, MessageTable table = MessageTable::none, int row = 0);

// The box text as the user reads it. An evaluator message ends with the table's name, "の",
// the row from 1 after the blank that stands for its plus sign, and "行目":
// "0で割っているものがあります・・メインの表の 4行目". A geometry message is its text alone.
std::string messageText(const RunMessage& message);

}  // namespace pendrake
