// Fuzz target: arbitrary bytes as a template file, read, dumped to text and checked.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "pipeline/template_check.h"
#include "pipeline/template_file.h"
#include "pipeline/template_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto path = pendrake::fuzz::scratchPath("template.lay");
    if (!pendrake::fuzz::writeWhole(path, data, size)) return 0;
    const pendrake::TemplateRead read = pendrake::readTemplateFile(path);
    // Every cell is a whole cell: row 300 is empty and no cell outgrows its field.
    if (!read.tables.mainTable[300][0].empty()) __builtin_trap();
    for (const auto& row : read.tables.tikanTable)
        for (const auto& cell : row)
            if (cell.size() > 108 * 3) __builtin_trap();
    // dump: a text printed without problems builds back.
    const pendrake::PrintedTemplate printed = pendrake::printTemplateText(read.tables);
    if (printed.problems.empty() && !pendrake::parseTemplateText(printed.text, "dump.lay.txt").ok()) __builtin_trap();
    // check: reports, never fails.
    (void)pendrake::checkTemplate(read.tables);
    return 0;
}
