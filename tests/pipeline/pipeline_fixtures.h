// Small template tables for the pipeline tests: all-"0" rows with a few rows set.
#pragma once

#include <initializer_list>
#include <string>

#include "model/template_tables.h"

namespace pendrake::testing {

// Rows 0 to 299 all "0" (the default rows of a template), row 300 empty, every parameter
// and replacement row "0".
inline TemplateTables zeroTables() {
    return blankTemplateTables();
}

inline void setMain(TemplateTables& t, int row, const std::string& code, const std::string& option,
                    const std::string& ex, const std::string& ey) {
    auto& r = t.mainTable[static_cast<std::size_t>(row)];
    r[rowCode] = code;
    r[rowOption] = option;
    r[exprX] = ex;
    r[exprY] = ey;
}

inline void setVar(TemplateTables& t, int row, const std::string& placeholder, const std::string& caption) {
    t.varTable[static_cast<std::size_t>(row)] = {placeholder, caption};
}

inline void setTikan(TemplateTables& t, int row, const std::string& expr, const std::string& result = "0") {
    t.tikanTable[static_cast<std::size_t>(row)] = {expr, result};
}

// The entered values of a run, rows 0.. as given, the rest "0" (empty boxes).
inline void enter(TemplateTables& t, std::initializer_list<std::string> values) {
    int i = 0;
    for (const auto& v : values) t.varTable[static_cast<std::size_t>(i++)][labelText] = v;
    for (; i < kParameterRows; ++i) t.varTable[static_cast<std::size_t>(i)][labelText] = "0";
}

}  // namespace pendrake::testing
