// The catalogue: every text, title and button set the core shows, and how data is set into them.
// All the words the user reads from the core are in this one file.
#include "model/message_catalogue.h"

#include <array>
#include <cstddef>

namespace pendrake {

namespace {

// Titles shared by several entries; the evaluator's messages all carry kCalcTitle.
constexpr const char* kCalcTitle = "計算できません。";
constexpr const char* kGeometryTitle = "演算エラー";
constexpr const char* kInputErrorTitle = "入力エラー";
constexpr const char* kWriteErrorTitle = "書き込みエラー";
constexpr const char* kReadErrorTitle = "読み込みエラー";
constexpr const char* kFlowErrorTitle = "フローエラー";
constexpr const char* kOutputErrorTitle = "出力エラー";

constexpr const char* kMainTableName = "メインの表";
constexpr const char* kReplacementTableName = "置換の表";
// Joins the parts of a composed message: words, path and detail.
constexpr const char* kLineBreak = "\r\n";

constexpr port::Buttons kOk = port::Buttons::Ok;

// The kind is kept next to its words only so that inKindOrder can check the table's order when
// compiling.
struct Entry {
    RunMessageKind kind;
    MessageWords words;
};

// In the order of RunMessageKind, so that a kind is its own index (checked below).
constexpr Entry kCatalogue[] = {
    {RunMessageKind::brackets, {"()の使い方を調べてみてください", kCalcTitle, kOk}},
    {RunMessageKind::divideByZero, {"0で割っているものがあります・・", kCalcTitle, kOk}},
    {RunMessageKind::tan90, {"Tanの引数が90度になります", kCalcTitle, kOk}},
    {RunMessageKind::tan90Nested, {"Tanの引数が90どになります", kCalcTitle, kOk}},
    {RunMessageKind::arcSine, {"アークサインの引数を調べてみてください", kCalcTitle, kOk}},
    {RunMessageKind::arcCosine, {"アークコサインの引数を調べてみてください", kCalcTitle, kOk}},
    {RunMessageKind::sqrtNegative, {"平方根内がマイナスになります", kCalcTitle, kOk}},
    {RunMessageKind::sqrtNegativeBracket, {"平方根内がマイナスになります。", kCalcTitle, kOk}},
    {RunMessageKind::logArgument, {"対数の引数を調べてみてください", kCalcTitle, kOk}},
    {RunMessageKind::notANumber, {"計算結果が数値になりません", kCalcTitle, kOk}},
    {RunMessageKind::tooDeep, {"関数の入れ子が深すぎます", kCalcTitle, kOk}},
    {RunMessageKind::tooComplex, {"式が長すぎるか複雑すぎます", kCalcTitle, kOk}},
    {RunMessageKind::samePoints, {"角度を計算する点が同一です。", kGeometryTitle, kOk}},
    {RunMessageKind::noArcRadius, {"行目に円弧の半径が設定されていません", kInputErrorTitle, kOk}},
    {RunMessageKind::inputMistake, {"行目に入力ミスがあります。", kInputErrorTitle, kOk}},
    {RunMessageKind::noCopyStart, {"行目に複写開始位置が設定されていません", kInputErrorTitle, kOk}},
    {RunMessageKind::noCopyEnd, {"行目に複写終了位置が設定されていません", kInputErrorTitle, kOk}},
    {RunMessageKind::colourControl, {"行目の色の指定に制御文字があります。", kInputErrorTitle, kOk}},
    {RunMessageKind::colourNotNumber, {"行目の色の指定が番号ではありません。", kInputErrorTitle, kOk}},
    {RunMessageKind::expressionTooLong, {"行目の式が長すぎます。", kInputErrorTitle, kOk}},
    {RunMessageKind::boxNotInUse, {"この欄は使われていません。空欄にしてください。", kInputErrorTitle, kOk}},
    {RunMessageKind::boxNotANumber, {"数値を入力してください。", kInputErrorTitle, kOk}},
    {RunMessageKind::boxEmpty, {"空欄のままでは図形を描けません。数値を入力してください。", kInputErrorTitle, kOk}},
    {RunMessageKind::checkFailed, {"", kInputErrorTitle, kOk}},
    {RunMessageKind::checksUnusable,
     {"このパターンの入力チェックのファイルを読み込めませんでした。", kReadErrorTitle, kOk}},
    {RunMessageKind::drawingRefused, {"", kInputErrorTitle, kOk}},
    {RunMessageKind::notSjis, {"図面に Shift-JIS で書けない文字があります。", kWriteErrorTitle, kOk}},
    {RunMessageKind::cannotWrite, {"図面ファイルを書き込めませんでした。", kWriteErrorTitle, kOk}},
    {RunMessageKind::notOurForm,
     {"このソフトのバックアップファイルではありません。\r\n　　ファイルを指定し直してください。", kReadErrorTitle, kOk}},
    {RunMessageKind::fileTooLarge,
     {"ファイルの大きさが上限の32MBを超えています。\r\n　　ファイルを指定し直してください。", kReadErrorTitle, kOk}},
    // Set around the bound: "要素の数が上限の" N "個に達しました。..."
    {RunMessageKind::elementLimit, {"個に達しました。\r\n　　それより後の要素は読み込みません。", kReadErrorTitle, kOk}},
    {RunMessageKind::vertexLimit, {"VERTEXの数が予定数を越えました。", kFlowErrorTitle, kOk}},
    {RunMessageKind::noFileName, {"ファイル名を指定してください。", "ファイル名がありません。", kOk}},
    {RunMessageKind::coordinatesTooLarge, {"座標が大きすぎるため、図を保存できません。", kOutputErrorTitle, kOk}},
    {RunMessageKind::cannotSave, {"ファイルを保存できませんでした。", kOutputErrorTitle, kOk}},
    {RunMessageKind::overwriteQuestion, {"上書きしますか？", "同じファイルがあります。", port::Buttons::YesNo}},
};

constexpr const char* kElementLimitLead = "要素の数が上限の";
constexpr const char* kReplacementRowLead = "置換の表の";
constexpr const char* kBoxSeparator = ": ";

// True when each entry's kind equals its index and the table ends at the last kind. wordsOf
// indexes the table directly, so an entry added, dropped or moved without its kind stops the build
// at the static_assert.
constexpr bool inKindOrder() {
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i) {
        if (static_cast<std::size_t>(kCatalogue[i].kind) != i) return false;
    }
    return std::size(kCatalogue) == static_cast<std::size_t>(RunMessageKind::overwriteQuestion) + 1;
}
static_assert(inKindOrder(), "one entry per kind, in the order of RunMessageKind");

// Rests on the table's order: the kinds from brackets through tooComplex come before samePoints,
// and these get the table and row suffix in messageText.
bool isEvaluatorKind(RunMessageKind kind) { return kind < RunMessageKind::samePoints; }

// Rows are counted from 0 in the data and shown from 1: row 4 is shown as "5".
std::string rowNumber(int row) { return std::to_string(row + 1); }

}  // namespace

// Direct indexing is valid because the static_assert ties each kind to its own index.
const MessageWords& wordsOf(RunMessageKind kind) { return kCatalogue[static_cast<std::size_t>(kind)].words; }

std::string messageText(const RunMessage& m) {
    const std::string words = wordsOf(m.kind).text;
    if (isEvaluatorKind(m.kind)) {
        // The table's name, "の", the row from 1 after the blank that stands for its plus sign.
        std::string table;
        if (m.table == MessageTable::main) table = kMainTableName;
        if (m.table == MessageTable::replacement) table = kReplacementTableName;
        // m.row 4 gives " 5", so the text ends in the table's name, "の", " 5" and "行目". m.row -2
        // gives "-1" with no blank. A table that is neither main nor replacement adds no name,
        // only "の".
        const int row = m.row + 1;
        const std::string rowText = (row >= 0 ? " " : "") + std::to_string(row);
        return words + table + "の" + rowText + "行目";
    }
    switch (m.kind) {
        case RunMessageKind::noArcRadius:
        case RunMessageKind::inputMistake:
        case RunMessageKind::noCopyStart:
        case RunMessageKind::noCopyEnd:
        case RunMessageKind::colourControl:
        // These words begin with "行目", so the row number goes in front of them.
        case RunMessageKind::colourNotNumber: return rowNumber(m.row) + words;
        case RunMessageKind::expressionTooLong:
            // A row of the replacement table is named with its lead first. A main-table row gets
            // the number alone.
            return (m.table == MessageTable::replacement ? kReplacementRowLead : "") + rowNumber(m.row) + words;
        case RunMessageKind::boxNotInUse:
        case RunMessageKind::boxNotANumber:
        case RunMessageKind::boxEmpty: {
            // m.row 2 with detail "A" gives "3 A: " followed by the words. With no detail it gives
            // "3: " and the words.
            const std::string name = m.detail.empty() ? rowNumber(m.row) : rowNumber(m.row) + " " + m.detail;
            return name + kBoxSeparator + words;
        }
        case RunMessageKind::checkFailed:
        // These entries have empty words, so the detail is the whole message.
        case RunMessageKind::drawingRefused: return m.detail;
        case RunMessageKind::checksUnusable: return words + kLineBreak + m.detail;
        case RunMessageKind::cannotWrite:
        // Three parts on separate lines: the words, the file's path, then the detail.
        case RunMessageKind::cannotSave: return words + kLineBreak + m.path + kLineBreak + m.detail;
        case RunMessageKind::coordinatesTooLarge: return words + kLineBreak + m.path;
        // The file first, then the question as ever.
        case RunMessageKind::overwriteQuestion: return m.path.empty() ? words : m.path + kLineBreak + words;
        // The number is set between the lead and the words, for example the bound of 1000000
        // elements.
        case RunMessageKind::elementLimit: return kElementLimitLead + std::to_string(m.number) + words;
        default: return words;
    }
}

// Title and buttons come from the same entry as the words, so a kind keeps all three together.
std::string messageTitle(const RunMessage& m) { return wordsOf(m.kind).title; }

port::Buttons messageButtons(const RunMessage& m) { return wordsOf(m.kind).buttons; }

}  // namespace pendrake
