// What a parameter box accepts: a plain decimal number, typed in ASCII or full-width characters.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/number_chars.h"
#include "model/run_message.h"
#include "model/template_tables.h"

namespace pendrake {

// A number as a box takes it: an optional sign, digits with at most one decimal point and
// at least one digit ("12", "-3.5", "+.5", "12."), with blanks allowed before and after.
// No exponent ("1e9"), no comma ("120,5"), no blank inside, nothing else after it.
bool isBoxNumber(const std::string& text);

// The text a box hands to its placeholders: full-width characters as ASCII and the blanks
// around the number dropped. Every expression sees the value the box check read: a text
// substituted as typed would put " +5" after a minus as "80- +5", which the evaluator
// reads as 85 (a blank ends the sign's reach), and "-5" as 75.
std::string boxValueText(const std::string& text);

// True when the parameter row takes a value from its box: it has a default. A row whose
// default is "0" (or empty, or a NUL cell of a short file) replaces nothing but the
// template's literal zeros, so its box is not for typing.
bool boxInUse(const PairRow& parameterRow);

// The finding for a box text that a run must refuse, or nothing when it is fine: an empty
// box always is (it keeps its meaning, the parameter's placeholders become 0); a box in
// use must hold a number (after the full-width conversion, asciiNumberText); a box not in use must be empty.
std::optional<RunMessage> boxTextFinding(const TemplateTables& tables, int box, const std::string& text);
// The same as the message text: the box as "3 角R" (or "3" without a caption), then the
// reason ("3 角R: 数値を入力してください。").
std::optional<std::string> boxTextProblem(const TemplateTables& tables, int box, const std::string& text);

// The first finding of the twenty boxes, in box order, and its message text.
std::optional<RunMessage> boxTextsFinding(const TemplateTables& tables,
                                          const std::array<std::string, kParameterRows>& texts);
std::optional<std::string> boxTextsProblem(const TemplateTables& tables,
                                           const std::array<std::string, kParameterRows>& texts);

// An empty box in use counts as its written meaning (the parameter is 0). When a run with
// such a box stops, the stop is told as the empty box's when filling it in lets the run
// draw: the first empty box in use (in box order) whose default alone lets `draws` pass;
// else, when all of them at their defaults do, the first of them. Nothing otherwise (no
// empty box in use, or the stop has another cause), and nothing is asked of `draws` then.
std::optional<int> blamedEmptyBox(const TemplateTables& tables, const std::array<std::string, kParameterRows>& texts,
                                  const std::function<bool(const std::array<std::string, kParameterRows>&)>& draws);
// The boxEmpty finding for that box.
RunMessage emptyBoxFinding(const TemplateTables& tables, int box);

// The box a finding is about, from 0: the box findings' own; a failed template check whose
// text begins with a box number and a blank ("5 穴半径r: ..."), that box. Else nothing.
std::optional<int> boxOfFinding(const RunMessage& finding);

}  // namespace pendrake
