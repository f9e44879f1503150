// Preparation stages: distinct values, placeholder substitution, evaluation, row checks.
#include "pipeline/template_preparation.h"

#include <array>
#include <vector>

#include "calc/string_calc.h"
#include "interp/counted_rows.h"
#include "pipeline/row_code.h"

namespace pendrake {

namespace {

bool isSet(const std::string& cell) { return cell != "0"; }

// A colour is written into the drawing as its own value line: a line end or another
// control character in it would split or corrupt the file. NUL bytes alone are the cells
// of rows a short file lacks; they count only in rows that move or draw with their colour.
bool badColour(const std::string& cell, std::string_view kind) {
    bool nul = false;
    for (unsigned char c : cell) {
        if ((c > 0 && c < 0x20) || c == 0x7F) return true;
        nul = nul || c == 0;
    }
    return nul && (kind == "0" || kind == "5");
}

// A colour the drawing would carry as a text that is no colour number ("A", "表"). "0"
// keeps the pen's colour; an empty cell and one of NUL bytes alone are what the rows of an
// empty or short file hold, and stay as they always were.
bool colourNotNumber(const std::string& cell) {
    if (cell.empty() || isColourNumber(cell)) return false;
    return cell.find_first_not_of('\0') != std::string::npos;
}

}  // namespace

std::string uniqueSuffix(int n) {
    if (n < 26) return std::string(1, static_cast<char>('a' + n));
    static constexpr char kDigits[] = "ABCDFGHIJKLMNOPQRSTUVWXYZ";
    constexpr int kBase = sizeof kDigits - 1;
    int m = n - 26;
    std::string tag;
    do {
        tag.push_back(kDigits[m % kBase]);
        m /= kBase;
    } while (m > 0);
    return tag;
}

void TemplatePreparation::appendLetter(std::string& value) {
    value += uniqueSuffix(letters_);
    ++letters_;
}

void TemplatePreparation::makeValuesUnique() {
    auto& vars = tables_.varTable;
    letters_ = 0;
    for (int i = 0; i < kVarRows - 1; ++i) {
        for (int j = i + 1; j < kVarRows; ++j) {
            const auto& vi = vars[static_cast<std::size_t>(i)][labelText];
            auto& vj = vars[static_cast<std::size_t>(j)][labelText];
            if (vj == vi && vi != "0") appendLetter(vj);
        }
    }
    // A value equal to its own placeholder gets a letter as well (j == i).
    for (int i = 0; i < kVarRows; ++i) {
        for (int j = 0; j < kVarRows; ++j) {
            const auto& pi = vars[static_cast<std::size_t>(i)][valueText];
            auto& vj = vars[static_cast<std::size_t>(j)][labelText];
            if (vj == pi && vars[static_cast<std::size_t>(i)][labelText] != "0") appendLetter(vj);
        }
    }
}

void TemplatePreparation::substituteNames() {
    stringCalc calc(tables_);

    // Every result is worked out before any cell changes, so that a refused run leaves
    // the tables as they were and a later run still finds its placeholders.
    struct Change {
        std::string* cell;
        std::string text;
    };
    std::vector<Change> changes;
    changes.reserve(kMainRows * 3 + kTikanRows);
    // Stops at the first overlong cell or result, so that a huge entered value is never
    // copied into more than one cell.
    auto substitute = [&](std::string& cell) {
        if (cell.size() > kMaxExpressionLength) return false;
        std::string text = calc.sepTikan(cell);
        if (text.size() > kMaxExpressionLength) return false;
        changes.push_back({&cell, std::move(text)});
        return true;
    };

    for (int i = 0; i < kMainRows; ++i) {
        progress_.raise();
        auto& row = tables_.mainTable[static_cast<std::size_t>(i)];
        const auto kind = rowKind(row[rowCode]);
        if (kind == "p") continue;
        // An arc radius that names a replacement row ("=N") holds no placeholder: its digits
        // are a row number, not a value.
        const bool radiusText = kind == "a" && optionForm(row[rowOption]) != OptionForm::radiusRef;
        const bool fits = (!radiusText || substitute(row[rowOption])) && substitute(row[exprX]) && substitute(row[exprY]);
        if (!fits) {
            tooLong(i, false);
            return;
        }
    }
    for (int i = 0; i < kTikanRows; ++i) {
        if (!substitute(tables_.tikanTable[static_cast<std::size_t>(i)][exprText])) {
            tooLong(i, true);
            return;
        }
    }

    for (auto& c : changes) *c.cell = std::move(c.text);
    for (auto& var : tables_.varTable) {
        if (var[labelText] != "0") var[valueText] = var[labelText];
        var[labelText] = "0";
    }
}

void TemplatePreparation::evaluateReplacements() {
    stringCalc calc(tables_);
    for (int i = 0; i < kTikanRows; ++i) {
        auto& row = tables_.tikanTable[static_cast<std::size_t>(i)];
        if (row[exprText] == "0") return;
        // Later rows still hold the result that the template file gave them when this row reads them.
        const std::string text = calc.sepStr(row[exprText]);
        if (text.size() > kMaxExpressionLength) {
            tooLong(i, true);
            return;
        }
        std::string s = calc.calcDealer(text, 3, static_cast<std::int16_t>(i));
        if (s.empty()) {
            evaluationFailed(calc);
            return;
        }
        row[resultText] = std::move(s);
    }
}

void TemplatePreparation::evaluateMainRows() {
    stringCalc calc(tables_);
    auto evaluate = [&](MainRow& row, int expr, int dist, int i) {
        const std::string text = calc.sepStr(row[static_cast<std::size_t>(expr)]);
        if (text.size() > kMaxExpressionLength) {
            tooLong(i, false);
            return false;
        }
        row[static_cast<std::size_t>(dist)] = calc.calcDealer(text, 1, static_cast<std::int16_t>(i));
        if (row[static_cast<std::size_t>(dist)].empty()) {
            evaluationFailed(calc);
            return false;
        }
        return true;
    };

    // Row 0 keeps a distance as read from the file where its expression is "0".
    auto& first = tables_.mainTable[0];
    if (isSet(first[exprX]) && !evaluate(first, exprX, distX, 0)) return;
    if (isSet(first[exprY]) && !evaluate(first, exprY, distY, 0)) return;
    checkRow(0);
    if (stopped_) return;

    for (int i = 1; i < kMainRows - 1; ++i) {
        progress_.raise();
        auto& row = tables_.mainTable[static_cast<std::size_t>(i)];
        if (row[rowCode] == "0") {
            progress_.toMaximum();
            break;
        }
        if (rowKind(row[rowCode]) == "p") {
            row[distY] = "0";
            continue;
        }
        if (!evaluate(row, exprX, distX, i)) return;
        if (!evaluate(row, exprY, distY, i)) return;
    }

    for (int i = 1; i < kMainRows; ++i) {
        if (tables_.mainTable[static_cast<std::size_t>(i)][rowCode] == "0") break;
        checkRow(i);
        if (stopped_) return;
    }
}

void TemplatePreparation::evaluationFailed(const stringCalc& calc) {
    // An empty expression gives no value and no message.
    if (const auto& error = calc.lastError()) findings_.push_back(*error);
    stopped_ = true;
}

void TemplatePreparation::inputError(int row, RunMessageKind kind) {
    findings_.push_back(makeRunMessage(kind, MessageTable::main, row));
    stopped_ = true;
}

void TemplatePreparation::tooLong(int row, bool replacementRow) {
    findings_.push_back(makeRunMessage(RunMessageKind::expressionTooLong,
                                       replacementRow ? MessageTable::replacement : MessageTable::main, row));
    stopped_ = true;
}

void TemplatePreparation::checkRow(int row) {
    auto& r = tables_.mainTable[static_cast<std::size_t>(row)];
    const auto kind = rowKind(r[rowCode]);
    const auto dir = rowDirection(r[rowCode]);
    const bool xSet = isSet(r[exprX]);
    const bool ySet = isSet(r[exprY]);
    const bool horizontal = dir == "4" || dir == "6";
    const bool vertical = dir == "2" || dir == "8";

    if (kind == "a") {
        if (r[rowOption] == "0") inputError(row, RunMessageKind::noArcRadius);
        else if ((horizontal && ySet) || (vertical && xSet)) inputError(row, RunMessageKind::inputMistake);
        return;
    }
    if (kind == "p") {
        if (!xSet) inputError(row, RunMessageKind::noCopyStart);
        else if (!ySet) inputError(row, RunMessageKind::noCopyEnd);
        return;
    }
    if (kind == "c") {
        if ((vertical && xSet) || (horizontal && ySet)) inputError(row, RunMessageKind::inputMistake);
        return;
    }
    if (badColour(r[rowOption], kind)) {
        inputError(row, RunMessageKind::colourControl);
        return;
    }
    if (colourNotNumber(r[rowOption])) {
        inputError(row, RunMessageKind::colourNotNumber);
        return;
    }
    if ((dir == "2" && xSet) || (dir == "6" && ySet)) {
        inputError(row, RunMessageKind::inputMistake);
    } else if (dir == "8" && xSet) {
        // Cleared before the message, so that the next run from the same window passes.
        r[exprX] = "0";
        inputError(row, RunMessageKind::inputMistake);
    } else if (dir == "4" && ySet) {
        // Stops the run like every other finding: a row whose y distance is set but
        // ignored is as much a mistake as the others, and writing the drawing anyway
        // would also hide a failure of the replacement rows.
        inputError(row, RunMessageKind::inputMistake);
    }
}

}  // namespace pendrake
