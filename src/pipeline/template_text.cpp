// Reading and writing the text form of a template: three tab-separated sections of cells.
#include "pipeline/template_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "base/sjis.h"
#include "base/tab_cells.h"
#include "pipeline/row_code.h"
#include "pipeline/text_lines.h"

namespace pendrake {

namespace {

enum class Section { None, Parameters, Replacements, Main, Checks };

constexpr int kFileMainRows = 300;  // rows 0 to 299 are stored; row 300 is never filled

const char* const kMainColumnNames[8] = {"code", "option", "x expression", "y expression",
                                          "x distance", "y distance", "x position", "y position"};
const char* const kVarColumnNames[2] = {"default", "caption"};
const char* const kTikanColumnNames[2] = {"expression", "result"};

// One character of a line: where it starts in the bytes and its column (from 1).
struct Char {
    std::size_t byte;
    std::size_t size;
    int column;
};

// Splits UTF-8 into characters; empty when the bytes are not UTF-8.
std::optional<std::vector<Char>> splitChars(std::string_view s) {
    std::vector<Char> out;
    std::size_t i = 0;
    int column = 1;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return std::nullopt;
        out.push_back({i, n, column++});
        i += n;
    }
    return out;
}

std::string hexCode(std::string_view ch) {
    // Code point of one UTF-8 character, as U+XXXX.
    std::uint32_t cp = static_cast<unsigned char>(ch[0]);
    if (ch.size() > 1) {
        cp &= 0xFFu >> (ch.size() + 1);
        for (std::size_t k = 1; k < ch.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3F);
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", cp);
    return buf;
}

// A cell or section name as messages quote it: at most 40 characters, then "…", so that a
// runaway cell does not fill the screen.
std::string quotedCell(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::size_t i = 0, chars = 0;
    while (i < text.size() && chars < kShown) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        ++chars;
    }
    return i < text.size() ? std::string(text.substr(0, i)) + "…" : std::string(text);
}

bool isDirection(char c) { return c >= '1' && c <= '9' && c != '5'; }

class Parser {
public:
    Parser(const std::string& file, TemplateTables& tables, std::vector<ValueCheck>& checks,
           std::vector<TextError>& errors)
        : file_(file), t_(tables), checks_(checks), errors_(errors) {}

    // The line of each check, in the order of checks_.
    const std::vector<int>& checkLines() const { return checkLines_; }

    void line(std::string_view raw, int lineNo) {
        lineNo_ = lineNo;
        // Line ends and trailing white space carry nothing (editors add and strip them).
        std::size_t end = raw.size();
        while (end > 0 && (raw[end - 1] == '\r' || raw[end - 1] == ' ' || raw[end - 1] == '\t')) --end;
        const std::string_view text = raw.substr(0, end);
        const auto chars = splitChars(text);
        if (!chars) {
            error(1, "the line is not valid UTF-8 text");
            return;
        }
        chars_ = &*chars;
        text_ = text;
        if (text.empty() || text[0] == '#') return;
        if (text[0] == '[') {
            header(text);
            return;
        }
        if (section_ == Section::Checks) {
            std::vector<CheckLineError> found;
            if (auto check = parseCheckLine(text, found)) {
                checks_.push_back(std::move(*check));
                checkLines_.push_back(lineNo_);
            }
            for (auto& e : found) error(e.column, std::move(e.message));
            return;
        }
        cells(text);
    }

private:
    void error(int column, std::string message) { errors_.push_back({file_, lineNo_, column, std::move(message)}); }

    int columnOf(std::size_t byte) const {
        for (const auto& c : *chars_)
            if (c.byte == byte) return c.column;
        return static_cast<int>(chars_->size()) + 1;
    }

    void header(std::string_view text) {
        Section s = Section::None;
        if (text == "[parameters]") s = Section::Parameters;
        else if (text == "[replacements]") s = Section::Replacements;
        else if (text == "[main]") s = Section::Main;
        else if (text == "[checks]") s = Section::Checks;
        if (s == Section::None) {
            error(1, "unknown section " + quotedCell(text) + ": use [parameters], [replacements], [main] or [checks]");
            return;
        }
        const int index = static_cast<int>(s);
        if (seen_[index]) {
            error(1, "section " + quotedCell(text) + " is given twice");
            return;
        }
        seen_[index] = true;
        section_ = s;
    }

    // Cells are separated by one or more tabs, so columns may be lined up; "" is an empty
    // cell; a cell that starts with "#" begins a comment that runs to the end of the line.
    void cells(std::string_view text) {
        const std::vector<TabCell> found = splitTabCells(text);
        if (found.empty()) return;
        if (section_ == Section::None) {
            error(columnOf(found[0].byte), "a row before any section: start with [parameters], [replacements] or [main]");
            return;
        }
        const int maxCells = section_ == Section::Main ? 8 : 2;
        int rows = 0;
        int* next = nullptr;
        const char* what = "";
        if (section_ == Section::Main) rows = kFileMainRows, next = &mainNext_, what = "main rows";
        if (section_ == Section::Parameters) rows = kVarRows, next = &varNext_, what = "parameter rows";
        if (section_ == Section::Replacements) rows = kTikanRows, next = &tikanNext_, what = "replacement rows";
        if (*next >= rows) {
            error(columnOf(found[0].byte), "more than " + std::to_string(rows) + " " + what);
            return;
        }
        const int row = (*next)++;
        if (static_cast<int>(found.size()) > maxCells) {
            error(columnOf(found[maxCells].byte),
                  "too many cells: a row of this section has " + std::to_string(maxCells));
        }
        const int count = std::min<int>(static_cast<int>(found.size()), maxCells);
        for (int k = 0; k < count; ++k) {
            const auto [byte, cellText] = found[k];
            std::string value = cellText == "\"\"" ? std::string() : std::string(cellText);
            int fieldBytes = 0;
            const char* name = "";
            std::string* cell = nullptr;
            if (section_ == Section::Main) {
                fieldBytes = kMainFieldBytes[k], name = kMainColumnNames[k], cell = &t_.mainTable[row][k];
            } else if (section_ == Section::Parameters) {
                fieldBytes = kVarFieldBytes[k], name = kVarColumnNames[k], cell = &t_.varTable[row][k];
            } else {
                fieldBytes = kTikanFieldBytes[k], name = kTikanColumnNames[k], cell = &t_.tikanTable[row][k];
            }
            if (!checkCell(byte, cellText, value, fieldBytes, name)) continue;
            if (section_ == Section::Main && k == 0 && !checkCode(byte, value)) continue;
            // Only beside a code that was taken; a refused one has been reported.
            if (section_ == Section::Main && k == 1 && t_.mainTable[row][0] == found[0].text &&
                !checkColour(byte, t_.mainTable[row][0], value))
                continue;
            *cell = value;
        }
    }

    bool checkCell(std::size_t byte, std::string_view raw, const std::string& value, int fieldBytes, const char* name) {
        const int column = columnOf(byte);
        // Characters that the file cannot hold as they are: the reader cuts a cell at its
        // first blank, and control characters have no place in a drawing's text.
        for (const auto& c : *chars_) {
            if (c.byte < byte || c.byte >= byte + raw.size()) continue;
            const auto b = static_cast<unsigned char>(text_[c.byte]);
            if (b == ' ') {
                error(c.column, std::string("a blank inside the ") + name +
                                    " cell: cells are separated by tabs, and the file would cut the cell at the blank");
                return false;
            }
            if (b < 0x20 || b == 0x7F) {
                error(c.column, "control character " + hexCode(text_.substr(c.byte, c.size)) + " in the " + name + " cell");
                return false;
            }
        }
        auto sjis = utf8ToSjis(value);
        if (!sjis) {
            for (const auto& c : *chars_) {
                if (c.byte < byte || c.byte >= byte + raw.size()) continue;
                const std::string_view ch = text_.substr(c.byte, c.size);
                if (!utf8ToSjis(ch)) {
                    error(c.column, "'" + std::string(ch) + "' (" + hexCode(ch) + ") in the " + name +
                                        " cell has no Shift-JIS form");
                    return false;
                }
            }
            error(column, std::string("the ") + name + " cell has no Shift-JIS form");
            return false;
        }
        if (static_cast<int>(sjis->size()) > fieldBytes) {
            error(column, std::string("the ") + name + " cell '" + quotedCell(value) + "' is " + std::to_string(sjis->size()) +
                              " bytes in Shift-JIS; its field holds " + std::to_string(fieldBytes));
            return false;
        }
        return true;
    }

    // The option of a move, line or block row is its colour, written into the drawing as a
    // colour number; an empty cell ("") is taken as the file takes it.
    bool checkColour(std::size_t byte, const std::string& code, const std::string& option) {
        if (option.empty() || !optionIsColour(code) || isColourNumber(option)) return true;
        error(columnOf(byte), "colour '" + quotedCell(option) + "' of row code '" + quotedCell(code) +
                                  "' is no colour number: write digits, such as 1 or 2 (0 keeps the colour)");
        return false;
    }

    bool checkCode(std::size_t byte, const std::string& code) {
        const int column = columnOf(byte);
        if (code == "0") return true;  // the end row
        const char kind = code.empty() ? '\0' : code[0];
        const char second = code.size() > 1 ? code[1] : '\0';
        switch (kind) {
            case '0':
            case '5':
            case 'c':
            case 'a':
                if (isDirection(second)) return true;
                error(column + 1, "row code '" + quotedCell(code) + "': the second character must be a direction digit 1-4 or 6-9");
                return false;
            case 'p':
                if (second >= '1' && second <= '9') return true;
                error(column + 1, "copy row '" + quotedCell(code) + "': the second character must be a copy code 1-8 (9: point only)");
                return false;
            case 'l':
                if (code == "l0" || code == "l5") return true;
                error(column, "block marker '" + quotedCell(code) + "': use l0 (rows off) or l5 (rows on again)");
                return false;
            default:
                error(column, "unknown row kind '" + quotedCell(code) +
                                  "': use 0 (move), 5 (line), c (circle), a (arc), p (copy) or l0/l5 (block markers)");
                return false;
        }
    }

    const std::string& file_;
    TemplateTables& t_;
    std::vector<ValueCheck>& checks_;
    std::vector<TextError>& errors_;
    Section section_ = Section::None;
    bool seen_[5] = {false, false, false, false, false};
    int mainNext_ = 0, varNext_ = 0, tikanNext_ = 0;
    int lineNo_ = 0;
    std::vector<int> checkLines_;
    const std::vector<Char>* chars_ = nullptr;
    std::string_view text_;
};

// A cell as the text form writes it; records why when building it back would fail.
std::string printCell(const std::string& cell, std::vector<std::string>& problems, const std::string& where) {
    if (cell.empty()) return "\"\"";
    bool bad = cell[0] == '#' || cell == "\"\"";
    for (unsigned char c : cell)
        if (c <= 0x20 || c == 0x7F) bad = true;
    if (bad) problems.push_back(where + ": the cell holds characters that the text form cannot carry");
    return cell;
}

// Cells of a row up to the last one that is not "0", and at least `atLeast` of them; a row
// of nothing but "0" cells is a lone "0".
std::string printRow(const std::string* cells, int count, int atLeast, std::vector<std::string>& problems,
                     const std::string& where) {
    int last = -1;
    for (int k = 0; k < count; ++k)
        if (cells[k] != "0") last = k;
    last = last < 0 ? 0 : std::max(last, atLeast - 1);
    std::string line;
    for (int k = 0; k <= last; ++k) {
        if (k > 0) line += '\t';
        line += printCell(cells[k], problems, where);
    }
    // A line that starts with "[" names a section; tabs before the first cell are skipped
    // when reading, so one keeps such a row a row.
    if (line[0] == '[') line.insert(line.begin(), '\t');
    return line;
}

template <typename Row, std::size_t N>
int usedRows(const std::array<Row, N>& table, int rows) {
    int used = 0;
    for (int r = 0; r < rows; ++r)
        for (const auto& c : table[r])
            if (c != "0") used = r + 1;
    return used;
}

}  // namespace

std::string formatTextError(const TextError& e) {
    return e.file + ":" + std::to_string(e.line) + ":" + std::to_string(e.column) + ": " + e.message;
}

TemplateTextResult parseTemplateText(std::string_view text, const std::string& fileName) {
    TemplateTextResult result;
    result.tables = blankTemplateTables();
    Parser parser(fileName, result.tables, result.checks, result.errors);
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte order mark
    TextLines lines(text);
    std::string_view line;
    while (lines.next(line)) {
        const int lineNo = lines.number();
        // Refused before it is split into characters, which costs memory by the character.
        if (line.size() > kMaxTextLineBytes) {
            result.errors.push_back({fileName, lineNo, 1,
                                     "the line is " + std::to_string(line.size()) + " bytes long; a line may have at most " +
                                         std::to_string(kMaxTextLineBytes)});
        } else {
            parser.line(line, lineNo);
        }
        if (result.errors.size() >= kMaxTextErrors) {
            result.errors.push_back({fileName, lineNo, 1, "too many problems; the rest of the text was not read"});
            return result;
        }
    }
    // Names are known only once every section is read: a check may come before the rows.
    for (std::size_t i = 0; i < result.checks.size(); ++i) {
        for (const std::string* side : {&result.checks[i].left, &result.checks[i].right}) {
            if (auto problem = unknownNameIn(result.tables, *side)) {
                result.errors.push_back({fileName, parser.checkLines()[i], 1, std::move(*problem)});
                break;
            }
        }
    }
    return result;
}

PrintedTemplate printTemplateText(const TemplateTables& t) {
    PrintedTemplate out;
    std::string& s = out.text;
    s += "# Pendrake template. Cells are separated by tabs; \"\" is an empty cell, a missing cell is 0.\n";
    s += "[parameters]\n";
    s += "# default\tcaption\n";
    const int vars = usedRows(t.varTable, kVarRows);
    for (int r = 0; r < vars; ++r)
        s += printRow(t.varTable[r].data(), 2, 1, out.problems, "parameter " + std::to_string(r + 1)) + "\n";
    s += "\n[replacements]\n";
    s += "# expression\tresult\t(row N is referred to as xN)\n";
    const int tikans = usedRows(t.tikanTable, kTikanRows);
    for (int r = 0; r < tikans; ++r)
        s += printRow(t.tikanTable[r].data(), 2, 1, out.problems, "replacement " + std::to_string(r + 1)) + "\t# x" +
             std::to_string(r + 1) + "\n";
    s += "\n[main]\n";
    s += "# code\toption\tx\ty\tx dist\ty dist\tx pos\ty pos\t# row\n";
    const int mains = usedRows(t.mainTable, kFileMainRows);
    for (int r = 0; r < mains; ++r)
        s += printRow(t.mainTable[r].data(), 8, 4, out.problems, "main row " + std::to_string(r + 1)) + "\t# " +
             std::to_string(r + 1) + "\n";
    return out;
}

PrintedTemplate printTemplateText(const TemplateTables& t, const std::vector<ValueCheck>& checks) {
    PrintedTemplate out = printTemplateText(t);
    if (checks.empty()) return out;
    out.text += "\n[checks]\n# expression\toperator\texpression\tmessage\n" + printCheckLines(checks);
    return out;
}

}  // namespace pendrake
