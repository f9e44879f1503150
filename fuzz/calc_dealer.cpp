// Fuzz target: substitution and evaluation of arbitrary expression texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calc/string_calc.h"
#include "model/template_tables.h"

namespace {

pendrake::TemplateTables makeTables() {
    pendrake::TemplateTables t;
    for (auto& row : t.mainTable) row.fill("0");
    for (auto& row : t.varTable) row.fill("0");
    for (auto& row : t.tikanTable) row.fill("0");
    // Two placeholder rows and two replacement rows with content; every other cell is "0", so
    // substitution meets both kinds.
    t.varTable[0] = {"120", "100"};
    t.varTable[1] = {"80", "100a"};
    t.tikanTable[0] = {"120/2", "60"};
    t.tikanTable[1] = {"x1*2", "1E+300"};
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and shared by every input; each input gets a fresh stringCalc over it.
    static const pendrake::TemplateTables tables = makeTables();
    pendrake::stringCalc calc(tables);
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Replacements first, then placeholders, then evaluation; the result is ignored, since only a
    // crash counts.
    const std::string substituted = calc.sepStr(calc.sepTikan(text));
    calc.calcDealer(substituted, 1, 0);
    return 0;
}
