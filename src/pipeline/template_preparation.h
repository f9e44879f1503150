// The four preparation stages of a generation run and the check of one main row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/template_tables.h"
#include "pipeline/run_progress.h"
#include "port/message_port.h"

namespace pendrake {

class stringCalc;

// Longest expression (in bytes) that the substitution may leave in a cell, and that may
// reach the evaluator once the references are replaced. Any expression of a template
// file fits: a 108-byte replacement field holds at most 36 references, and 36 number
// texts of 21 characters with their operators take 791 bytes. Only long entered values,
// or values that carry operators and grow again on every run, reach it. With it the
// evaluation of all 650 expressions of a run stays well under a second of work.
inline constexpr std::size_t kMaxExpressionLength = 800;

// Works on the tables in place; the outcome of every stage is the tables and errFlag.
// During a run varTable's labelText holds the entered values (V), valueText the
// placeholders (P). A finding shows its message through the port and sets errFlag to 1;
// nothing ever clears it here.
class TemplatePreparation {
public:
    TemplatePreparation(TemplateTables& tables, port::MessagePort& messages, std::int16_t& errFlag,
                        RunProgress& progress)
        : tables_(tables), messages_(messages), errFlag_(errFlag), progress_(progress) {}

    // Appends letters to entered values that equal an earlier value or any placeholder.
    void makeValuesUnique();
    // Replaces placeholders by the entered values in every expression, then makes the
    // entered values the placeholders. Refuses (and changes nothing) when a result would
    // be longer than kMaxExpressionLength.
    void substituteNames();
    // Evaluates the replacement rows in order up to the first "0".
    void evaluateReplacements();
    // Evaluates the distances of the main rows and checks each row up to the first "0".
    void evaluateMainRows();
    // One main row (from 0); at most one finding.
    void checkRow(int row);

private:
    void appendLetter(std::string& value);
    // Shows the evaluator's message of an expression that gave no value, if it has one.
    void evaluationFailed(const stringCalc& calc);
    void inputError(int row, const std::string& message);
    // Shows the message of an overlong expression of a main row or a replacement row.
    void tooLong(int row, bool replacementRow);

    TemplateTables& tables_;
    port::MessagePort& messages_;
    std::int16_t& errFlag_;
    RunProgress& progress_;
    int letters_ = 0;
};

// The text makeValuesUnique appends as its n-th append of a run (n from 0): the letters a
// to z first; after them the count past z written in base 25, lowest digit first, with
// the upper-case letters A to Z without E as digits. Upper case keeps the text apart from
// the function names and the separators n, s, r, g; E is left out because it starts an
// exponent. So every append is ASCII, is skipped by the numeric value rule and differs
// from every other append of the run.
std::string uniqueSuffix(int n);

}  // namespace pendrake
