// The pen-command interpreter: walks the prepared main table and emits the drawing's entities.
#pragma once

#include <string>

#include "dxf/dxf_writer.h"
#include "model/template_tables.h"
#include "port/message_port.h"

namespace pendrake {

struct DrawResult {
    bool ok = true;
    std::string message;  // our own Japanese text when the table was refused (cyclic or
                          // runaway copy rows, coordinates beyond the range of doubles);
                          // nothing is written then
};

// Reads mainTable rows 0 to 299 (cells as prepared) and appends one record per element
// through the writer. The only message it may show itself is the one of two equal points
// in an arc bridge.
DrawResult drawTable(const TemplateTables& tables, GenerationEntityWriter& writer, port::MessagePort& messages);

}  // namespace pendrake
