// Template checks: conditions over the entered values that a template can draw a part for.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/template_tables.h"
#include "pipeline/atomic_file.h"

namespace pendrake {

enum class CheckOp { less, lessEqual, greater, greaterEqual };

// left op right, both written in the template's expression language: parameters by their
// placeholders (defaults), replacement rows as xN. A run whose values break it stops with
// the message, which names the boxes concerned.
struct ValueCheck {
    std::string left;
    CheckOp op = CheckOp::lessEqual;
    std::string right;
    std::string message;
    bool operator==(const ValueCheck&) const = default;
};

// "<", "<=", ">", ">="; nothing for any other text.
std::optional<CheckOp> checkOpOf(std::string_view text);
const char* checkOpText(CheckOp op);

// A problem of one check line: column from 1, counted in characters (a tab is one).
struct CheckLineError {
    int column = 1;
    std::string message;
};

// One line of checks: cells separated by runs of tabs, a cell starting with "#" begins a
// comment. Exactly four cells: expression, operator, expression, message. Expressions
// hold no blank and no control character (as template cells); the message is any text.
// Returns nothing for a line without cells.
std::optional<ValueCheck> parseCheckLine(std::string_view line, std::vector<CheckLineError>& errors);

// The lines of the checks, as both the [checks] section and the checks file hold them.
std::string printCheckLines(const std::vector<ValueCheck>& checks);

// The checks file beside a template: dat_01.lay -> dat_01.chk. UTF-8 text, one check a
// line as above; "#" lines are comments. The template file itself stays as it is.
std::filesystem::path checksPathFor(const std::filesystem::path& templatePath);

struct ChecksFile {
    bool present = false;             // the file exists (and is a regular file)
    std::vector<ValueCheck> checks;
    std::vector<std::string> errors;  // "file:line:column: message"; checks are unusable then
    bool ok() const { return errors.empty(); }
};
// The largest checks file read; a larger one is unusable (an error of line 1).
inline constexpr std::size_t kMaxChecksFileBytes = std::size_t{1} << 20;
ChecksFile readChecksFile(const std::filesystem::path& checksPath);

// Writes the checks file whole or not at all; an empty list still writes the file (its
// header comment only), so that a template built again never keeps stale checks.
FileWriteResult writeChecksFile(const std::filesystem::path& checksPath, const std::vector<ValueCheck>& checks);

// The checks of one run. substitute() replaces the parameters' placeholders by the
// entered values exactly as the preparation does in every expression; it must be called
// between makeValuesUnique and substituteNames. failed() evaluates them once the
// preparation has filled the replacement rows.
class CheckRun {
public:
    CheckRun() = default;
    explicit CheckRun(std::vector<ValueCheck> checks) : checks_(std::move(checks)) {}
    const std::vector<ValueCheck>& checks() const { return checks_; }
    void substitute(const TemplateTables& tables);
    // The message of the first check, in order, that the values break or that cannot be
    // evaluated with them (a division by zero, say); nothing when all hold.
    std::optional<std::string> failed(const TemplateTables& prepared) const;

private:
    std::vector<ValueCheck> checks_;
    std::vector<std::pair<std::string, std::string>> substituted_;
};

// Evaluates one check's two sides against prepared tables; nothing when either side
// cannot be evaluated (evalMessage then holds the evaluator's message), else whether it holds.
std::optional<bool> checkHolds(const TemplateTables& prepared, const std::string& left, CheckOp op,
                               const std::string& right, std::string* evalMessage = nullptr);

}  // namespace pendrake
