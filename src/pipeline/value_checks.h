// Template checks: conditions over the entered values that a template can draw a part for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_write.h"
#include "model/template_tables.h"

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

// The first name of an expression that a run would silently take as 0: anything but
// numbers, + - * / ^ and brackets, the eight functions (sin cos tan atn asn acs sqr log),
// the placeholders of the parameters in use and xN of a replacement row that a run fills
// (rows 1 up to the first whose expression is "0"). Says which and why; nothing when every
// name is known.
std::optional<std::string> unknownNameIn(const TemplateTables& tables, std::string_view expression);
// The same over both sides of every check: "check N: …" for the first one that has one.
std::optional<std::string> unknownNameInChecks(const TemplateTables& tables, const std::vector<ValueCheck>& checks);

// The checks file beside a template: dat_01.lay -> dat_01.chk. UTF-8 text, one check a
// line as above; "#" lines are comments; lines end in LF, CR LF or CR. The template file
// itself stays as it is. The build puts a mark of the template's bytes in it, the line
// "#! lay fnv1a64 HHHHHHHHHHHHHHHH" (16 hex digits), so that a checks file that does not
// belong to the template beside it is known.
std::filesystem::path checksPathFor(const std::filesystem::path& templatePath);

// Bounds of a checks file, those of a template's text form: a catalogue's checks are a
// few dozen short lines.
inline constexpr std::size_t kMaxChecksFileBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxCheckLineBytes = 4096;
inline constexpr std::size_t kMaxCheckFileErrors = 100;

// The mark of a template's bytes (FNV-1a, 64 bits).
std::uint64_t templateMark(std::string_view layBytes);

struct ChecksFile {
    bool present = false;             // something is at the path (a link that leads nowhere too)
    std::vector<ValueCheck> checks;
    std::vector<std::string> errors;  // "file:line:column: message"; checks are unusable then
    std::optional<std::uint64_t> mark;  // the template mark, when the file has one
    int markLine = 0;
    bool ok() const { return errors.empty(); }
};
// The file alone, its mark read but not compared. Anything but a regular file, a file over
// the size bound and one that cannot be read is an error; so is every bad line, up to 100
// of them, then the rest is not read.
ChecksFile readChecksFile(const std::filesystem::path& checksPath);
// The checks file beside a template, refused when its mark is not that of the template's
// bytes. A file without a mark (written before the build put one in) is taken as it is.
ChecksFile readTemplateChecks(const std::filesystem::path& templatePath);

// The text of a checks file: its header comment, the mark of the template bytes when
// given, then the check lines.
std::string checksFileText(const std::vector<ValueCheck>& checks, std::optional<std::string_view> layBytes);

// Writes the checks file whole or not at all; an empty list still writes the file (its
// header comment only), so that a template built again never keeps stale checks.
FileWriteResult writeChecksFile(const std::filesystem::path& checksPath, const std::vector<ValueCheck>& checks,
                                std::optional<std::string_view> layBytes = std::nullopt);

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
