// Preparation stages: distinct values, substitution, evaluation order, row checks, progress.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/number_text.h"
#include "pipeline/template_preparation.h"
#include "pipeline_fixtures.h"
#include "support/fake_ports.h"
#include "support/template_text.h"
#include "model/message_presenter.h"

namespace pendrake {
namespace {

using testing::enter;
using testing::setMain;
using testing::setTikan;
using testing::tablesFromText;
using testing::zeroTables;

class ProgressLog : public RunObserver {
public:
    std::vector<int> values;
    void progressValue(int v) override { values.push_back(v); }
};

// Runs the four stages as a run does, on tables whose labelText holds the entered values.
struct Prepared {
    testing::RecordingMessages messages;
    ProgressLog log;
    RunProgress progress{log};
    std::int16_t errFlag = 0;

    void all(TemplateTables& t) {
        TemplatePreparation p(t, progress);
        p.makeValuesUnique();
        p.substituteNames();
        if (!p.stopped()) {
            p.evaluateReplacements();
            p.evaluateMainRows();
        }
        showRunMessages(messages, p.findings());
        errFlag = p.stopped() ? 1 : 0;
    }
};

// Two parameters, 120 wide and 80 high, a line right and a line up.
TemplateTables twoParameterTemplate() {
    return tablesFromText(
        "[parameters]\n120\tW\n80\tH\n"
        "[main]\n"
        "56\t0\t120\n"
        "58\t0\t0\t80\n"
        "54\t0\t120/2\n");
}

TEST(MakeValuesUnique, EqualValuesGetLettersAndTheSecondRunStillDrawsTheSame) {
    TemplateTables t = twoParameterTemplate();
    Prepared run;
    enter(t, {"100", "100"});
    run.all(t);
    ASSERT_EQ(run.errFlag, 0);
    EXPECT_EQ(t.mainTable[0][exprX], "100");
    EXPECT_EQ(t.mainTable[1][exprY], "100a");
    EXPECT_EQ(t.mainTable[1][distY], "100");
    EXPECT_EQ(t.mainTable[2][distX], "50");
    EXPECT_EQ(t.varTable[0][valueText], "100");
    EXPECT_EQ(t.varTable[1][valueText], "100a");
    EXPECT_EQ(t.varTable[0][labelText], "0");
    EXPECT_EQ(t.varTable[1][labelText], "0");

    // The same boxes again: each value now equals its own placeholder or the other value.
    enter(t, {"100", "100"});
    run.all(t);
    ASSERT_EQ(run.errFlag, 0);
    EXPECT_NE(t.varTable[0][valueText], "100");
    EXPECT_NE(t.varTable[0][valueText], t.varTable[1][valueText]);
    EXPECT_EQ(t.mainTable[0][distX], "100");
    EXPECT_EQ(t.mainTable[1][distY], "100");
    EXPECT_EQ(t.mainTable[2][distX], "50");

    // And new values replace the previous ones.
    enter(t, {"30", "40"});
    run.all(t);
    EXPECT_EQ(t.mainTable[0][distX], "30");
    EXPECT_EQ(t.mainTable[1][distY], "40");
    EXPECT_EQ(t.mainTable[2][distX], "15");
    EXPECT_TRUE(run.messages.shown.empty());
}

TEST(MakeValuesUnique, SuffixesStayAsciiIgnoredByTheNumberRuleAndDistinct) {
    std::set<std::string> seen;
    for (int n = 0; n < 5000; ++n) {
        const std::string s = uniqueSuffix(n);
        ASSERT_FALSE(s.empty());
        for (char c : s) {
            const auto u = static_cast<unsigned char>(c);
            ASSERT_TRUE((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) << n;
            if (n >= 26) {
                ASSERT_TRUE(u >= 'A' && u <= 'Z' && c != 'E') << n;
            }
        }
        ASSERT_EQ(numericValue("100" + s), 100.0) << s;
        ASSERT_TRUE(seen.insert(s).second) << "repeated suffix " << s;
    }
    EXPECT_EQ(uniqueSuffix(0), "a");
    EXPECT_EQ(uniqueSuffix(25), "z");
    EXPECT_EQ(uniqueSuffix(26), "A");

    // Fifty equal values need far more than 26 appends in one run.
    std::string text = "[parameters]\n";
    for (int i = 0; i < 50; ++i) text += std::to_string(i + 1000) + "\t0\n";
    TemplateTables t = tablesFromText(text);
    for (int i = 0; i < 50; ++i) t.varTable[static_cast<std::size_t>(i)][labelText] = "7";
    RunObserver quiet;
    RunProgress progress(quiet);
    TemplatePreparation(t, progress).makeValuesUnique();
    std::set<std::string> values;
    for (const auto& v : t.varTable) values.insert(v[labelText]);
    EXPECT_EQ(values.size(), 50u);
}

TEST(SubstituteNames, EmptyParametersCopyRowsAndLiteralZeros) {
    // Row 4 is a copy row, which keeps its row numbers; an empty parameter row replaces no
    // literal 0 of row 5.
    TemplateTables t = tablesFromText(
        "[parameters]\n120\tW\n80\tH\n"
        "[main]\n"
        "56\t0\t120\n"
        "58\t0\t0\t80\n"
        "54\t0\t120/2\n"
        "p1\t0\t120\t80\n"
        "56\t0\t0+5\n");
    t.mainTable[3][distX] = "as read";
    Prepared run;
    enter(t, {"100", ""});
    t.varTable[1][labelText] = "0";  // an empty box
    run.all(t);
    ASSERT_EQ(run.errFlag, 0);
    EXPECT_EQ(t.mainTable[1][exprY], "0");  // the placeholder of an empty parameter becomes 0
    EXPECT_EQ(t.varTable[1][valueText], "80");  // and stays the (now unused) placeholder
    EXPECT_EQ(t.mainTable[3][exprX], "120");
    EXPECT_EQ(t.mainTable[3][exprY], "80");
    EXPECT_EQ(t.mainTable[3][distX], "as read");
    EXPECT_EQ(t.mainTable[3][distY], "0");
    EXPECT_EQ(t.mainTable[4][distX], "5");

    // A value entered later for that parameter has nothing left to replace.
    enter(t, {"100", "55"});
    run.all(t);
    EXPECT_EQ(t.mainTable[1][distY], "0");
}

TEST(SubstituteNames, ARowsSubstituteTheirRadiusAndOverlongResultsChangeNothing) {
    TemplateTables t = tablesFromText(
        "[parameters]\n10\tR\n50\tL\n"
        "[main]\n"
        "a6\t10\t50\n"
        "58\t0\t0\t50\n");
    Prepared run;
    enter(t, {"4", "60"});
    run.all(t);
    ASSERT_EQ(run.errFlag, 0);
    EXPECT_EQ(t.mainTable[0][rowOption], "4");

    // Values that carry operators would make the expressions grow run after run.
    const TemplateTables before = t;
    std::string huge = "1";
    while (huge.size() < kMaxExpressionLength) huge += "+1";
    enter(t, {"4", huge});
    run.all(t);
    EXPECT_EQ(run.errFlag, 1);
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.shown[0].text, "1行目の式が長すぎます。");
    EXPECT_EQ(run.messages.shown[0].title, "入力エラー");
    EXPECT_EQ(t.mainTable, before.mainTable);
    EXPECT_EQ(t.tikanTable, before.tikanTable);
    EXPECT_EQ(t.varTable[1][valueText], "60");

    // A cell that no template file can hold is refused before it is substituted (set
    // directly: the text form refuses a cell this long).
    setTikan(t, 5, std::string(kMaxExpressionLength + 1, '1'));
    run.messages.shown.clear();
    enter(t, {"4", "70"});
    run.all(t);
    EXPECT_EQ(run.errFlag, 1);
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.shown[0].text, "置換の表の6行目の式が長すぎます。");
    EXPECT_EQ(t.mainTable, before.mainTable);
}

TEST(SubstituteNames, OptionCellsNamingAReplacementRowKeepTheirDigits) {
    // Placeholders 2, 3 and 4 equal the row numbers in "=2", "*3" and "@4": those cells
    // name rows, so no entered value may replace their digits.
    TemplateTables t = tablesFromText(
        "[parameters]\n2\tA\n3\tB\n4\tC\n"
        "[replacements]\n2*10\n3\n"
        "[main]\n"
        "a6\t=2\t4\n"
        "58\t0\t0\t4\n"
        "c6\t=2\t4\n"
        "p1\t*3\t1\t1\n"
        "p1\t@4\t1\t1\n"
        "a6\t2\t4\n"
        "58\t0\t0\t4\n");
    Prepared run;
    enter(t, {"7", "8", "9"});
    run.all(t);
    ASSERT_EQ(run.errFlag, 0);
    EXPECT_EQ(t.mainTable[0][rowOption], "=2");
    EXPECT_EQ(t.mainTable[2][rowOption], "=2");
    EXPECT_EQ(t.mainTable[3][rowOption], "*3");
    EXPECT_EQ(t.mainTable[4][rowOption], "@4");
    EXPECT_EQ(t.mainTable[5][rowOption], "7") << "a plain radius still follows its parameter";
    EXPECT_EQ(t.tikanTable[1][resultText], "8");
}

TEST(EvaluateMainRows, ReferencesThatExpandBeyondTheLimitAreRefusedBeforeEvaluation) {
    std::string refs = "x1";
    while (refs.size() * 5 < kMaxExpressionLength) refs += "+x1";  // each x1 becomes 0.333333333333333
    TemplateTables t = tablesFromText("[replacements]\n1/3\n[main]\n56\t0\t1\n");
    setMain(t, 1, "56", "0", refs, "0");  // longer than the 40-byte x field of the text form
    Prepared run;
    enter(t, {});
    run.all(t);
    EXPECT_EQ(run.errFlag, 1);
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.shown[0].text, "2行目の式が長すぎます。");
    EXPECT_EQ(run.messages.shown[0].title, "入力エラー");

    TemplateTables r = tablesFromText("[replacements]\n1/3\n");
    setTikan(r, 1, refs);  // longer than the 108-byte expression field of the text form
    Prepared replacement;
    enter(r, {});
    replacement.all(r);
    EXPECT_EQ(replacement.errFlag, 1);
    ASSERT_FALSE(replacement.messages.shown.empty());
    EXPECT_EQ(replacement.messages.shown[0].text, "置換の表の2行目の式が長すぎます。");
}

TEST(EvaluateReplacements, RowsAreEvaluatedInOrderUpToTheEndRow) {
    TemplateTables t = tablesFromText(
        "[parameters]\n100\tW\n"
        "[replacements]\n"
        "x2+1\t0\t# reads row 2's result from before this run\n"
        "100/4\t99\n"
        "0\tkeep\n"
        "1/0\tkeep\t# after the end row: never evaluated\n"
        "[main]\n"
        "56\t0\tx1\n");
    Prepared run;
    enter(t, {"100"});
    run.all(t);
    ASSERT_EQ(run.errFlag, 0);
    EXPECT_EQ(t.tikanTable[0][resultText], "100");
    EXPECT_EQ(t.tikanTable[1][resultText], "25");
    EXPECT_EQ(t.tikanTable[2][resultText], "keep");
    EXPECT_EQ(t.mainTable[0][distX], "100");
    // Second run: row 1 now reads 25.
    enter(t, {"100"});
    run.all(t);
    EXPECT_EQ(t.tikanTable[0][resultText], "26");
}

TEST(EvaluateReplacements, AFailureStillEvaluatesAndChecksRowZeroOnly) {
    TemplateTables t = tablesFromText(
        "[replacements]\n1/0\n"
        "[main]\n"
        "58\t0\t3\t7\t# a finding of its own\n"
        "56\t0\t1/0\t# never reached\n");
    Prepared run;
    enter(t, {});
    run.all(t);
    EXPECT_EQ(run.errFlag, 1);
    ASSERT_EQ(run.messages.shown.size(), 2u);
    EXPECT_EQ(run.messages.shown[0].title, "計算できません。");
    EXPECT_EQ(run.messages.shown[1].text, "1行目に入力ミスがあります。");
    EXPECT_EQ(t.mainTable[0][distY], "7");
    EXPECT_EQ(t.mainTable[1][distX], "0");
}

TEST(EvaluateMainRows, RowZeroKeepsDistancesReadAndLaterRowsAreAlwaysEvaluated) {
    // Rows 1 and 2 carry the x distance 12.5 as read.
    TemplateTables t = tablesFromText(
        "[main]\n"
        "06\t0\t0\t0\t12.5\n"
        "06\t0\t0\t0\t12.5\n"
        "56\t0\t\"\"\t# an empty expression stops the run without a message\n");
    Prepared run;
    enter(t, {});
    run.all(t);
    EXPECT_EQ(t.mainTable[0][distX], "12.5");
    EXPECT_EQ(t.mainTable[1][distX], "0");
    EXPECT_EQ(run.errFlag, 1);
    EXPECT_TRUE(run.messages.shown.empty());
}

TEST(EvaluateMainRows, ProgressIsRaisedPerRowAndNeverPassesTheMaximum) {
    TemplateTables t = tablesFromText("[main]\n56\t0\t1\n56\t0\t1\n");
    Prepared withEnd;
    enter(t, {});
    withEnd.all(t);
    // 301 steps of the substitution, rows 1 and 2 of the first pass, then the maximum.
    ASSERT_EQ(withEnd.log.values.size(), 304u);
    EXPECT_EQ(withEnd.log.values[300], 301);
    EXPECT_EQ(withEnd.log.values[302], 303);
    EXPECT_EQ(withEnd.log.values.back(), 599);

    // Rows of the table already run are rewritten in place, so they are set cell by cell.
    for (int i = 0; i < 300; ++i) setMain(t, i, "06", "0", "1", "0");
    Prepared noEnd;
    enter(t, {});
    noEnd.all(t);
    EXPECT_EQ(noEnd.errFlag, 0);
    ASSERT_EQ(noEnd.log.values.size(), 301u + 299u);
    EXPECT_EQ(noEnd.log.values.back(), 599);
    for (int v : noEnd.log.values) ASSERT_LE(v, 599);
}

struct CheckCase {
    const char* why;
    const char* code;
    const char* option;
    const char* ex;
    const char* ey;
    const char* message;  // empty: no finding
};

TEST(CheckRow, FindingsByKindAndDirection) {
    const CheckCase cases[] = {
        {"arc without radius", "a6", "0", "5", "0", "行目に円弧の半径が設定されていません"},
        {"arc 6 with a y distance", "a6", "3", "5", "1", "行目に入力ミスがあります。"},
        {"arc 8 with an x distance", "a8", "3", "1", "5", "行目に入力ミスがあります。"},
        {"arc 9 with both", "a9", "3", "1", "5", ""},
        {"copy without start", "p1", "0", "0", "3", "行目に複写開始位置が設定されていません"},
        {"copy without end", "p1", "0", "1", "0", "行目に複写終了位置が設定されていません"},
        {"circle 2 with an x distance", "c2", "5", "1", "5", "行目に入力ミスがあります。"},
        {"circle 4 with a y distance", "c4", "5", "1", "5", "行目に入力ミスがあります。"},
        {"circle 9", "c9", "5", "1", "5", ""},
        {"line 2 with an x distance", "52", "0", "1", "5", "行目に入力ミスがあります。"},
        {"line 6 with a y distance", "56", "0", "1", "5", "行目に入力ミスがあります。"},
        {"move 4 with a y distance stops the run too", "04", "0", "1", "5", "行目に入力ミスがあります。"},
        {"an expression worth 0 counts as set", "56", "0", "1", "1-1", "行目に入力ミスがあります。"},
        {"line 6 without a y distance", "56", "0", "1", "0", ""},
        {"switch rows are not checked", "l0", "0", "1", "5", ""},
        {"a double-byte kind keeps its direction", "あ6", "0", "1", "5", "行目に入力ミスがあります。"},
    };
    for (const auto& c : cases) {
        TemplateTables t = zeroTables();
        // Set cell by cell: "あ6" does not fit the two-byte code field of the text form.
        setMain(t, 6, c.code, c.option, c.ex, c.ey);
        testing::RecordingMessages messages;
        RunObserver quiet;
        RunProgress progress(quiet);
        TemplatePreparation prep(t, progress);
        prep.checkRow(6);
        showRunMessages(messages, prep.findings());
        const int errFlag = prep.stopped() ? 1 : 0;
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(messages.shown.empty()) << c.why;
            EXPECT_EQ(errFlag, 0) << c.why;
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << c.why;
            EXPECT_EQ(messages.shown[0].text, std::string("7") + c.message) << c.why;
            EXPECT_EQ(messages.shown[0].title, "入力エラー") << c.why;
            EXPECT_EQ(messages.shown[0].buttons, port::Buttons::Ok) << c.why;
            EXPECT_EQ(errFlag, 1) << c.why;
        }
    }
}

TEST(CheckRow, DirectionEightClearsTheXExpressionSoTheNextRunPasses) {
    TemplateTables t = tablesFromText("[parameters]\n20\tL\n[main]\n56\t0\t20\n58\t0\t20\t20\n");
    Prepared run;
    enter(t, {"30"});
    run.all(t);
    EXPECT_EQ(run.errFlag, 1);
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.shown[0].text, "2行目に入力ミスがあります。");
    EXPECT_EQ(t.mainTable[1][exprX], "0");

    enter(t, {"30"});
    run.all(t);
    EXPECT_EQ(run.errFlag, 0);
    EXPECT_EQ(t.mainTable[1][distY], "30");
}

}  // namespace
}  // namespace pendrake
