// Template checks: their text form, the checks file beside a template, and their evaluation in a run.
#include "pipeline/value_checks.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include "base/number_text.h"
#include "base/tab_cells.h"
#include "calc/string_calc.h"
#include "dxf/regular_file.h"
#include "model/message_catalogue.h"
#include "base/utf8_path.h"
#include "pipeline/text_lines.h"

namespace pendrake {

namespace {

// Column (from 1, in characters) of a byte offset of a UTF-8 line.
int columnAt(std::string_view line, std::size_t byte) {
    // Each byte that is not a UTF-8 continuation byte (10xxxxxx) starts a character and moves the
    // column on; for "é=" (bytes C3 A9 3D) the offset 2 of "=" gives column 2, and an offset past
    // the end stops at the line's length.
    int column = 1;
    for (std::size_t i = 0; i < byte && i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    return column;
}

// Checks only the structure of each sequence: a lead byte must be followed by as many continuation
// bytes as it announces, and a sequence cut off by the end of the string fails.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // 0xxxxxxx is one byte, 110xxxxx two, 1110xxxx three, 11110xxx four; a stray continuation
        // byte or any higher lead gives 0 and fails the text.
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Written at the top of every checks file; its lines start with "#", so reading the file back
// yields no cells and no errors for them.
constexpr const char* kFileHeader =
    "# Pendrake template checks: expression<TAB>operator<TAB>expression<TAB>message, one a line.\n"
    "# Operators < <= > >=; parameters by their defaults, replacement rows as xN.\n";

// Lines starting with this prefix are taken as the template mark before parseCheckLine sees them,
// so they are not treated as comments.
constexpr std::string_view kMarkPrefix = "#! lay ";
constexpr std::string_view kMarkKind = "fnv1a64 ";

// The template that a template file's bytes may be, to compare with a mark: it is read
// whole, and one larger than any template file the build writes cannot carry the mark.
constexpr std::size_t kMaxMarkedTemplateBytes = std::size_t{1} << 20;

// Zero-padded lower-case hex, always 16 digits, which is the exact form markOf accepts back.
std::string markText(std::uint64_t mark) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(mark));
    return std::string(kMarkPrefix) + std::string(kMarkKind) + hex;
}

// The mark of a "#! lay " line, or nothing when the rest is not "fnv1a64 " and 16 hex digits.
std::optional<std::uint64_t> markOf(std::string_view line) {
    // The caller has already matched kMarkPrefix; trailing blanks and tabs are dropped, but
    // upper-case hex digits or any other length give nothing.
    line.remove_prefix(kMarkPrefix.size());
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.substr(0, kMarkKind.size()) != kMarkKind) return std::nullopt;
    line.remove_prefix(kMarkKind.size());
    if (line.size() != 16) return std::nullopt;
    std::uint64_t mark = 0;
    for (char c : line) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        // Each digit shifts in four bits, so 16 digits fill the 64 bits exactly and nothing can
        // overflow.
        mark = mark << 4 | static_cast<std::uint64_t>(digit);
    }
    return mark;
}

bool isDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// A number as the evaluator reads one: digits with at most one point, and an "E" for an
// exponent whose sign splits it from its digits ("1E+13" is "1E", "+", "13").
bool isNumberPiece(std::string_view s) {
    // Accepts "12", "1.5", ".5", "1E" and "1.5E13"; refuses ".", "E3" and "1E+", so a sign after E
    // must be split off by the caller, as unknownNameIn does at its operator characters.
    std::size_t i = 0, digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && s[i] == 'E') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    }
    return i == s.size();
}

// Replacement rows a run fills: up to the first whose expression is "0".
int filledReplacementRows(const TemplateTables& tables) {
    // Counts only the leading run: with expressions "a", "b", "0", "c" the result is 2, and the
    // row after the first "0" is never counted.
    int rows = 0;
    while (rows < kTikanRows && tables.tikanTable[static_cast<std::size_t>(rows)][exprText] != "0") ++rows;
    return rows;
}

bool isPlaceholder(const TemplateTables& tables, std::string_view token) {
    for (int i = 0; i < kVarRows; ++i) {
        const std::string& p = tables.varTable[static_cast<std::size_t>(i)][valueText];
        // Unused rows ("0" or empty) are skipped so that a token "0" is never mistaken for a
        // placeholder; only a whole token equal to a placeholder matches.
        if (p != "0" && !p.empty() && p[0] != '\0' && p == token) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> unknownNameIn(const TemplateTables& tables, std::string_view expression) {
    static constexpr std::string_view kFunctions[] = {"sin", "cos", "tan", "atn", "asn", "acs", "sqr", "log"};
    const int rows = filledReplacementRows(tables);
    std::size_t i = 0;
    while (i < expression.size()) {
        // Tokens are the text between operator characters; an empty token, as between "(" and "-"
        // or before a leading "-", is skipped.
        const std::size_t end = expression.find_first_of("+-*/^()", i);
        const std::string_view token = expression.substr(i, (end == std::string_view::npos ? expression.size() : end) - i);
        i = end == std::string_view::npos ? expression.size() : end + 1;
        if (token.empty() || isPlaceholder(tables, token)) continue;
        // Function names end a piece as an operator would: sin30, sinx1.
        std::string pieces(token);
        // Every occurrence is replaced with "|", so "sinx1" becomes "|x1" and splits into "" and
        // "x1", and "sin30" into "" and "30".
        for (const auto f : kFunctions)
            for (std::size_t at = pieces.find(f); at != std::string::npos; at = pieces.find(f, at))
                pieces.replace(at, f.size(), "|");
        std::size_t p = 0;
        // Using <= lets the piece after the last "|" (or the whole string when there is none) be
        // examined; p = q + 1 then passes the size and ends the loop.
        while (p <= pieces.size()) {
            std::size_t q = pieces.find('|', p);
            if (q == std::string::npos) q = pieces.size();
            const std::string_view piece = std::string_view(pieces).substr(p, q - p);
            p = q + 1;
            if (piece.empty() || isNumberPiece(piece)) continue;
            // isDigits runs first, so piece[1] is read only when a digit follows "x"; "x0" and
            // "x05" fall through to the unknown-name message.
            if (piece[0] == 'x' && isDigits(piece.substr(1)) && piece[1] != '0') {
                // Only x1 to x99 can count as filled; with 2 filled rows "x3" gets the message
                // "rows x1 to x2 are filled", and "x100" is refused whatever the count.
                if (piece.size() <= 3 && std::stoi(std::string(piece.substr(1))) <= rows) continue;
                return "'" + std::string(piece) + "' names a replacement row that no run fills (" +
                       (rows == 0 ? std::string("the template has none") : "rows x1 to x" + std::to_string(rows)) +
                       " are filled); it would count as 0";
            }
            // The name is cut to 40 bytes and the expression to 80 so that a long cell cannot
            // swamp the message.
            std::string shown(piece.substr(0, 40));
            return "unknown name '" + shown + "' in '" + std::string(expression.substr(0, 80)) +
                   "': use numbers, parameters by their defaults, x1 to x" + std::to_string(rows) +
                   " and sin cos tan atn asn acs sqr log; it would count as 0";
        }
    }
    return std::nullopt;
}

std::optional<std::string> unknownNameInChecks(const TemplateTables& tables, const std::vector<ValueCheck>& checks) {
    for (std::size_t i = 0; i < checks.size(); ++i) {
        // The left side is checked before the right and the first problem found is returned,
        // prefixed with the check's number counted from 1.
        for (const std::string* side : {&checks[i].left, &checks[i].right})
            if (auto problem = unknownNameIn(tables, *side)) return "check " + std::to_string(i + 1) + ": " + *problem;
    }
    return std::nullopt;
}

// FNV-1a over all the template bytes: start at the 64-bit offset basis, xor in each byte, then
// multiply by the 64-bit prime, with unsigned wrap-around.
std::uint64_t templateMark(std::string_view layBytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : layBytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

std::optional<CheckOp> checkOpOf(std::string_view text) {
    if (text == "<") return CheckOp::less;
    if (text == "<=") return CheckOp::lessEqual;
    if (text == ">") return CheckOp::greater;
    if (text == ">=") return CheckOp::greaterEqual;
    return std::nullopt;
}

const char* checkOpText(CheckOp op) {
    switch (op) {
        case CheckOp::less: return "<";
        case CheckOp::lessEqual: return "<=";
        case CheckOp::greater: return ">";
        case CheckOp::greaterEqual: return ">=";
    }
    // Reached only for a value outside the four enumerators; it prints as "<=", the default
    // operator of ValueCheck.
    return "<=";
}

std::optional<ValueCheck> parseCheckLine(std::string_view line, std::vector<CheckLineError>& errors) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (!validUtf8(line)) {
        errors.push_back({1, "the line is not valid UTF-8 text"});
        return std::nullopt;
    }
    const std::vector<TabCell> cells = splitTabCells(line);
    // A blank line or one holding only a comment gives nothing and no error; that is how
    // readChecksFile passes over them.
    if (cells.empty()) return std::nullopt;
    if (cells.size() != 4) {
        // Too few: where the missing cell would start; too many: the first extra cell.
        errors.push_back({cells.size() < 4 ? columnAt(line, line.size()) : columnAt(line, cells[4].byte),
                          "a check has four cells: expression, operator (< <= > >=), expression, message; this "
                          "line has " + std::to_string(cells.size())});
        return std::nullopt;
    }
    // The vector may already hold problems from the caller, so only the ones added from here on
    // decide whether the line fails.
    const std::size_t before = errors.size();
    for (int k : {0, 2}) {
        const TabCell& c = cells[static_cast<std::size_t>(k)];
        for (std::size_t b = 0; b < c.text.size(); ++b) {
            const auto ch = static_cast<unsigned char>(c.text[b]);
            // Only the first offending byte of each expression is reported, but both expressions,
            // the operator and the message are all examined so one pass lists every problem of the
            // line.
            if (ch == ' ' || ch < 0x20 || ch == 0x7F) {
                errors.push_back({columnAt(line, c.byte + b),
                                  ch == ' ' ? "a blank inside an expression: write 120-10, not 120 - 10"
                                            : "a control character inside an expression"});
                break;
            }
        }
    }
    const auto op = checkOpOf(cells[1].text);
    if (!op) errors.push_back({columnAt(line, cells[1].byte), "unknown operator '" + std::string(cells[1].text) +
                                                                  "': use <, <=, > or >="});
    for (char ch : cells[3].text) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) {
            // The column points at the start of the message cell, not at the control character
            // inside it.
            errors.push_back({columnAt(line, cells[3].byte), "a control character inside the message"});
            break;
        }
    }
    // Returning here whenever an error was added is what guarantees op holds a value on the next
    // line.
    if (errors.size() != before) return std::nullopt;
    return ValueCheck{std::string(cells[0].text), *op, std::string(cells[2].text), std::string(cells[3].text)};
}

std::string printCheckLines(const std::vector<ValueCheck>& checks) {
    std::string out;
    // One check a line, cells joined by single tabs in the order parseCheckLine expects.
    for (const auto& c : checks) out += c.left + "\t" + checkOpText(c.op) + "\t" + c.right + "\t" + c.message + "\n";
    return out;
}

std::filesystem::path checksPathFor(const std::filesystem::path& templatePath) {
    std::filesystem::path p = templatePath;
    // "dat_01.lay" gives "dat_01.chk"; any other extension keeps it and gains ".chk", so
    // "part.txt" gives "part.txt.chk" and, since the comparison is exact, "PART.LAY" gives
    // "PART.LAY.chk".
    if (p.extension() == ".lay") return p.replace_extension(".chk");
    p += ".chk";
    return p;
}

ChecksFile readChecksFile(const std::filesystem::path& checksPath) {
    ChecksFile out;
    const std::string name = checksPath.string();
    std::string text, why;
    if (!readRegularFile(utf8FromPath(checksPath), text, why, kMaxChecksFileBytes, "a checks file")) {
        // Nothing at the path is a template without checks; a link that leads nowhere or in
        // a circle is a checks file that cannot be read.
        std::error_code ec;
        // symlink_status does not follow the link, so a link to nothing still exists here and is
        // reported, while a missing path leaves present false and no errors.
        if (!std::filesystem::exists(std::filesystem::symlink_status(checksPath, ec))) return out;
        out.present = true;
        out.errors.push_back(name + ":1:1: " + why);
        return out;
    }
    out.present = true;
    std::string_view rest(text);
    // A UTF-8 byte order mark is skipped so that it does not become part of the first line's first
    // cell.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    TextLines lines(rest);
    std::string_view line;
    while (lines.next(line)) {
        const int lineNo = lines.number();
        auto report = [&](int column, const std::string& message) {
            out.errors.push_back(name + ":" + std::to_string(lineNo) + ":" + std::to_string(column) + ": " + message);
        };
        if (line.size() > kMaxCheckLineBytes) {
            // Refused before it is looked at, as the lines of a template's text form.
            report(1, "the line is " + std::to_string(line.size()) + " bytes long; a line may have at most " +
                          std::to_string(kMaxCheckLineBytes));
        } else if (line.substr(0, kMarkPrefix.size()) == kMarkPrefix) {
            const auto mark = markOf(line);
            if (!mark) report(1, "a template mark is \"" + markText(0).substr(0, 15) + "\" and 16 hex digits");
            else if (out.mark) report(1, "a second template mark");
            else out.mark = mark, out.markLine = lineNo;
        } else {
            std::vector<CheckLineError> errors;
            if (auto check = parseCheckLine(line, errors)) out.checks.push_back(std::move(*check));
            for (const auto& e : errors) report(e.column, e.message);
        }
        // The notice is added once the limit is reached, so the list then holds one entry more
        // than kMaxCheckFileErrors.
        if (out.errors.size() >= kMaxCheckFileErrors) {
            report(1, "too many problems; the rest of the file was not read");
            break;
        }
    }
    // Any problem empties the list, so callers get either every check of the file or none.
    if (!out.ok()) out.checks.clear();
    return out;
}

ChecksFile readTemplateChecks(const std::filesystem::path& templatePath) {
    const std::filesystem::path checksPath = checksPathFor(templatePath);
    ChecksFile out = readChecksFile(checksPath);
    // Without a mark (or with errors) the template is not read at all; only a marked file is
    // compared with the template's bytes.
    if (!out.ok() || !out.mark) return out;
    std::string bytes, why;
    const bool read = readRegularFile(utf8FromPath(templatePath), bytes, why, kMaxMarkedTemplateBytes, "a template");
    // The whole template, up to kMaxMarkedTemplateBytes, is hashed the same way checksFileText
    // hashed it; a larger or unreadable template cannot match and gets the message with the
    // reader's reason.
    if (read && templateMark(bytes) == *out.mark) return out;
    // The error points at the mark's line, the one that no longer fits the template.
    out.errors.push_back(checksPath.string() + ":" + std::to_string(out.markLine) + ":1: " +
                         (read ? "these checks were built with another template than " + templatePath.string() +
                                     "; build the template and its checks again"
                               : "the template " + templatePath.string() + " they were built with " + why));
    // A mismatch makes every check unusable, as any other error does.
    out.checks.clear();
    return out;
}

std::string checksFileText(const std::vector<ValueCheck>& checks, std::optional<std::string_view> layBytes) {
    std::string text = kFileHeader;
    // The mark sits after the header and before the checks; readChecksFile accepts it on any line
    // but only once.
    if (layBytes) text += markText(templateMark(*layBytes)) + "\n";
    return text + printCheckLines(checks);
}

FileWriteResult writeChecksFile(const std::filesystem::path& checksPath, const std::vector<ValueCheck>& checks,
                                std::optional<std::string_view> layBytes) {
    return writeFileWhole(checksPath, checksFileText(checks, layBytes));
}

void CheckRun::substitute(const TemplateTables& tables) {
    const stringCalc calc(tables);
    substituted_.clear();
    // One pair per check, in the same order, replacing any earlier result; failed() pairs them
    // with checks_ by index.
    for (const auto& c : checks_) substituted_.emplace_back(calc.sepTikan(c.left), calc.sepTikan(c.right));
}

std::optional<bool> checkHolds(const TemplateTables& prepared, const std::string& left, CheckOp op,
                               const std::string& right, std::string* evalMessage) {
    stringCalc calc(prepared);
    // The right side is evaluated only when the left gave a value, so lastError describes the side
    // that actually failed.
    const std::string a = calc.calcDealer(calc.sepStr(left), 3, 0);
    const std::string b = a.empty() ? std::string() : calc.calcDealer(calc.sepStr(right), 3, 0);
    if (a.empty() || b.empty()) {
        // The error of the side that gave no value, worded as its box would be.
        if (evalMessage) *evalMessage = calc.lastError() ? messageText(*calc.lastError()) : "an empty expression";
        return std::nullopt;
    }
    // Both sides as the pipeline keeps every value: 15 significant digits.
    const double x = numericValue(a), y = numericValue(b);
    switch (op) {
        case CheckOp::less: return x < y;
        case CheckOp::lessEqual: return x <= y;
        case CheckOp::greater: return x > y;
        case CheckOp::greaterEqual: return x >= y;
    }
    return false;
}

std::optional<std::string> CheckRun::failed(const TemplateTables& prepared) const {
    // Bounded by both lists, so before substitute() has run, failed() evaluates nothing and
    // reports no failure.
    for (std::size_t i = 0; i < checks_.size() && i < substituted_.size(); ++i) {
        const auto holds = checkHolds(prepared, substituted_[i].first, checks_[i].op, substituted_[i].second);
        // A check that cannot be evaluated counts as broken, and its own message is what the run
        // reports.
        if (!holds || !*holds) return checks_[i].message;
    }
    return std::nullopt;
}

}  // namespace pendrake
