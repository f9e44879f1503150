// A generation run into memory for the parameter window's live preview.
#pragma once

#include <string>

#include "pipeline/generation_run.h"
#include "pipeline/template_tables.h"

namespace pendrake {

struct PreviewDrawing {
    bool ok = false;
    std::string dxfText;  // the whole drawing as the run would write it (UTF-8)
    std::string message;  // when not ok: the first message the run would have shown, or empty
    std::string title;    // and its title
};

// Runs the preparation and the interpreter on a copy of the tables with the boxes as
// typed, and keeps the drawing in memory. Shows no message box: the messages are kept
// instead. The tables themselves, default.dxf and errFlag of the window's own run are
// untouched.
PreviewDrawing drawPreview(const TemplateTables& tables, const EnteredTexts& boxTexts);

}  // namespace pendrake
