// Reading a template file (.lay) into the three tables.
#pragma once

#include <filesystem>

#include "model/template_tables.h"

namespace pendrake {

enum class TemplateFileState {
    complete,  // every record the header counts was there
    shortFile, // the file ended early; what it lacked reads as zero bytes
    missing,   // no such file, or it could not be opened: every record reads as zero bytes
};

struct TemplateRead {
    TemplateTables tables;
    TemplateFileState state = TemplateFileState::complete;
};

// Reads the file as if it were padded with zero bytes to every record it is asked for: a
// row the counts leave unread, or that lies past the end of a short (or missing) file,
// holds NUL cells, one NUL character per byte of the field. So a missing file gives the
// same tables as an empty one: header counts 0 and NUL cells everywhere. Row 300 of
// mainTable is always empty cells. The file is never created or changed.
TemplateRead readTemplateFile(const std::filesystem::path& path);

// The tables alone, for callers that need not tell a missing file apart.
TemplateTables readTemplate(const std::filesystem::path& path);

}  // namespace pendrake
