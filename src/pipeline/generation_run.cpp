// Generation run: enter values, prepare the tables, draw into memory, put the file in place.
#include "pipeline/generation_run.h"

#include <algorithm>

#include "dxf/dxf_writer.h"
#include "dxf/sjis.h"
#include "interp/draw_table.h"
#include "model/utf8_path.h"
#include "pipeline/atomic_file.h"
#include "pipeline/box_input.h"
#include "pipeline/parameter_box.h"
#include "pipeline/run_messages.h"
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

constexpr const char* kInputErrorTitle = "入力エラー";
constexpr const char* kWriteErrorTitle = "書き込みエラー";
constexpr const char* kReadErrorTitle = "読み込みエラー";
constexpr const char* kChecksUnusable = "このパターンの入力チェックのファイルを読み込めませんでした。";
constexpr const char* kCannotWrite = "図面ファイルを書き込めませんでした。";
constexpr const char* kNotSjis = "図面に Shift-JIS で書けない文字があります。";

constexpr std::size_t kDrawingTextReserve = std::size_t{8} << 20;

bool allAscii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

void GenerationRun::enterValues(const EnteredTexts& boxTexts) {
    tables_ = source_;
    for (int i = 0; i < kParameterRows; ++i) {
        tables_.varTable[static_cast<std::size_t>(i)][labelText] = enteredValueOf(boxTexts[static_cast<std::size_t>(i)]);
    }
}

bool GenerationRun::acceptBoxes(const EnteredTexts& boxTexts) {
    const std::optional<std::string> problem = boxTextsProblem(source_, boxTexts);
    if (!problem) return true;
    messages_.show(*problem, kInputErrorTitle, port::Buttons::Ok);
    errFlag_ = 1;
    return false;
}

void GenerationRun::prepareTemplate() {
    RunProgress progress(observer_);
    TemplatePreparation prep(tables_, messages_, errFlag_, progress);
    progress.show();
    caption(kReadingVariables);
    caption(kReading);
    prep.makeValuesUnique();
    checks_.substitute(tables_);  // the placeholders as every expression sees them
    caption(kSubstituting);
    prep.substituteNames();
    // Only a refused substitution sets the flag this early; the tables are unchanged then
    // and there is nothing to evaluate.
    if (errFlag_ != 1) {
        prep.evaluateReplacements();
        caption(kProcessing);
        // Also after a failed replacement row: row 0 is still evaluated and checked.
        prep.evaluateMainRows();
    }
    progress.hide();
}

void GenerationRun::setChecks(const ChecksFile& file) {
    checks_ = CheckRun(file.checks);
    checksUnusable_.clear();
    if (!file.ok()) checksUnusable_ = std::string(kChecksUnusable) + "\r\n" + file.errors.front();
}

bool GenerationRun::passChecks() {
    std::optional<std::string> failed;
    const char* title = kInputErrorTitle;
    if (!checksUnusable_.empty()) {
        failed = checksUnusable_;
        title = kReadErrorTitle;
    } else {
        failed = checks_.failed(tables_);
    }
    if (!failed) return true;
    messages_.show(*failed, title, port::Buttons::Ok);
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
    showRunMessages(messages_, drawn.geometryMessages);
    if (!drawn.ok) {
        messages_.show(drawn.message, kInputErrorTitle, port::Buttons::Ok);
        errFlag_ = 1;
        return std::nullopt;
    }
    text += dxfFooterText();
    return text;
}

bool GenerationRun::prepareRun(const EnteredTexts& boxTexts) {
    // Full-width digits count as typed in ASCII, as the boxes turn them while typing.
    EnteredTexts boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = asciiNumberText(boxTexts[i]);
    errFlag_ = 0;
    if (!acceptBoxes(boxes)) return false;
    // What the check accepted goes in as the number it read, without the blanks around it.
    for (std::string& box : boxes) box = boxValueText(box);
    enterValues(boxes);
    prepareTemplate();
    return errFlag_ != 1 && passChecks();
}

RunResult GenerationRun::run(const EnteredTexts& boxTexts, const std::string& templatePath,
                             const std::filesystem::path& outputPath) {
    RunResult result;
    auto fail = [&](RunOutcome outcome) {
        caption(kFailedPrefix + templatePath);
        result.outcome = outcome;
        return result;
    };

    if (!prepareRun(boxTexts)) return fail(RunOutcome::stopped);

    caption(kWriting);
    std::optional<std::string> text = drawDocument();
    if (!text) return fail(RunOutcome::stopped);

    // The file is in the ANSI code page; a drawing is ASCII unless a colour text is not.
    std::optional<std::string> bytes = allAscii(*text) ? std::move(text) : utf8ToSjis(*text);
    if (!bytes) {
        messages_.show(kNotSjis, kWriteErrorTitle, port::Buttons::Ok);
        errFlag_ = 1;
        return fail(RunOutcome::stopped);
    }
    if (const FileWriteResult written = writeFileAtomically(outputPath, *bytes); !written.ok) {
        messages_.show(std::string(kCannotWrite) + "\r\n" + utf8FromPath(outputPath) + "\r\n" + written.reason,
                       kWriteErrorTitle, port::Buttons::Ok);
        errFlag_ = 1;
        return fail(RunOutcome::outputFailed);
    }

    caption(kPlacing);
    caption(kPlacingReplaced);
    result.outcome = RunOutcome::written;
    result.path = outputPath;
    return result;
}

}  // namespace pendrake
