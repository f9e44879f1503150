// Template checks: their text form, the checks file beside a template, and their evaluation in a run.
#include "pipeline/value_checks.h"

#include <fstream>
#include <system_error>

#include "calc/number_text.h"
#include "calc/string_calc.h"

namespace pendrake {

namespace {

// Column (from 1, in characters) of a byte offset of a UTF-8 line.
int columnAt(std::string_view line, std::size_t byte) {
    int column = 1;
    for (std::size_t i = 0; i < byte && i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    return column;
}

bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

constexpr const char* kFileHeader =
    "# Pendrake template checks: expression<TAB>operator<TAB>expression<TAB>message, one a line.\n"
    "# Operators < <= > >=; parameters by their defaults, replacement rows as xN.\n";

}  // namespace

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
    return "<=";
}

std::optional<ValueCheck> parseCheckLine(std::string_view line, std::vector<CheckLineError>& errors) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (!validUtf8(line)) {
        errors.push_back({1, "the line is not valid UTF-8 text"});
        return std::nullopt;
    }
    struct Cell {
        std::size_t byte;
        std::string_view text;
    };
    std::vector<Cell> cells;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == '\t') ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::size_t j = i;
        while (j < line.size() && line[j] != '\t') ++j;
        cells.push_back({i, line.substr(i, j - i)});
        i = j;
    }
    if (cells.empty()) return std::nullopt;
    if (cells.size() != 4) {
        // Too few: where the missing cell would start; too many: the first extra cell.
        errors.push_back({cells.size() < 4 ? columnAt(line, line.size()) : columnAt(line, cells[4].byte),
                          "a check has four cells: expression, operator (< <= > >=), expression, message; this "
                          "line has " + std::to_string(cells.size())});
        return std::nullopt;
    }
    const std::size_t before = errors.size();
    for (int k : {0, 2}) {
        const Cell& c = cells[static_cast<std::size_t>(k)];
        for (std::size_t b = 0; b < c.text.size(); ++b) {
            const auto ch = static_cast<unsigned char>(c.text[b]);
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
            errors.push_back({columnAt(line, cells[3].byte), "a control character inside the message"});
            break;
        }
    }
    if (errors.size() != before) return std::nullopt;
    return ValueCheck{std::string(cells[0].text), *op, std::string(cells[2].text), std::string(cells[3].text)};
}

std::string printCheckLines(const std::vector<ValueCheck>& checks) {
    std::string out;
    for (const auto& c : checks) out += c.left + "\t" + checkOpText(c.op) + "\t" + c.right + "\t" + c.message + "\n";
    return out;
}

std::filesystem::path checksPathFor(const std::filesystem::path& templatePath) {
    std::filesystem::path p = templatePath;
    if (p.extension() == ".lay") return p.replace_extension(".chk");
    p += ".chk";
    return p;
}

ChecksFile readChecksFile(const std::filesystem::path& checksPath) {
    ChecksFile out;
    std::error_code ec;
    if (!std::filesystem::exists(checksPath, ec)) return out;
    out.present = true;
    const std::string name = checksPath.string();
    if (!std::filesystem::is_regular_file(checksPath, ec)) {
        out.errors.push_back(name + ":1:1: not a regular file");
        return out;
    }
    // Bounded while it is read: the size the system tells beforehand may be 0 for a file
    // without end (/proc), and a file may grow meanwhile.
    std::ifstream in(checksPath, std::ios::binary);
    std::string text;
    char block[1 << 16];
    while (in) {
        in.read(block, sizeof block);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (text.size() + got > kMaxChecksFileBytes) {
            out.errors.push_back(name + ":1:1: the file is larger than " + std::to_string(kMaxChecksFileBytes) +
                                 " bytes; a checks file may have at most that");
            return out;
        }
        text.append(block, got);
    }
    if (!in.eof() || in.bad()) {
        out.errors.push_back(name + ":1:1: cannot read the file");
        return out;
    }
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        ++lineNo;
        std::vector<CheckLineError> errors;
        if (auto check = parseCheckLine(std::string_view(text).substr(start, nl - start), errors))
            out.checks.push_back(std::move(*check));
        for (const auto& e : errors)
            out.errors.push_back(name + ":" + std::to_string(lineNo) + ":" + std::to_string(e.column) + ": " + e.message);
        start = nl + 1;
    }
    if (!out.ok()) out.checks.clear();
    return out;
}

FileWriteResult writeChecksFile(const std::filesystem::path& checksPath, const std::vector<ValueCheck>& checks) {
    return writeFileAtomically(checksPath, std::string(kFileHeader) + printCheckLines(checks));
}

void CheckRun::substitute(const TemplateTables& tables) {
    const stringCalc calc(tables);
    substituted_.clear();
    for (const auto& c : checks_) substituted_.emplace_back(calc.sepTikan(c.left), calc.sepTikan(c.right));
}

std::optional<bool> checkHolds(const TemplateTables& prepared, const std::string& left, CheckOp op,
                               const std::string& right, std::string* evalMessage) {
    stringCalc calc(prepared);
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
    for (std::size_t i = 0; i < checks_.size() && i < substituted_.size(); ++i) {
        const auto holds = checkHolds(prepared, substituted_[i].first, checks_[i].op, substituted_[i].second);
        if (!holds || !*holds) return checks_[i].message;
    }
    return std::nullopt;
}

}  // namespace pendrake
