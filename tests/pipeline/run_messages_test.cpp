// Finding values as the presenter shows them (text, title, buttons) and as the run orders them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/message_presenter.h"
#include "pipeline/generation_run.h"
#include "pipeline/template_check.h"
#include "support/fake_ports.h"
#include "support/template_text.h"

namespace pendrake {
namespace {

using testing::tablesFromText;

// Each case builds one message value and checks the exact text, title and buttons of the single
// box shown for it; buttons default to Ok, so only the question case sets them.
TEST(RunMessages, BoxOfEachKindOfPlace) {
    struct Case {
        RunMessage message;
        const char* text;
        const char* title;
        port::Buttons buttons = port::Buttons::Ok;
    };
    // The number is set on the value after it is made and appears spliced into the text, as
    // 2000000 does in the case below.
    RunMessage elementLimit = makeRunMessage(RunMessageKind::elementLimit);
    elementLimit.number = 2000000;
    // Rows are counted from 0 in the values and from 1 in the words: main row 3 shows as 4行目,
    // replacement row 0 as 1行目; MessageTable::none leaves out the table name but keeps the row.
    const Case cases[] = {
        {makeRunMessage(RunMessageKind::divideByZero, MessageTable::main, 3),
         "0で割っているものがあります・・メインの表の 4行目", "計算できません。"},
        {makeRunMessage(RunMessageKind::sqrtNegativeBracket, MessageTable::replacement, 0),
         "平方根内がマイナスになります。置換の表の 1行目", "計算できません。"},
        {makeRunMessage(RunMessageKind::brackets, MessageTable::none, 0), "()の使い方を調べてみてくださいの 1行目",
         "計算できません。"},
        {makeRunMessage(RunMessageKind::samePoints), "角度を計算する点が同一です。", "演算エラー"},
        // The kinds whose data is set around the words: the place of each piece.
        {makeDetailMessage(RunMessageKind::checksUnusable, "t.chk:1:1: not a regular file"),
         "このパターンの入力チェックのファイルを読み込めませんでした。\r\nt.chk:1:1: not a regular file", "読み込みエラー"},
        {makeDetailMessage(RunMessageKind::boxNotInUse, "", 2), "3: この欄は使われていません。空欄にしてください。",
         "入力エラー"},
        {makeDetailMessage(RunMessageKind::boxNotANumber, "角R", 2), "3 角R: 数値を入力してください。", "入力エラー"},
        {makeRunMessage(RunMessageKind::expressionTooLong, MessageTable::replacement, 4), "置換の表の5行目の式が長すぎます。",
         "入力エラー"},
        {makePathMessage(RunMessageKind::cannotWrite, "/d/default.dxf", "Permission denied"),
         "図面ファイルを書き込めませんでした。\r\n/d/default.dxf\r\nPermission denied", "書き込みエラー"},
        {elementLimit, "要素の数が上限の2000000個に達しました。\r\n　　それより後の要素は読み込みません。", "読み込みエラー"},
        {makePathMessage(RunMessageKind::coordinatesTooLarge, "/d/plan.dxf"),
         "座標が大きすぎるため、図を保存できません。\r\n/d/plan.dxf", "出力エラー"},
        {makeRunMessage(RunMessageKind::overwriteQuestion), "上書きしますか？", "同じファイルがあります。",
         port::Buttons::YesNo},
    };
    for (const auto& c : cases) {
        testing::RecordingMessages port;
        // A fresh recording port for each case, so exactly one box is expected.
        showRunMessage(port, c.message);
        ASSERT_EQ(port.shown.size(), 1u);
        EXPECT_EQ(port.shown[0].text, c.text);
        EXPECT_EQ(port.shown[0].title, c.title);
        EXPECT_EQ(port.shown[0].buttons, c.buttons);
    }
}

// A failed replacement row and a failed row 0: the run shows both boxes, replacement first
// (row 0 is still evaluated after a failed replacement row); the template check words its
// findings from the same values.
TEST(RunMessages, RunShowsTheEvaluatorsBoxesInOrderAndTheCheckNamesThem) {
    // sqr(0-4) fails in replacement row 0 and tan90 fails in main row 0, giving one finding in
    // each table.
    TemplateTables t = tablesFromText("[replacements]\nsqr(0-4)\n[main]\n56\t0\ttan90\n");
    testing::RecordingMessages port;
    RunObserver quiet;
    GenerationRun run(t, quiet);
    // The run reports failure yet still holds both findings, replacement first, for showing
    // afterwards.
    EXPECT_FALSE(run.prepareRun({}));
    showRunMessages(port, run.findings());
    EXPECT_EQ(run.errFlag(), 1);
    ASSERT_EQ(port.shown.size(), 2u);
    EXPECT_EQ(port.shown[0].text, "平方根内がマイナスになります。置換の表の 1行目");
    EXPECT_EQ(port.shown[1].text, "Tanの引数が90度になりますメインの表の 1行目");
    for (const auto& m : port.shown) EXPECT_EQ(m.title, "計算できません。");

    std::vector<std::string> findings;
    // Each finding is joined as "where: text", whose text already carries the title, so the
    // check's words can be compared with the run's boxes.
    for (const auto& p : checkTemplate(t)) findings.push_back(p.where + ": " + p.text);
    const std::vector<std::string> expected = {
        "replacement row 1: 計算できません。 平方根内がマイナスになります。置換の表の 1行目",
        "main row 1: 計算できません。 Tanの引数が90度になりますメインの表の 1行目",
    };
    EXPECT_EQ(findings, expected);
}

}  // namespace
}  // namespace pendrake
