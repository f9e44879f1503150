// The text form of a template that people edit, and its conversion to and from the tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/template_tables.h"
#include "pipeline/value_checks.h"

namespace pendrake {

// One authoring problem. Line and column count from 1; the column counts characters
// (a tab is one), so that it matches what an editor shows for the line.
struct TextError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
};

// "file:line:column: message", the form compilers use, so editors can jump to it.
std::string formatTextError(const TextError& error);

struct TemplateTextResult {
    TemplateTables tables;
    std::vector<ValueCheck> checks;  // the [checks] section, kept in a file beside the template
    std::vector<TextError> errors;  // every problem of the text, in the order of the text
    bool ok() const { return errors.empty(); }
};

// Bounds of the text form: the longest row of cells with its comment fits a line many times
// over; after this many problems the rest of a text is not read.
inline constexpr std::size_t kMaxTextLineBytes = 4096;
inline constexpr std::size_t kMaxTextErrors = 100;

// Reads the text form. Cells not given are "0", as in a file whose rows are unused;
// main row 300 stays empty. `fileName` only names the text in the errors.
TemplateTextResult parseTemplateText(std::string_view text, const std::string& fileName);

// Byte sizes of the file's text fields, which the text form's cells must fit in Shift-JIS.
inline constexpr int kMainFieldBytes[8] = {2, 3, 40, 40, 11, 11, 11, 11};
inline constexpr int kVarFieldBytes[2] = {11, 11};
inline constexpr int kTikanFieldBytes[2] = {108, 11};

struct PrintedTemplate {
    std::string text;
    // Cells that the text form cannot carry (blanks, tabs, control characters, a leading
    // "#"): they were written as they are, and building the text will refuse them.
    std::vector<std::string> problems;
};

// Writes the tables in the text form. Parsing the result gives the same cells in rows
// 0 to 299, 0 to 49 and 0 to 49 for every table that parseTemplateText could produce.
PrintedTemplate printTemplateText(const TemplateTables& tables);
// The same followed by a [checks] section when there are checks.
PrintedTemplate printTemplateText(const TemplateTables& tables, const std::vector<ValueCheck>& checks);

}  // namespace pendrake
