// Writing the three tables as a template file (.lay) in the standard arrangement.
#pragma once

#include <filesystem>
#include <string>

#include "model/template_tables.h"

namespace pendrake {

enum class TemplateWriteError {
    none,
    cellTooLong,   // the cell's Shift-JIS form is longer than its field
    cellNotSjis,   // the cell is not UTF-8 or has a character without a Shift-JIS form
    cellHasBlank,  // a blank would cut the cell when it is read back
    cannotWrite,   // the file could not be put in place
};

enum class TemplateTableId { mainTable, varTable, tikanTable };

struct TemplateWriteResult {
    TemplateWriteError error = TemplateWriteError::none;
    // Where a cell error lies: table, row from 0, column.
    TemplateTableId table = TemplateTableId::mainTable;
    int row = 0;
    int column = 0;
    std::string message;  // English, one line; empty when the file was written

    bool ok() const { return error == TemplateWriteError::none; }
};

// The file bytes of the tables: the header with counts 300, 50 and 50, then main rows 0
// to 299, parameter rows 0 to 49 and replacement rows 0 to 49, one 285-byte slot each,
// every text field in Shift-JIS filled up with blanks and every other byte zero. Row 300
// of mainTable is not part of the file. On a cell error `bytes` is left empty.
TemplateWriteResult encodeTemplateFile(const TemplateTables& tables, std::string& bytes);

// Encodes the tables and puts the file in place at once; on any error the file at
// `path` is left as it was. Reading the written file gives back every cell, NUL cells
// included, and an empty cell for an empty one.
TemplateWriteResult writeTemplateFile(const std::filesystem::path& path, const TemplateTables& tables);

}  // namespace pendrake
