// Template checks: their lines, their file beside the template, and a run that they stop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "pipeline/generation_run.h"
#include "pipeline/template_text.h"
#include "pipeline/value_checks.h"
#include "support/fake_ports.h"
#include "support/template_text.h"
#include "model/message_presenter.h"

namespace pendrake {
namespace {

namespace fs = std::filesystem;
using testing::tablesFromText;


// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string fileBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A check line has four cells: left expression, operator, right expression and message. Runs of
// tabs separate them, and "#" starts a comment. Blanks are allowed only in the message. A missing
// cell is placed just past the line's end, for example column 9 after the eight characters of
// "10\t<=\t80".
TEST(ValueChecks, LinesHaveFourCellsAKnownOperatorAndNoBlankInAnExpression) {
    struct Case { const char* line; bool ok; int column; const char* why; };
    const Case cases[] = {
        {"10*2\t<=\t80\t3 角R は 2 高さH の半分以下にしてください。", true, 0, "a check; blanks in the message"},
        {"x1\t\t>\t\t0\t\tmessage\t# comment", true, 0, "runs of tabs, a comment after"},
        {"# only a comment", true, 0, "no check"},
        {"10\t<=\t80", false, 9, "three cells: after the last"},
        {"10\t=<\t80\tm", false, 4, "an unknown operator"},
        {"10\t==\t80\tm", false, 4, "no equality"},
        {"10 * 2\t<=\t80\tm", false, 3, "a blank inside an expression"},
        {"10\t<=\t80\tm\textra", false, 12, "five cells: the fifth"},
    };
    for (const auto& c : cases) {
        std::vector<CheckLineError> errors;
        const auto check = parseCheckLine(c.line, errors);
        EXPECT_EQ(errors.empty(), c.ok) << c.why;
        if (!c.ok) {
            // A refused line gives no check and at least one error carrying its column.
            EXPECT_FALSE(check) << c.why;
            ASSERT_FALSE(errors.empty());
            EXPECT_EQ(errors[0].column, c.column) << c.why << ": " << errors[0].message;
        }
    }
    std::vector<CheckLineError> errors;
    const auto check = parseCheckLine("10*2\t<=\t80\tm", errors);
    ASSERT_TRUE(check);
    // The braces are parenthesized so their commas do not split the macro's arguments.
    EXPECT_EQ(*check, (ValueCheck{"10*2", CheckOp::lessEqual, "80", "m"}));
}

TEST(ValueChecks, TheTextFormKeepsThemInAChecksSectionAndPrintsThemBack) {
    const char* text =
        "[parameters]\n120\t全幅W\n80\t高さH\n10\t角R\n"
        "[main]\n56\t0\t120\t0\n0\n"
        "[checks]\n10*2\t<=\t80\t3 角R は 2 高さH の半分以下にしてください。\n10\t>\t0\t3 角R は 0 より大きくしてください。\n";
    // The [checks] section is read into parsed.checks, apart from the tables.
    const auto parsed = parseTemplateText(text, "t.lay.txt");
    ASSERT_TRUE(parsed.ok()) << formatTextError(parsed.errors[0]);
    ASSERT_EQ(parsed.checks.size(), 2u);
    EXPECT_EQ(parsed.checks[1].op, CheckOp::greater);
    const auto again = parseTemplateText(printTemplateText(parsed.tables, parsed.checks).text, "again");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.checks, parsed.checks);
    // Printing without the checks argument leaves the section out, while printing with it writes
    // the section back.
    EXPECT_EQ(printTemplateText(parsed.tables).text.find("[checks]"), std::string::npos);

    const auto bad = parseTemplateText("[checks]\n10\t<>\t80\tm\n", "bad.lay.txt");
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(formatTextError(bad.errors[0]), "bad.lay.txt:2:4: unknown operator '<>': use <, <=, > or >=");
}

TEST(ValueChecks, TheFileBesideTheTemplateIsWrittenWholeAndReadBack) {
    // The extension is replaced by .chk, or .chk is appended when the name has none.
    EXPECT_EQ(checksPathFor("a/dat_01.lay"), fs::path("a/dat_01.chk"));
    EXPECT_EQ(checksPathFor("a/plate"), fs::path("a/plate.chk"));
    const fs::path dir = fs::temp_directory_path() / "pd_value_checks_file";
    // The folder is removed and made again, so leftovers from an earlier run cannot affect the
    // reads below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<ValueCheck> checks = {{"10*2", CheckOp::lessEqual, "80", "半分以下"}, {"x1", CheckOp::less, "9", "m"}};
    ASSERT_TRUE(writeChecksFile(dir / "dat_01.chk", checks).ok);
    const ChecksFile read = readChecksFile(dir / "dat_01.chk");
    EXPECT_TRUE(read.present);
    EXPECT_TRUE(read.ok());
    EXPECT_EQ(read.checks, checks);
    // A missing file is reported as not present, which is distinct from a file that is present but
    // faulty.
    EXPECT_FALSE(readChecksFile(dir / "none.chk").present);
    std::ofstream(dir / "bad.chk") << "10\t<=\t80\tm\n10\t<=\n";
    const ChecksFile bad = readChecksFile(dir / "bad.chk");
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.checks.empty());  // none of a file with a fault
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors[0].find("bad.chk:2:6: a check has four cells"), std::string::npos) << bad.errors[0];
    fs::remove_all(dir);
}

TEST(ValueChecks, AChecksFileIsReadOnlyUpToItsBound) {
    const fs::path endless = "/proc/self/pagemap";  // tells 0 bytes and has no end within reach
    std::error_code ec;
    // The page map reports a size of 0 yet yields far more bytes. Where it is unreadable or
    // reports another size, the test is skipped.
    if (fs::file_size(endless, ec) != 0 || ec || !std::ifstream(endless)) GTEST_SKIP() << "no page map to read";
    const ChecksFile read = readChecksFile(endless);
    EXPECT_TRUE(read.present);
    ASSERT_EQ(read.errors.size(), 1u);
    // Reading stops at 1048576 bytes with a single error at 1:1 and no checks.
    EXPECT_NE(read.errors[0].find(":1:1: grew beyond 1048576 bytes while it was read"), std::string::npos) << read.errors[0];
    EXPECT_TRUE(read.checks.empty());
}

class ValueCheckRun : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of its own: the tests of this fixture run side by side in ctest.
        std::string pattern = (fs::temp_directory_path() / "pd_value_check_run.XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the string's writable buffer.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        out = dir / "t.dxf";
        // Three parameters with defaults 120, 80 and 10, and one replacement row giving x1 = 80/2.
        tables = tablesFromText(
            "[parameters]\n120\t全幅W\n80\t高さH\n10\t角R\n"
            "[replacements]\n80/2\t# x1: half the height\n"
            "[main]\n"
            "56\t0\t120\n"
            "58\t0\t0\t80\n");
        // The first two checks compare numbers that match parameter defaults. The third divides by
        // 80-80 and so cannot be evaluated.
        checks.checks = {{"10", CheckOp::lessEqual, "x1", "3 角R は 2 高さH の半分以下にしてください。"},
                         {"10", CheckOp::less, "120/2", "3 角R は 1 全幅W の半分より小さくしてください。"},
                         {"120/(80-80)", CheckOp::greater, "0", "割り算のチェック"}};
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Each call starts clean: old messages are cleared and the output removed. It then runs with
    // the entered boxes and shows the run's findings. It returns the first shown message, or null
    // when none was shown.
    const testing::ShownMessage* run(EnteredTexts boxes) {
        messages.shown.clear();
        fs::remove(out);
        GenerationRun r(tables, quiet);
        r.setChecks(checks);
        const RunResult result = r.run(boxes, "t.lay", out);
        showRunMessages(messages, result.findings);
        written = result.written();
        return messages.shown.empty() ? nullptr : &messages.shown.front();
    }

    TemplateTables tables;
    ChecksFile checks;
    testing::RecordingMessages messages;
    RunObserver quiet;
    fs::path dir, out;
    bool written = false;
};

TEST_F(ValueCheckRun, TheEnteredValuesAndReplacementRowsDecide) {
    // Drops the division check, so only the first two checks decide.
    checks.checks.pop_back();
    struct Case { EnteredTexts boxes; const char* message; const char* why; };
    // The cases show that a number in a check equal to a parameter's default takes that
    // parameter's entered value. With boxes 120, 80, 41, x1 = 40 and 41 <= 40 fails. With height
    // 100, x1 = 50 and the check passes. With boxes 80, 120, 40, the second check becomes 40 <
    // 80/2 and fails.
    const Case cases[] = {
        {{"120", "80", "10"}, nullptr, "the defaults"},
        {{"120", "80", "40"}, nullptr, "equal is at most"},
        {{"120", "80", "41"}, "3 角R は 2 高さH の半分以下にしてください。", "x1 of this run"},
        {{"120", "100", "41"}, nullptr, "a higher plate takes the radius"},
        {{"80", "120", "40"}, "3 角R は 1 全幅W の半分より小さくしてください。", "the second check"},
        {{"120", "80", "80"}, "3 角R は 2 高さH の半分以下にしてください。", "a value equal to another's default"},
        {{"120", "80", "120"}, "3 角R は 2 高さH の半分以下にしてください。", "equal values get a letter"},
        {{"120", "80", ""}, nullptr, "an empty box counts as 0"},
    };
    for (const auto& c : cases) {
        const auto* shown = run(c.boxes);
        // No message is expected, so the run must have written its output.
        if (!c.message) {
            EXPECT_TRUE(written) << c.why << ": " << (shown ? shown->text : "");
            continue;
        }
        ASSERT_NE(shown, nullptr) << c.why;
        EXPECT_EQ(messages.shown.size(), 1u) << c.why;
        EXPECT_EQ(shown->text, c.message) << c.why;
        EXPECT_EQ(shown->title, "入力エラー") << c.why;
        EXPECT_FALSE(written) << c.why;
        // A stopped run leaves no output file behind.
        EXPECT_FALSE(fs::exists(out)) << c.why;
    }
}

TEST_F(ValueCheckRun, ABoxValueKeepsItsSignWhateverBlanksStandBeforeIt) {
    // x1 = 80-10: the radius box after a minus, where a blank before a sign would turn it.
    tables = tablesFromText(
        "[parameters]\n120\t全幅W\n80\t高さH\n10\t角R\n"
        "[replacements]\n80-10\n"
        "[main]\n"
        "56\t0\t120\n"
        "58\t0\t0\tx1\n");
    checks.checks = {{"x1", CheckOp::greater, "75", "x1 > 75"}};
    struct Case { const char* typed; const char* drawsAs; const char* why; };
    const Case cases[] = {
        {" +5", "+5", "a blank before a plus"},
        {"  ＋５  ", "+5", "full-width, with blanks on both sides"},
        {" -5", "-5", "a blank before a minus"},
        {"－５ ", "-5", "a full-width minus and a blank after"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto* typedShown = run({"120", "80", c.typed});
        // The message text is copied now because the next run clears messages.shown, which this
        // pointer points into.
        const std::string typedText = typedShown ? typedShown->text : "";
        const bool typedWritten = written;
        const std::string typedBytes = written ? fileBytes(out) : "";
        const auto* plainShown = run({"120", "80", c.drawsAs});
        EXPECT_EQ(typedText, plainShown ? plainShown->text : "") << "the check sees the number the box check read";
        ASSERT_EQ(typedWritten, written);
        if (written) {
            EXPECT_EQ(typedBytes, fileBytes(out));
        }
    }
    EXPECT_NE(run({"120", "80", " +5"}), nullptr);  // 80-+5 = 75 is not above 75
    // 80-(-5) = 85 is above 75, so the run passes and shows nothing.
    EXPECT_EQ(run({"120", "80", " -5"}), nullptr);
}

TEST_F(ValueCheckRun, ACheckThatCannotBeEvaluatedStopsWithItsMessage) {
    // With the default boxes the first two checks hold. The third cannot be evaluated, so the run
    // shows that check's message and writes nothing.
    const auto* shown = run({"120", "80", "10"});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "割り算のチェック");
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(ValueCheckRun, AnUnusableChecksFileStopsEveryRun) {
    checks.checks.clear();
    // Errors from reading the checks file stop the run under the read-error title, even though no
    // check is left.
    checks.errors = {"t.chk:1:1: not a regular file"};
    const auto* shown = run({"120", "80", "10"});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "読み込みエラー");
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace pendrake
