// A generation run into memory for the parameter window's live preview.
#pragma once

#include <optional>
#include <string>

#include "model/run_message.h"
#include "model/slot_drawing.h"
#include "model/template_tables.h"
#include "pipeline/generation_run.h"
#include "pipeline/value_checks.h"

namespace pendrake {

struct PreviewDrawing {
    bool ok = false;
    SlotDrawing drawing;                // as the parameter slot (49) would hold the file the run writes
    std::optional<RunMessage> finding;  // when not ok: the first finding of the run, if any
};

// The window's run up to the drawing (the box check, the preparation on a copy of the
// tables, the template's checks) and the interpreter, with the drawing kept in memory.
// Shows no message box: the run's first finding is kept instead. The tables themselves,
// default.dxf and errFlag of the window's own run are untouched.
PreviewDrawing drawPreview(const TemplateTables& tables, const ChecksFile& checks, const EnteredTexts& boxTexts);

}  // namespace pendrake
