// The live preview's run: the window's run steps on a copy, messages kept, not shown.
#include "pipeline/preview_drawing.h"

#include "model/drawing_store.h"

namespace pendrake {

namespace {
// Keeps the first message and answers every question with its first choice, as a user
// pressing Enter would; a preview never waits for anyone.
class KeptMessages : public port::MessagePort {
public:
    port::Answer show(const std::string& text, const std::string& title, port::Buttons buttons) override {
        if (!seen) {
            first = text;
            firstTitle = title;
            seen = true;
        }
        return buttons == port::Buttons::YesNo ? port::Answer::Yes : port::Answer::Ok;
    }
    bool seen = false;
    std::string first, firstTitle;
};
}  // namespace

PreviewDrawing drawPreview(const TemplateTables& tables, const ChecksFile& checks, const EnteredTexts& boxTexts) {
    PreviewDrawing result;
    KeptMessages messages;
    RunObserver quiet;
    GenerationRun run(tables, messages, quiet);  // the run works on its own copy
    run.setChecks(checks);
    if (run.prepareRun(boxTexts)) {
        if (std::optional<SlotDrawing> drawing = run.drawDrawing(kParameterSlot)) {
            result.ok = true;
            result.drawing = std::move(*drawing);
            return result;
        }
    }
    result.message = messages.first;
    result.title = messages.firstTitle;
    return result;
}

}  // namespace pendrake
