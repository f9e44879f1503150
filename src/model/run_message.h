// The findings of the core as values: what happened and the data concerned, never the words.
#pragma once

#include <string>

namespace pendrake {

// Every message the core gives. The words of each are in the catalogue
// (model/message_catalogue.h); the value names only the kind and its data.
enum class RunMessageKind {
    // The evaluator's (calcDealer): names the table and row of the expression.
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

    // The preparation's row checks (checkRow): row of the main table.
    noArcRadius,
    inputMistake,
    noCopyStart,
    noCopyEnd,
    colourControl,
    colourNotNumber,
    // An expression longer than kMaxExpressionLength: table main or replacement, and row.
    expressionTooLong,

    // The box check: row is the box (from 0), detail its caption (may be empty).
    boxNotInUse,
    boxNotANumber,
    // An empty box in use whose written meaning (0) is what keeps the run from drawing.
    boxEmpty,
    // The template's checks: detail is the failed check's own message, or why the checks
    // file could not be used.
    checkFailed,
    checksUnusable,
    // The interpreter refused the table; detail is its own text.
    drawingRefused,

    // Writing the drawing of a run: path and detail (the reason) for cannotWrite.
    notSjis,
    cannotWrite,

    // The readers: a file not of our form, larger than the bound, more elements than a
    // slot holds (number: the bound), a polyline of more vertices than planned.
    notOurForm,
    fileTooLarge,
    elementLimit,
    vertexLimit,

    // Loading a slot without a file name.
    noFileName,

    // Saving the layout: coordinates a reader could not take back (path), a file that
    // could not be saved (path, detail the reason), and the question before replacing a file.
    coordinatesTooLarge,
    cannotSave,
    overwriteQuestion,
};

// The evaluator's tables as its whitchGrid names them: 1 main, 3 replacement, other none.
enum class MessageTable { none, main, replacement };

// One finding. Only the fields its kind names are set; row counts from 0 as indNo does.
struct RunMessage {
    RunMessageKind kind = RunMessageKind::brackets;
    MessageTable table = MessageTable::none;
    int row = 0;
    long long number = 0;
    std::string path;    // UTF-8
    std::string detail;  // a short reason or a text the finding carries as data
};

// A finding of the evaluator (with its place) or of any kind without further data.
RunMessage makeRunMessage(RunMessageKind kind, MessageTable table = MessageTable::none, int row = 0);
// A finding that carries a path and a reason (cannotWrite, coordinatesTooLarge, cannotSave).
RunMessage makePathMessage(RunMessageKind kind, std::string path, std::string detail = {});
// A finding that carries a text (checkFailed, checksUnusable, drawingRefused, boxes).
RunMessage makeDetailMessage(RunMessageKind kind, std::string detail, int row = 0);

}  // namespace pendrake
