// Template tables for the tests, written in the text form people edit.
#include "support/template_text.h"

#include <gtest/gtest.h>

#include "pipeline/template_text.h"

namespace pendrake::testing {

TemplateTables tablesFromText(std::string_view text) {
    TemplateTextResult r = parseTemplateText(text, "test");
    for (const auto& e : r.errors) ADD_FAILURE() << formatTextError(e);
    return std::move(r.tables);
}

}  // namespace pendrake::testing
