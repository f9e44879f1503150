// The author's check of a template: the preparation at the defaults, collecting every finding.
#include "pipeline/template_check.h"

#include <cstdint>

#include "calc/string_calc.h"
#include "dxf/dxf_writer.h"
#include "interp/draw_table.h"
#include "model/message_catalogue.h"
#include "model/run_message.h"
#include "pipeline/parameter_box.h"
#include "pipeline/row_code.h"
#include "pipeline/run_observer.h"
#include "pipeline/run_progress.h"
#include "pipeline/template_preparation.h"

namespace pendrake {

namespace {

// A message as a finding reads: its title, a blank, its text.
std::string findingText(const std::string& text, const std::string& title) {
    // Runs a generation run's preparation on a copy of the tables with each box at its default,
    // gathering every finding as a CheckProblem instead of stopping at the first. Checker::run
    // fixes the order: authoring checks on the defaults as read, entering the defaults, making
    // values unique, splitting the checks' sides, then substituting names. A finding in
    // substitution ends the list there. Otherwise replacement rows and main rows are both
    // evaluated and each main row is checked. The value checks and the drawing run only when the
    // stages they depend on had no finding.
    return title.empty() ? text : title + " " + text;
}

std::string findingText(const RunMessage& message) { return findingText(messageText(message), messageTitle(message)); }

// A parameter row that a run uses: rows the file does not hold are NUL cells, and their
// empty boxes make them unused like a "0" row.
bool usedParameter(const std::string& placeholder) {
    // The first-byte test catches a NUL cell, which can be nonempty yet shows as an empty box.
    return placeholder != "0" && !placeholder.empty() && placeholder[0] != '\0';
}

// Only a single byte 1 to 9 other than 5 counts, so a copy code or a double-byte character fails.
bool isDirectionDigit(std::string_view d) { return d.size() == 1 && d[0] >= '1' && d[0] <= '9' && d[0] != '5'; }

// Rows are named counted from 1: index 3 reads as "main row 4".
std::string rowName(const char* table, int row) { return std::string(table) + " " + std::to_string(row + 1); }

class Checker {
public:
    Checker(const TemplateTables& tables, const std::vector<ValueCheck>& checks)
        : source_(tables), t_(tables), checks_(checks) {}

    std::vector<CheckProblem> run() {
        authoringChecks();
        enterDefaults();

        RunObserver quiet;
        // The base RunObserver ignores every call, so the preparation gets its progress object
        // without a bar being shown.
        RunProgress progress(quiet);
        TemplatePreparation prep(t_, progress);
        prep.makeValuesUnique();
        std::vector<std::pair<std::string, std::string>> sides;
        {
            const stringCalc calc(t_);
            // The sides are split after makeValuesUnique but before substituteNames, and
            // valueChecks later evaluates exactly these split texts.
            for (const auto& c : checks_) sides.emplace_back(calc.sepTikan(c.left), calc.sepTikan(c.right));
        }
        prep.substituteNames();
        if (collect(prep, "template") || prep.stopped()) {
            // A stop that collected no finding still needs one problem; an empty list would read
            // as a template that passes.
            if (prep.stopped() && problems_.empty()) add("template", "the placeholders could not be replaced");
            return problems_;
        }

        // Both run, whatever the first finds: every problem is reported.
        const bool replacementsEvaluated = evaluateReplacements();
        const bool mainRowsEvaluated = evaluateMainRows();
        const bool evaluated = replacementsEvaluated && mainRowsEvaluated;
        bool checked = true;
        for (int i = 0; i < kMainRows; ++i) {
            // Row 0 is checked even when its code is "0"; from row 1 on, a "0" code ends the
            // table.
            if (i > 0 && t_.mainTable[static_cast<std::size_t>(i)][rowCode] == "0") break;
            // Every finding of checkRow is kept, so a row that found something added one.
            prep.checkRow(i);
            // collect comes first in the expression so that it runs for every row, even after an
            // earlier row has already failed.
            checked = !collect(prep, rowName("main row", i)) && checked;
        }
        if (evaluated) valueChecks(sides);
        if (evaluated && checked) draw();
        return problems_;
    }

private:
    void add(const std::string& where, const std::string& text) { problems_.push_back({where, text}); }

    // Moves the preparation's findings since the last call into the problems; true when
    // there was one.
    bool collect(TemplatePreparation& prep, const std::string& where) {
        const std::vector<RunMessage> found = prep.takeFindings();
        for (const auto& f : found) add(where, findingText(f));
        return !found.empty();
    }

    void authoringChecks() {
        for (int i = 0; i < kParameterRows; ++i) {
            const auto& p = t_.varTable[static_cast<std::size_t>(i)][valueText];
            if (!usedParameter(p)) continue;
            for (int j = 0; j < i; ++j) {
                // Only the first earlier match is named: if parameters 2 and 5 share a default,
                // parameter 5 is reported as shadowed by parameter 2.
                if (t_.varTable[static_cast<std::size_t>(j)][valueText] != p) continue;
                add(rowName("parameter", i), "has the same default " + p + " as parameter " + std::to_string(j + 1) +
                                                 ": every " + p + " in the expressions is taken as parameter " +
                                                 std::to_string(j + 1) + ", so this one changes nothing");
                break;
            }
        }
        for (int i = kParameterRows; i < kVarRows; ++i) {
            if (usedParameter(t_.varTable[static_cast<std::size_t>(i)][valueText]))
                add(rowName("parameter", i), "has no box in the parameter window (only parameters 1 to 20 have one)");
        }
        // The loop stops one row short of the end because each arc row reads the row after it.
        for (int i = 0; i + 1 < kMainRows; ++i) {
            const auto& code = t_.mainTable[static_cast<std::size_t>(i)][rowCode];
            if (i > 0 && code == "0") break;
            if (rowKind(code) != "a") continue;
            const auto& next = t_.mainTable[static_cast<std::size_t>(i + 1)][rowCode];
            const auto kind = rowKind(next);
            // The end of the table, a p or l row, or a second character that is no direction digit
            // all leave the arc nothing to round towards.
            if (next == "0" || kind == "p" || kind == "l" || !isDirectionDigit(rowDirection(next)))
                add(rowName("main row", i), "is an arc row, but the next row gives no run to round the corner towards");
        }
    }

    // The parameter window shows each default in its box; a run stores the boxes as typed.
    void enterDefaults() {
        for (int i = 0; i < kParameterRows; ++i) {
            auto& row = t_.varTable[static_cast<std::size_t>(i)];
            // A default goes through the window's two conversions: "0" shows as an empty box and
            // is stored as "0", while "12" is stored as "12".
            row[labelText] = enteredValueOf(boxTextOf(row[valueText]));
        }
    }

    bool evaluateReplacements() {
        stringCalc calc(t_);
        bool ok = true;
        for (int i = 0; i < kTikanRows; ++i) {
            auto& row = t_.tikanTable[static_cast<std::size_t>(i)];
            if (row[exprText] == "0") break;
            std::string s = calc.calcDealer(calc.sepStr(row[exprText]), 3, static_cast<std::int16_t>(i));
            const std::string where = rowName("replacement row", i);
            // An empty result marks a failure; the calculator's last error is reported when it has
            // one, and the row's result cell keeps its old text.
            if (s.empty()) {
                if (const auto& error = calc.lastError()) add(where, findingText(*error));
                else add(where, "the expression is empty");
                ok = false;
                continue;
            }
            row[resultText] = std::move(s);
        }
        return ok;
    }

    bool evaluateMainRows() {
        stringCalc calc(t_);
        bool ok = true;
        for (int i = 0; i < kMainRows - 1; ++i) {
            auto& row = t_.mainTable[static_cast<std::size_t>(i)];
            if (i > 0 && row[rowCode] == "0") break;
            if (i > 0 && rowKind(row[rowCode]) == "p") {
                row[distY] = "0";
                continue;
            }
            for (int k : {int(exprX), int(exprY)}) {
                auto& expr = row[static_cast<std::size_t>(k)];
                // Row 0 keeps a distance as read where its expression is "0".
                if (i == 0 && expr == "0") continue;
                std::string s = calc.calcDealer(calc.sepStr(expr), 1, static_cast<std::int16_t>(i));
                const std::string where = rowName("main row", i);
                if (s.empty()) {
                    if (const auto& error = calc.lastError()) add(where, findingText(*error));
                    else add(where, std::string(k == exprX ? "x" : "y") + " expression is empty");
                    ok = false;
                    continue;
                }
                // The result goes into the cell two columns after its expression, so this depends
                // on the main table's column order.
                row[static_cast<std::size_t>(k + 2)] = std::move(s);
            }
        }
        return ok;
    }

    void valueChecks(const std::vector<std::pair<std::string, std::string>>& sides) {
        for (std::size_t i = 0; i < checks_.size(); ++i) {
            const std::string where = "check " + std::to_string(i + 1);
            // Names as the template was read, before the defaults replaced the placeholders.
            std::optional<std::string> problem = unknownNameIn(source_, checks_[i].left);
            if (!problem) problem = unknownNameIn(source_, checks_[i].right);
            if (problem) {
                add(where, *problem);
                continue;
            }
            std::string message;
            // checkHolds gives no value when a side cannot be evaluated, false when the comparison
            // fails, and true when it holds.
            const auto holds = checkHolds(t_, sides[i].first, checks_[i].op, sides[i].second, &message);
            if (!holds) add(where, "cannot be evaluated at the default values: " + message);
            else if (!*holds) add(where, "fails at the default values: " + checks_[i].message);
        }
    }

    void draw() {
        std::string out;
        GenerationEntityWriter writer(out);
        // The entity text written into out is dropped; only the geometry messages and the refusal
        // are kept, in that order.
        const DrawResult result = drawTable(t_, writer);
        for (const auto& m : result.geometryMessages) add("drawing", findingText(m));
        if (!result.ok) add("drawing", result.message.empty() ? "the table cannot be drawn" : result.message);
    }

    const TemplateTables& source_;
    TemplateTables t_;
    const std::vector<ValueCheck>& checks_;
    std::vector<CheckProblem> problems_;
};

}  // namespace

// With no checks, the sides list is empty and valueChecks adds nothing.
std::vector<CheckProblem> checkTemplate(const TemplateTables& tables) { return Checker(tables, {}).run(); }

std::vector<CheckProblem> checkTemplate(const TemplateTables& tables, const std::vector<ValueCheck>& checks) {
    return Checker(tables, checks).run();
}

}  // namespace pendrake
