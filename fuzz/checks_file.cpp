// Fuzz target: arbitrary bytes as the checks file beside a template, read, marked and printed back.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "pipeline/template_check.h"
#include "pipeline/value_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pendrake;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const auto lay = fuzz::scratchPath("checks.lay");
    static const auto chk = checksPathFor(lay);
    {
        std::ofstream(lay, std::ios::binary | std::ios::trunc) << "template bytes";
        std::ofstream(chk, std::ios::binary | std::ios::trunc) << bytes;
    }
    const ChecksFile file = readTemplateChecks(lay);
    // Something was there, the problems are bounded and short, and a file with one has no checks.
    if (!file.present) __builtin_trap();
    if (file.errors.size() > kMaxCheckFileErrors + 1) __builtin_trap();
    for (const auto& e : file.errors)
        if (e.size() > 2 * chk.string().size() + 1000) __builtin_trap();
    if (!file.ok() && !file.checks.empty()) __builtin_trap();
    if (!file.ok()) return 0;
    // A mark that was taken is the template's own.
    if (file.mark && *file.mark != templateMark("template bytes")) __builtin_trap();

    // Printed back with the template's mark, the file reads to the same checks.
    {
        std::ofstream(chk, std::ios::binary | std::ios::trunc)
            << checksFileText(file.checks, std::string_view("template bytes"));
    }
    const ChecksFile again = readTemplateChecks(lay);
    if (!again.ok() || again.checks != file.checks || !again.mark) __builtin_trap();

    // The checks at the defaults of an empty template: reported, never failing.
    (void)checkTemplate(blankTemplateTables(), file.checks);
    return 0;
}
