// Generation run: captions, progress, entered values, and that the drawing file is written whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dxf/dxf_writer.h"
#include "pipeline/generation_run.h"
#include "pipeline_fixtures.h"
#include "support/fake_ports.h"
#include "model/message_presenter.h"
#include "support/files.h"
#include "support/template_text.h"

namespace pendrake {
namespace {

namespace fs = std::filesystem;
using testing::tablesFromText;
using testing::zeroTables;

// Parameters W 100 and H 50; a line right, a line up and a circle of radius 5 round the
// middle of the rectangle.
constexpr const char* kParameters = "[parameters]\n100\tW\n50\tH\n";
// The 100 and 50 equal the defaults of W and H. Entered values take their place, as the drawing
// checks in the first run show.
constexpr const char* kRows =
    "56\t0\t100\n"
    "58\t0\t0\t50\n"
    "c9\t5\t100/2\t0-50/2\n";

// Everything the window would show, in order; progress values are folded into the max
// seen and the last one.
class RecordingObserver : public RunObserver {
public:
    // Captions in the order they were shown. Show and hide go into events so their order can be
    // compared.
    std::vector<std::string> captions;
    std::vector<std::string> events;
    int maxValue = 0;
    // -1 until any value is reported, so a final 0 can be told apart from no call.
    int lastValue = -1;
    void captionChanged(const std::string& c) override { captions.push_back(c); }
    void progressShown(int lo, int hi) override {
        events.push_back("show " + std::to_string(lo) + " " + std::to_string(hi));
    }
    void progressValue(int v) override {
        // Single values are not logged, only the highest and the last, so the tally stays small
        // over hundreds of steps.
        maxValue = std::max(maxValue, v);
        lastValue = v;
    }
    void progressHidden() override { events.push_back("hide"); }
};

using pendrake::testing::readFile;

// Used only in the captions. The drawing goes to out.
const std::string kTemplatePath = "/app/temp/plate/dat_01.lay";
// The caption a failed run must end with: a fixed title followed by the template path.
const std::string kFailedCaption = "パラメータ設定　　" + kTemplatePath;

class GenerationRunTest : public ::testing::Test {
protected:
    // The directory is named after the test so tests never share files. It is removed first to
    // clear what an aborted earlier run left.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pd_run_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        out = dir / "default.dxf";
        tables = tablesFromText(std::string(kParameters) + "[main]\n" + kRows);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Each call builds a new GenerationRun from the fixture tables, passes its findings through
    // the recording messages, and keeps its errFlag.
    RunResult runWith(EnteredTexts boxes) {
        GenerationRun run(tables, observer);
        RunResult r = run.run(boxes, kTemplatePath, out);
        showRunMessages(messages, r.findings);
        errFlag = run.errFlag();
        return r;
    }
    std::size_t filesInDir() const {
        // Counts the entries, so a stray temporary file from a half-written drawing would show.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }

    fs::path dir, out;
    TemplateTables tables;
    testing::RecordingMessages messages;
    RecordingObserver observer;
    std::int16_t errFlag = -1;
};

TEST_F(GenerationRunTest, SuccessfulRunShowsEveryCaptionAndWritesTheWholeDrawing) {
    // W is entered as 200 and H as 80.
    const RunResult r = runWith({"200", "80"});
    ASSERT_TRUE(r.written());
    EXPECT_EQ(r.path, out);
    EXPECT_EQ(errFlag, 0);
    EXPECT_TRUE(messages.shown.empty());
    const std::vector<std::string> expected = {
        "ただ今変数のデータを読む込んでいます・・・",
        "ただ今データを読み込んでいます・・・",
        "ただ今データを置換しています・・・",
        "ただ今データを加工しています・・・",
        "ただ今データを出力しています・・・",
        "ただ今からデータを配置します・・・しばらくお待ちください・・・",
        "ただ今から置換データを配置します・・・しばらくお待ちください・・・",
    };
    EXPECT_EQ(observer.captions, expected);
    // The progress range 0..599 is shown once and hidden once. The highest value reaches 599 and
    // the last is 0, so progress goes back to 0 before it is hidden.
    EXPECT_EQ(observer.events, (std::vector<std::string>{"show 0 599", "hide"}));
    EXPECT_EQ(observer.maxValue, 599);
    EXPECT_EQ(observer.lastValue, 0);

    const std::string dxf = readFile(out);
    ASSERT_GT(dxf.size(), dxfHeaderText().size());
    EXPECT_EQ(dxf.substr(0, dxfHeaderText().size()), dxfHeaderText());
    // The file ends with the DXF footer, with CR LF line ends.
    const std::string tail = "ENDSEC\r\n  0\r\nEOF\r\n";
    EXPECT_EQ(dxf.substr(dxf.size() - tail.size()), tail);
    // The entered values reached the drawing: a line 200 long, one 80 high, a circle at (100, 40).
    EXPECT_NE(dxf.find(" 11\r\n200.000000\r\n"), std::string::npos);
    EXPECT_NE(dxf.find(" 21\r\n80.000000\r\n"), std::string::npos);
    EXPECT_NE(dxf.find("CIRCLE"), std::string::npos);
    EXPECT_NE(dxf.find(" 20\r\n40.000000\r\n"), std::string::npos);
    // Only the drawing is left, with no temporary file beside it.
    EXPECT_EQ(filesInDir(), 1u);
}

TEST_F(GenerationRunTest, EnteredTextsBecomeLabelTextByTheBoxRules) {
    GenerationRun run(tables, observer);
    // Set before enterValues, to show that rows past the boxes keep their label.
    tables.varTable[20][labelText] = "kept";
    EnteredTexts boxes;
    boxes[0] = "";
    boxes[1] = "0";
    boxes[2] = " 12";
    boxes[3] = "0.0";
    // Per the expectations below: an empty box becomes "0" and "0" becomes "0.0". " 12" keeps its
    // space, and "0.0" stays as it is. Boxes 4 to 19, left empty, become "0", and row 20 is
    // untouched.
    run.enterValues(boxes);
    EXPECT_EQ(run.tables().varTable[0][labelText], "0");
    EXPECT_EQ(run.tables().varTable[1][labelText], "0.0");
    EXPECT_EQ(run.tables().varTable[2][labelText], " 12");
    EXPECT_EQ(run.tables().varTable[3][labelText], "0.0");
    EXPECT_EQ(run.tables().varTable[19][labelText], "0");
    EXPECT_EQ(run.tables().varTable[20][labelText], "kept");
    // enterValues changes only the run's working copy. The tables it was built from keep their
    // captions.
    EXPECT_EQ(tables.varTable[0][labelText], "W");  // the tables as read stay as they are
}

TEST_F(GenerationRunTest, AStoppedRunWritesNothingAndKeepsThePreviousDrawing) {
    // The previous drawing must survive a stopped run unchanged.
    std::ofstream(out, std::ios::binary) << "previous drawing";
    // The replacement row fails; main row 1 is still checked.
    tables = tablesFromText(std::string(kParameters) +
                            "[replacements]\n1/0\n"
                            "[main]\n"
                            "56\t0\t100\t3\n"
                            "58\t0\t0\t50\n"
                            "c9\t5\t100/2\t0-50/2\n");
    const RunResult r = runWith({"200", "80"});
    EXPECT_EQ(r.outcome, RunOutcome::stopped);
    EXPECT_EQ(errFlag, 1);
    // The replacement failure does not end checking: the 1st main row is still checked and
    // reported as a second message.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, "0で割っているものがあります・・置換の表の 1行目");
    EXPECT_EQ(messages.shown[1].text, "1行目に入力ミスがあります。");
    EXPECT_EQ(readFile(out), "previous drawing");
    EXPECT_EQ(filesInDir(), 1u);
    ASSERT_FALSE(observer.captions.empty());
    EXPECT_EQ(observer.captions.back(), kFailedCaption);
    // Four working captions and then the failed caption. None of the output captions appear.
    EXPECT_EQ(observer.captions.size(), 5u);  // no output captions
    EXPECT_EQ(observer.events, (std::vector<std::string>{"show 0 599", "hide"}));
}

// One run object is reused, and each run must start from the tables it was given, not from the
// previous run's results.
TEST_F(GenerationRunTest, EveryRunStartsFromTheTablesAsRead) {
    GenerationRun run(tables, observer);
    const TemplateTables asRead = tables;
    auto drawing = [&](EnteredTexts boxes) {
        messages.shown.clear();
        const RunResult r = run.run(boxes, kTemplatePath, out);
        showRunMessages(messages, r.findings);
        return r.written() ? readFile(out) : std::string();
    };
    const std::string first = drawing({"200", "80"});
    ASSERT_FALSE(first.empty());
    // An empty box draws its placeholders as 0; filled afterwards, its value is used.
    EXPECT_FALSE(drawing({"200", ""}).empty());
    EXPECT_EQ(drawing({"200", "80"}), first);
    // Other values in between change nothing for the next run.
    EXPECT_FALSE(drawing({"300", "90"}).empty());
    EXPECT_EQ(drawing({"200", "80"}), first);
    EXPECT_EQ(drawing({"200", "80"}), first);  // the same boxes twice: the same drawing
    // The caller's tables are unchanged after all the runs.
    EXPECT_EQ(tables.mainTable, asRead.mainTable);
    EXPECT_EQ(tables.varTable, asRead.varTable);
    EXPECT_EQ(tables.tikanTable, asRead.tikanTable);
}

TEST_F(GenerationRunTest, AValueCorrectedAfterADivisionByZeroIsUsed) {
    // H is the 50 in 200/(50-40). With H 40 it is 200/(40-40) and divides by zero. With H 80 it is
    // 200/(80-40) = 5.
    tables = tablesFromText(std::string(kParameters) +
                            "[replacements]\n200/(50-40)\t# H 40 divides by zero\n"
                            "[main]\n" + kRows +
                            "c6\t2\tx1\n");
    GenerationRun run(tables, observer);
    EXPECT_EQ(run.run({"100", "40"}, kTemplatePath, out).outcome, RunOutcome::stopped);
    showRunMessages(messages, run.findings());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "0で割っているものがあります・・置換の表の 1行目");
    messages.shown.clear();
    // The same run object, given a valid H, writes the drawing and keeps no finding from the
    // earlier stop.
    ASSERT_TRUE(run.run({"100", "80"}, kTemplatePath, out).written());
    showRunMessages(messages, run.findings());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(run.tables().tikanTable[0][resultText], "5");
}

TEST_F(GenerationRunTest, AFaultOfTheTemplateIsReportedByEveryRun) {
    // The check of a row with direction 8 and an x distance clears that distance in the
    // working tables only: the template still holds it, and so does the next run.
    tables = tablesFromText(std::string(kParameters) +
                            "[main]\n"
                            "56\t0\t100\n"
                            "58\t0\t7\t50\n"
                            "c9\t5\t100/2\t0-50/2\n");
    GenerationRun run(tables, observer);
    // Twice, to show the second run reports the same fault again instead of running on tables the
    // first check cleared.
    for (int i = 0; i < 2; ++i) {
        messages.shown.clear();
        EXPECT_EQ(run.run({"200", "80"}, kTemplatePath, out).outcome, RunOutcome::stopped);
        showRunMessages(messages, run.findings());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "2行目に入力ミスがあります。");
    }
    // Every run stopped, so the drawing file was never created.
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(GenerationRunTest, AnOutputThatCannotBeWrittenIsReportedAndLeavesNothing) {
    // The folder does not exist, so the output cannot be opened.
    out = dir / "missing-folder" / "default.dxf";
    const RunResult r = runWith({"200", "80"});
    EXPECT_EQ(r.outcome, RunOutcome::outputFailed);
    EXPECT_EQ(errFlag, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "書き込みエラー");
    EXPECT_EQ(messages.shown[0].text.rfind("図面ファイルを書き込めませんでした。\r\n", 0), 0u);
    EXPECT_EQ(observer.captions.back(), kFailedCaption);
    // The missing folder is not made and nothing else is left in dir.
    EXPECT_EQ(filesInDir(), 0u);
}

TEST_F(GenerationRunTest, ARefusedTableWritesNothing) {
    std::ofstream(out, std::ios::binary) << "previous drawing";
    // A copy row that replays itself is refused before output. The previous drawing stays and the
    // last message is an input error.
    tables = tablesFromText(std::string(kParameters) + "[main]\n" + kRows +
                            "p1\t0\t4\t4\t# a copy row that replays itself\n");
    const RunResult r = runWith({"200", "80"});
    EXPECT_EQ(r.outcome, RunOutcome::stopped);
    EXPECT_EQ(errFlag, 1);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().title, "入力エラー");
    EXPECT_EQ(readFile(out), "previous drawing");
    EXPECT_EQ(observer.captions.back(), kFailedCaption);
}

TEST_F(GenerationRunTest, AnEmptyTemplateDrawsAnEmptyDrawing) {
    // With no template rows and no entered values, the drawing is exactly the DXF header followed
    // by the footer.
    tables = zeroTables();
    ASSERT_TRUE(runWith({}).written());
    EXPECT_EQ(readFile(out), dxfHeaderText() + dxfFooterText());
}

}  // namespace
}  // namespace pendrake
