// The generation run: entered values and the loaded template to a DXF drawing file.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/run_message.h"
#include "model/slot_drawing.h"
#include "model/template_tables.h"
#include "pipeline/run_observer.h"
#include "pipeline/value_checks.h"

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
    std::vector<RunMessage> findings;  // what the user is to read, in order (also when written)
    bool written() const { return outcome == RunOutcome::written; }
};

// One parameter window's runs over the tables as the template file gave them. Each run
// starts from a fresh copy of them, so that a run depends only on the template and the
// twenty boxes: a run after a failed one, or after one with other values, draws exactly
// what the first run with the same boxes would. Owns errFlag. Keeps its findings as
// values (findings(), RunResult::findings) for the caller to show, and reports its captions
// and progress through the observer; draws nothing itself.
//
// After a run the caller shows the findings (model/message_presenter.h). After a written
// run it then sets dxfPath to the result's path, hides the window, loads view slot 50 and
// sets the caption "Pendrake". After any other outcome the window stays as it is, with the
// failure caption set by the run.
class GenerationRun {
public:
    // `source` must outlive the run object; it is only read.
    GenerationRun(const TemplateTables& source, RunObserver& observer) : source_(source), observer_(observer) {}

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
    // the template's checks. True when drawDocument may follow; otherwise the finding is in
    // findings() and errFlag is 1. Captions and progress as in run. Starts a new list of findings.
    bool prepareRun(const EnteredTexts& boxTexts);

    // The box check of run: false, with its finding kept and errFlag 1, when a box holds
    // a text that the run must refuse (boxTextsProblem). Takes the texts as typed.
    bool acceptBoxes(const EnteredTexts& boxTexts);

    // The steps of run, for callers that want the drawing without a file. enterValues
    // starts a run: the working tables become a copy of the source, then take the boxes;
    // the findings of an earlier run are forgotten.
    void enterValues(const EnteredTexts& boxTexts);
    void prepareTemplate();
    // Header, entities and footer as one text (UTF-8; ASCII apart from colour texts), or
    // nothing when the interpreter refused the table (its finding kept, errFlag 1). The
    // geometry's findings are kept in either case, before the refusal.
    std::optional<std::string> drawDocument();
    // The same drawing as view slot slotNo holds it after reading drawDocument's text
    // (DrawingEntitySink), made without the text; nothing, as there, when refused.
    std::optional<SlotDrawing> drawDrawing(int slotNo);
    // The template's checks over the prepared tables (after prepareTemplate without a
    // finding): false, with the failed check's finding kept and errFlag 1, when one fails.
    bool passChecks();

    // After a run that stopped: when an empty box in use is what stopped it (its default
    // lets the run draw, blamedEmptyBox in pipeline/box_input.h), that box's finding takes
    // the place of the run's findings, which would name another box or a row. The trials
    // run on copies; errFlag stays 1. Nothing changes for a run that stopped otherwise.
    void nameEmptyBox(const EnteredTexts& boxTexts);

    std::int16_t errFlag() const { return errFlag_; }
    // The findings of the present run so far, in the order the user is to read them.
    const std::vector<RunMessage>& findings() const { return findings_; }
    // The working tables of the last run, as its stages left them.
    const TemplateTables& tables() const { return tables_; }

private:
    void caption(const std::string& text) { observer_.captionChanged(text); }

    const TemplateTables& source_;
    TemplateTables tables_;
    RunObserver& observer_;
    std::int16_t errFlag_ = 0;
    std::vector<RunMessage> findings_;
    CheckRun checks_;
    std::string checksUnusable_;  // why the checks file could not be used; empty when it could
};

}  // namespace pendrake
