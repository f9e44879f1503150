// The four preparation stages of a generation run and the check of one main row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <vector>

#include "model/run_message.h"
#include "model/template_tables.h"
#include "pipeline/run_progress.h"

namespace pendrake {

class stringCalc;

// Longest expression (in bytes) that the substitution may leave in a cell, and that may
// reach the evaluator once the references are replaced. Any expression of a template
// file fits: a 108-byte replacement field holds at most 36 references, and 36 number
// texts of 21 characters with their operators take 791 bytes. Only long entered values,
// or values that carry operators and grow again on every run, reach it. With it the
// evaluation of all 650 expressions of a run stays well under a second of work.
inline constexpr std::size_t kMaxExpressionLength = 800;

// Works on the tables in place; the outcome of every stage is the tables, the findings and
// whether the preparation stopped. During a run varTable's labelText holds the entered
// values (V), valueText the placeholders (P). A finding is kept in findings() and stops the
// preparation; an expression that gives no value and no message stops it without one.
// Nothing ever clears stopped() here.
class TemplatePreparation {
public:
    TemplatePreparation(TemplateTables& tables, RunProgress& progress) : tables_(tables), progress_(progress) {}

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

    // True once a stage found something (errFlag 1 of the run).
    bool stopped() const { return stopped_; }
    // The findings in the order they arose.
    const std::vector<RunMessage>& findings() const { return findings_; }
    // Hands the findings over and forgets them; stopped() stays.
    std::vector<RunMessage> takeFindings() {
        std::vector<RunMessage> taken;
        taken.swap(findings_);
        return taken;
    }

private:
    void appendLetter(std::string& value);
    // Keeps the evaluator's finding of an expression that gave no value, if it has one.
    void evaluationFailed(const stringCalc& calc);
    void inputError(int row, RunMessageKind kind);
    // Keeps the finding of an overlong expression of a main row or a replacement row.
    void tooLong(int row, bool replacementRow);

    TemplateTables& tables_;
    RunProgress& progress_;
    std::vector<RunMessage> findings_;
    bool stopped_ = false;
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
