// The live preview's run: the window's run steps on a copy, its first finding kept, not shown.
#include "pipeline/preview_drawing.h"

#include "dxf/sjis.h"

namespace pendrake {

PreviewDrawing drawPreview(const TemplateTables& tables, const ChecksFile& checks, const EnteredTexts& boxTexts) {
    PreviewDrawing result;
    RunObserver quiet;
    GenerationRun run(tables, quiet);  // the run works on its own copy
    run.setChecks(checks);
    if (run.prepareRun(boxTexts)) {
        if (std::optional<std::string> text = run.drawDocument()) {
            // In the file's code page, as the reader expects; a drawing is ASCII unless a
            // colour text is not, and one that cannot be converted is read as it is.
            std::optional<std::string> sjis = utf8ToSjis(*text);
            result.ok = true;
            result.dxfText = sjis ? std::move(*sjis) : std::move(*text);
            return result;
        }
    }
    if (!run.findings().empty()) result.finding = run.findings().front();
    return result;
}

}  // namespace pendrake
