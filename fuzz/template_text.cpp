// Fuzz target: arbitrary bytes as a template's text form, through build, dump and check.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "pipeline/template_check.h"
#include "pipeline/template_file.h"
#include "pipeline/template_file_writer.h"
#include "pipeline/template_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pendrake;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TemplateTextResult parsed = parseTemplateText(text, "fuzz.lay.txt");
    // The problems are bounded however hostile the text (one more says the rest went unread).
    if (parsed.errors.size() > kMaxTextErrors + 1) __builtin_trap();
    for (const auto& e : parsed.errors)
        if (e.message.size() > 1000) __builtin_trap();
    if (!parsed.ok()) return 0;

    // build: a text without problems always encodes, and the file reads back cell for cell.
    static const auto path = fuzz::scratchPath("text.lay");
    const TemplateWriteResult written = writeTemplateFile(path, parsed.tables);
    if (!written.ok()) __builtin_trap();
    const TemplateRead read = readTemplateFile(path);
    for (int r = 0; r < 300; ++r)
        if (read.tables.mainTable[static_cast<std::size_t>(r)] != parsed.tables.mainTable[static_cast<std::size_t>(r)])
            __builtin_trap();

    // dump: the printed text of a built file parses back to the same tables.
    const PrintedTemplate printed = printTemplateText(read.tables);
    if (printed.problems.empty()) {
        const TemplateTextResult again = parseTemplateText(printed.text, "dump.lay.txt");
        if (!again.ok()) __builtin_trap();
        if (again.tables.varTable != parsed.tables.varTable || again.tables.tikanTable != parsed.tables.tikanTable)
            __builtin_trap();
    }

    // check: every row is prepared and checked; it reports, never fails.
    (void)checkTemplate(read.tables);
    return 0;
}
