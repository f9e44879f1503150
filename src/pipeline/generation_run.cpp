// Generation run: enter values, prepare the tables, draw into memory, put the file in place.
#include "pipeline/generation_run.h"

#include <algorithm>

#include "base/file_write.h"
#include "base/sjis.h"
#include "base/utf8_path.h"
#include "dxf/drawing_sink.h"
#include "dxf/dxf_writer.h"
#include "interp/draw_table.h"
#include "model/drawing_store.h"
#include "pipeline/box_input.h"
#include "pipeline/parameter_box.h"
#include "pipeline/run_progress.h"
#include "pipeline/template_preparation.h"

namespace pendrake {

namespace {

constexpr const char* kReadingVariables = "ただ今変数のデータを読む込んでいます・・・";
constexpr const char* kReading = "ただ今データを読み込んでいます・・・";
constexpr const char* kSubstituting = "ただ今データを置換しています・・・";
constexpr const char* kProcessing = "ただ今データを加工しています・・・";
constexpr const char* kWriting = "ただ今データを出力しています・・・";
constexpr const char* kPlacing = "ただ今からデータを配置します・・・しばらくお待ちください・・・";
constexpr const char* kPlacingReplaced = "ただ今から置換データを配置します・・・しばらくお待ちください・・・";
constexpr const char* kFailedPrefix = "パラメータ設定　　";

constexpr std::size_t kDrawingTextReserve = std::size_t{8} << 20;

bool allAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

void GenerationRun::enterValues(const EnteredTexts& boxTexts) {
    tables_ = source_;
    findings_.clear();
    for (int i = 0; i < kParameterRows; ++i) {
        tables_.varTable[static_cast<std::size_t>(i)][labelText] = enteredValueOf(boxTexts[static_cast<std::size_t>(i)]);
    }
}

bool GenerationRun::acceptBoxes(const EnteredTexts& boxTexts) {
    std::optional<RunMessage> problem = boxTextsFinding(source_, boxTexts);
    if (!problem) return true;
    findings_.push_back(std::move(*problem));
    errFlag_ = 1;
    return false;
}

void GenerationRun::prepareTemplate() {
    RunProgress progress(observer_);
    TemplatePreparation prep(tables_, progress);
    progress.show();
    caption(kReadingVariables);
    caption(kReading);
    prep.makeValuesUnique();
    checks_.substitute(tables_);  // the placeholders as every expression sees them
    caption(kSubstituting);
    prep.substituteNames();
    // Only a refused substitution stops this early; the tables are unchanged then and there
    // is nothing to evaluate.
    if (!prep.stopped()) {
        prep.evaluateReplacements();
        caption(kProcessing);
        // Also after a failed replacement row: row 0 is still evaluated and checked.
        prep.evaluateMainRows();
    }
    progress.hide();
    if (prep.stopped()) errFlag_ = 1;
    for (auto& f : prep.takeFindings()) findings_.push_back(std::move(f));
}

void GenerationRun::setChecks(const ChecksFile& file) {
    checks_ = CheckRun(file.checks);
    checksUnusable_.clear();
    if (!file.ok()) checksUnusable_ = file.errors.front();
    // A name the template does not have would count as 0, and the check would say nothing.
    else if (auto problem = unknownNameInChecks(source_, file.checks)) checksUnusable_ = *problem;
}

bool GenerationRun::passChecks() {
    if (!checksUnusable_.empty()) {
        findings_.push_back(makeDetailMessage(RunMessageKind::checksUnusable, checksUnusable_));
    } else if (std::optional<std::string> failed = checks_.failed(tables_)) {
        findings_.push_back(makeDetailMessage(RunMessageKind::checkFailed, std::move(*failed)));
    } else {
        return true;
    }
    errFlag_ = 1;
    return false;
}

std::optional<std::string> GenerationRun::drawDocument() {
    // Address room for a drawing as large as a view holds (the pages are touched only as
    // they fill), so the text of a large drawing is never copied while it grows.
    std::string text;
    text.reserve(kDrawingTextReserve);
    text = dxfHeaderText();
    GenerationEntityWriter writer(text);
    const DrawResult drawn = drawTable(tables_, writer);
    // The geometry's messages arose while drawing, before the drawing could be refused.
    findings_.insert(findings_.end(), drawn.geometryMessages.begin(), drawn.geometryMessages.end());
    if (!drawn.ok) {
        findings_.push_back(makeDetailMessage(RunMessageKind::drawingRefused, drawn.message));
        errFlag_ = 1;
        return std::nullopt;
    }
    text += dxfFooterText();
    return text;
}

std::optional<SlotDrawing> GenerationRun::drawDrawing(int slotNo) {
    DrawingEntitySink sink(slotNo);
    const DrawResult drawn = drawTable(tables_, sink);
    findings_.insert(findings_.end(), drawn.geometryMessages.begin(), drawn.geometryMessages.end());
    if (!drawn.ok) {
        findings_.push_back(makeDetailMessage(RunMessageKind::drawingRefused, drawn.message));
        errFlag_ = 1;
        return std::nullopt;
    }
    if (sink.heldAsRead()) return sink.take();
    // A colour text with a line end in it: the drawing is what the reader makes of the text.
    std::string text = dxfHeaderText();
    GenerationEntityWriter writer(text);
    drawTable(tables_, writer);
    text += dxfFooterText();
    return drawingOfText(text, slotNo);
}

bool GenerationRun::prepareRun(const EnteredTexts& boxTexts) {
    // Full-width digits count as typed in ASCII, as the boxes turn them while typing.
    EnteredTexts boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = asciiNumberText(boxTexts[i]);
    errFlag_ = 0;
    findings_.clear();
    if (!acceptBoxes(boxes)) return false;
    // What the check accepted goes in as the number it read, without the blanks around it.
    for (std::string& box : boxes) box = boxValueText(box);
    enterValues(boxes);
    prepareTemplate();
    return errFlag_ != 1 && passChecks();
}

void GenerationRun::nameEmptyBox(const EnteredTexts& boxTexts) {
    if (errFlag_ != 1) return;
    EnteredTexts boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = asciiNumberText(boxTexts[i]);
    RunObserver quiet;
    const auto draws = [&](const EnteredTexts& texts) {
        GenerationRun trial(source_, quiet);
        trial.checks_ = checks_;
        trial.checksUnusable_ = checksUnusable_;
        return trial.prepareRun(texts) && trial.drawDrawing(kLayoutSlot).has_value();
    };
    if (std::optional<int> box = blamedEmptyBox(source_, boxes, draws)) findings_ = {emptyBoxFinding(source_, *box)};
}

RunResult GenerationRun::run(const EnteredTexts& boxTexts, const std::string& templatePath,
                             const std::filesystem::path& outputPath) {
    RunResult result;
    auto fail = [&](RunOutcome outcome) {
        if (outcome == RunOutcome::stopped) nameEmptyBox(boxTexts);
        caption(kFailedPrefix + templatePath);
        result.outcome = outcome;
        result.findings = findings_;
        return result;
    };

    if (!prepareRun(boxTexts)) return fail(RunOutcome::stopped);

    caption(kWriting);
    std::optional<std::string> text = drawDocument();
    if (!text) return fail(RunOutcome::stopped);

    // The file is in the ANSI code page; a drawing is ASCII unless a colour text is not.
    std::optional<std::string> bytes = allAscii(*text) ? std::move(text) : utf8ToSjis(*text);
    if (!bytes) {
        findings_.push_back(makeRunMessage(RunMessageKind::notSjis));
        errFlag_ = 1;
        return fail(RunOutcome::stopped);
    }
    if (const FileWriteResult written = writeFileWhole(outputPath, *bytes); !written.ok) {
        findings_.push_back(makePathMessage(RunMessageKind::cannotWrite, utf8FromPath(outputPath), written.reason));
        errFlag_ = 1;
        return fail(RunOutcome::outputFailed);
    }

    caption(kPlacing);
    caption(kPlacingReplaced);
    result.outcome = RunOutcome::written;
    result.path = outputPath;
    result.findings = findings_;
    return result;
}

std::optional<SlotDrawing> GenerationRun::runDrawing(const EnteredTexts& boxTexts, const std::string& templatePath,
                                                     int slotNo) {
    auto fail = [&] {
        nameEmptyBox(boxTexts);
        caption(kFailedPrefix + templatePath);
        return std::nullopt;
    };
    if (!prepareRun(boxTexts)) return fail();

    caption(kWriting);
    std::optional<SlotDrawing> drawing = drawDrawing(slotNo);
    if (!drawing) return fail();
    if (!drawing->colourTextsWritable) {
        findings_.push_back(makeRunMessage(RunMessageKind::notSjis));
        errFlag_ = 1;
        return fail();
    }

    caption(kPlacing);
    caption(kPlacingReplaced);
    return drawing;
}

}  // namespace pendrake
