// The live preview's run: the window's run steps on a copy, its first finding kept, not shown.
#include "pipeline/preview_drawing.h"

#include "base/sjis.h"
#include "model/drawing_store.h"

namespace pendrake {

PreviewDrawing drawPreview(const TemplateTables& tables, const ChecksFile& checks, const EnteredTexts& boxTexts) {
    PreviewDrawing result;
    RunObserver quiet;
    GenerationRun run(tables, quiet);  // the run works on its own copy
    run.setChecks(checks);
    if (run.prepareRun(boxTexts)) {
        if (std::optional<SlotDrawing> drawing = run.drawDrawing(kParameterSlot)) {
            result.ok = true;
            result.drawing = std::move(*drawing);
            return result;
        }
    }
    run.nameEmptyBox(boxTexts);
    if (!run.findings().empty()) result.finding = run.findings().front();
    return result;
}

}  // namespace pendrake
