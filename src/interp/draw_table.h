// The pen-command interpreter: walks the prepared main table and emits the drawing's entities.
#pragma once

#include <string>
#include <vector>

#include "dxf/entity_sink.h"
#include "model/run_message.h"
#include "model/template_tables.h"

namespace pendrake {

struct DrawResult {
    bool ok = true;
    std::string message;  // our own Japanese text when the table was refused (cyclic or
                          // runaway copy rows, coordinates beyond the range of doubles);
                          // nothing is written then
    // The messages of the arc geometry (two equal points in an arc bridge), in the order
    // they arose while drawing, ok or not; they come before `message`.
    std::vector<RunMessage> geometryMessages;
};

// Reads mainTable rows 0 to 299 (cells as prepared) and hands each element to the sink:
// the system's DXF text (GenerationEntityWriter) or the drawing itself (DrawingEntitySink).
// Shows nothing: what the user is to read is in the result.
DrawResult drawTable(const TemplateTables& tables, EntitySink& writer);

}  // namespace pendrake
