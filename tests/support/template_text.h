// Template tables for the tests, written in the text form people edit (docs/template-format.md)
// instead of cell by cell, so a test reads like the template it builds.
#pragma once

#include <string_view>

#include "model/template_tables.h"

namespace pendrake::testing {

// The tables of the text; a text with errors fails the test and names them.
TemplateTables tablesFromText(std::string_view text);

}  // namespace pendrake::testing
