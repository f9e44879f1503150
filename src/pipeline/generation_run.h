// The generation run: entered values and the loaded template to a DXF drawing file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "model/slot_drawing.h"
#include "model/template_tables.h"
#include "pipeline/run_observer.h"
#include "pipeline/value_checks.h"
#include "port/message_port.h"

namespace pendrake {

using EnteredTexts = std::array<std::string, kParameterRows>;

enum class RunOutcome {
    written,       // the drawing file is in place
    stopped,       // a stage reported a finding; nothing was written
    outputFailed,  // the drawing was made but the file could not be put in place
};

struct RunResult {
    RunOutcome outcome = RunOutcome::stopped;
    std::filesystem::path path;  // the written file, when written
    bool written() const { return outcome == RunOutcome::written; }
};

// One parameter window's runs over the tables as the template file gave them. Each run
// starts from a fresh copy of them, so that a run depends only on the template and the
// twenty boxes: a run after a failed one, or after one with other values, draws exactly
// what the first run with the same boxes would. Owns errFlag. Shows messages through the
// port and its captions and progress through the observer; draws nothing itself.
//
// After a written run the caller sets dxfPath to the result's path, hides the window,
// loads view slot 50 and sets the caption "Pendrake". After any other outcome the window
// stays as it is, with the failure caption set by the run.
class GenerationRun {
public:
    // `source` must outlive the run object; it is only read.
    GenerationRun(const TemplateTables& source, port::MessagePort& messages, RunObserver& observer)
        : source_(source), messages_(messages), observer_(observer) {}

    // The whole run: boxTexts are the twenty boxes as typed, templatePath appears in the
    // failure caption, the drawing goes to outputPath (written whole or not at all).
    RunResult run(const EnteredTexts& boxTexts, const std::string& templatePath,
                  const std::filesystem::path& outputPath);

    // run with the drawing kept in memory instead of a file: the same steps, captions and
    // messages up to the file (a colour text that Shift-JIS cannot hold stops it too), and
    // the drawing as view slot slotNo would hold it after reading the file run writes.
    // Nothing when the run stopped; no file is written or read.
    std::optional<SlotDrawing> runDrawing(const EnteredTexts& boxTexts, const std::string& templatePath, int slotNo);

    // The template's checks (its checks file, readChecksFile) for the following runs. A
    // file that could not be used makes every run stop with a message instead.
    void setChecks(const ChecksFile& file);

    // Everything of run before the drawing, for callers that draw into memory (a preview):
    // the box check, a fresh copy of the tables with the boxes entered, the preparation and
    // the template's checks. True when drawDocument may follow; otherwise the finding has
    // been shown through the port and errFlag is 1. Captions and progress as in run.
    bool prepareRun(const EnteredTexts& boxTexts);

    // The box check of run: false, with its message shown and errFlag 1, when a box holds
    // a text that the run must refuse (boxTextsProblem). Takes the texts as typed.
    bool acceptBoxes(const EnteredTexts& boxTexts);

    // The steps of run, for callers that want the drawing without a file. enterValues
    // starts a run: the working tables become a copy of the source, then take the boxes.
    void enterValues(const EnteredTexts& boxTexts);
    void prepareTemplate();
    // Header, entities and footer as one text (UTF-8; ASCII apart from colour texts), or
    // nothing when the interpreter refused the table (its message shown, errFlag 1).
    std::optional<std::string> drawDocument();
    // The same drawing as view slot slotNo holds it after reading drawDocument's text
    // (DrawingEntitySink), made without the text; nothing, as there, when refused.
    std::optional<SlotDrawing> drawDrawing(int slotNo);
    // The template's checks over the prepared tables (after prepareTemplate without a
    // finding): false, with the failed check's message shown and errFlag 1, when one fails.
    bool passChecks();

    std::int16_t errFlag() const { return errFlag_; }
    // The working tables of the last run, as its stages left them.
    const TemplateTables& tables() const { return tables_; }

private:
    void caption(const std::string& text) { observer_.captionChanged(text); }

    const TemplateTables& source_;
    TemplateTables tables_;
    port::MessagePort& messages_;
    RunObserver& observer_;
    std::int16_t errFlag_ = 0;
    CheckRun checks_;
    std::string checksUnusable_;  // why the checks file could not be used; empty when it could
};

}  // namespace pendrake
