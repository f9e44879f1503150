// The live preview's run: the window's run steps on a copy, messages kept, not shown.
#include "pipeline/preview_drawing.h"

#include "base/sjis.h"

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
        if (std::optional<std::string> text = run.drawDocument()) {
            // In the file's code page, as the reader expects; a drawing is ASCII unless a
            // colour text is not, and one that cannot be converted is read as it is.
            std::optional<std::string> sjis = utf8ToSjis(*text);
            result.ok = true;
            result.dxfText = sjis ? std::move(*sjis) : std::move(*text);
            return result;
        }
    }
    result.message = messages.first;
    result.title = messages.firstTitle;
    return result;
}

}  // namespace pendrake
