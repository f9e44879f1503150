// Template files and box texts that no template author meant: the run draws or stops with its message, never more.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "dxf/dxf_writer.h"
#include "pipeline/generation_run.h"
#include "pipeline/parameter_box.h"
#include "pipeline/template_file.h"
#include "pipeline/template_file_writer.h"
#include "support/fake_ports.h"
#include "model/message_presenter.h"
#include "support/files.h"
#include "support/template_text.h"

namespace pendrake {
namespace {

namespace fs = std::filesystem;
using testing::tablesFromText;

using pendrake::testing::readFile;

// A plate 200 by 120 with a hole, as a template author would write it.
TemplateTables plateTables() {
    return tablesFromText(
        "[parameters]\n200\t幅\n120\t高さ\n"
        "[replacements]\n200/2\n"
        "[main]\n"
        "56\t0\t200\n"
        "58\t0\t0\t120\n"
        "54\t0\t200\n"
        "52\t0\t0\t120\n"
        "p9\t00\t1\t1\n"
        "c9\t5\tx1\t120/4\n");
}

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pd_bad_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        lay = dir / "dat_01.lay";
        out = dir / "default.dxf";
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeBytes(const std::string& bytes) { std::ofstream(lay, std::ios::binary) << bytes; }

    std::string plateBytes() {
        std::string bytes;
        EXPECT_TRUE(encodeTemplateFile(plateTables(), bytes).ok());
        return bytes;
    }

    // Reads the template file as the catalogue does and runs it with the boxes given; the
    // boxes not given hold the template's defaults, as the parameter window shows them.
    RunResult runFile(std::initializer_list<std::pair<int, std::string>> typed = {}) {
        TemplateTables tables = readTemplate(lay);
        EnteredTexts boxes = defaultBoxTexts(tables);
        for (const auto& [i, text] : typed) boxes[static_cast<std::size_t>(i)] = text;
        messages.shown.clear();
        RunObserver quiet;
        GenerationRun run(tables, quiet);
        const RunResult r = run.run(boxes, lay.string(), out);
        showRunMessages(messages, r.findings);
        errFlag = run.errFlag();
        return r;
    }

    fs::path dir, lay, out;
    testing::RecordingMessages messages;
    int errFlag = 0;
};

TEST_F(BadInput, ZeroByteTemplateDrawsAnEmptyDrawing) {
    writeBytes("");
    ASSERT_TRUE(runFile().written());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(readFile(out), dxfHeaderText() + dxfFooterText());
}

TEST_F(BadInput, TemplateCutInsideItsFirstRowStopsWithTheRowMessage) {
    writeBytes(plateBytes().substr(0, 285 + 20));  // the file ends inside the x expression of row 1
    std::ofstream(out, std::ios::binary) << "previous drawing";
    EXPECT_EQ(runFile().outcome, RunOutcome::stopped);
    EXPECT_EQ(errFlag, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "1行目に入力ミスがあります。");
    EXPECT_EQ(messages.shown[0].title, "入力エラー");
    EXPECT_EQ(readFile(out), "previous drawing");
}

// Such bytes are no colour number either, and the row check refuses them before anything
// is drawn; the writer's own refusal stays behind it.
TEST_F(BadInput, ColourBytesThatAreNoShiftJisStopTheRunBeforeWriting) {
    std::string bytes = plateBytes();
    bytes.replace(285 + 4, 3, "\xff\xfe ");  // the colour cell of main row 1
    writeBytes(bytes);
    EXPECT_EQ(runFile().outcome, RunOutcome::stopped);
    EXPECT_EQ(errFlag, 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "1行目の色の指定が番号ではありません。");
    EXPECT_EQ(messages.shown[0].title, "入力エラー");
    EXPECT_FALSE(fs::exists(out));
}

// Random bytes, and a good template with bytes overwritten at random: each run either
// writes a whole drawing or stops with errFlag 1 and leaves no file at all.
TEST_F(BadInput, ArbitraryTemplateBytesDrawOrStop) {
    std::mt19937 rng(61);
    const std::string plate = plateBytes();
    for (int n = 0; n < 60; ++n) {
        std::string bytes;
        if (n % 2 == 0) {
            bytes.resize(rng() % 4000);
            for (char& c : bytes) c = static_cast<char>(rng());
        } else {
            bytes = plate;
            const int flips = 1 + static_cast<int>(rng() % 40);
            for (int k = 0; k < flips; ++k) bytes[rng() % 2000] = static_cast<char>(rng());
        }
        writeBytes(bytes);
        fs::remove(out);
        const RunResult r = runFile();
        SCOPED_TRACE("case " + std::to_string(n));
        ASSERT_NE(r.outcome, RunOutcome::outputFailed);
        if (r.written()) {
            const std::string text = readFile(out);
            EXPECT_EQ(text.rfind(dxfHeaderText(), 0), 0u);
            EXPECT_TRUE(text.ends_with(dxfFooterText()));
        } else {
            EXPECT_EQ(errFlag, 1);
            EXPECT_FALSE(fs::exists(out));
        }
    }
}

TEST_F(BadInput, BoxTextsThatAreNoNumbers) {
    struct Case {
        std::string typed;      // the text in the first box (the width, 200)
        const char* message;    // the one message shown, or nullptr for a written drawing
        const char* why;
    };
    const char* refused = "1 幅: 数値を入力してください。";
    const Case cases[] = {
        {"150", nullptr, "digits"},
        {" 150 ", nullptr, "blanks before and after a number, as typed"},
        {"+150.", nullptr, "a sign, and a point without digits after it"},
        {".5", nullptr, "no digit before the point"},
        {"-150.25", nullptr, "a negative number (the geometry is the template's affair)"},
        {"１５０．５", nullptr, "full-width digits and point count as typed in ASCII"},
        {"－１５０", nullptr, "a full-width minus"},
        {std::string(100000, '9'), "1行目の式が長すぎます。", "a hundred thousand digits are a number, too long to use"},
        {"150mm", refused, "a unit after the number"},
        {"abc", refused, "no number at all"},
        {"1e9", refused, "an exponent"},
        {"1E+308*10", refused, "an expression"},
        {"120,5", refused, "a decimal comma"},
        {"1 50", refused, "a blank inside"},
        {"1/0", refused, "an expression that would divide by zero"},
        {"(", refused, "a bracket"},
        {"--5", refused, "two signs"},
        {".", refused, "a point without digits"},
        {" ", refused, "only a blank: not the empty box"},
        {"1.2.3", refused, "two points"},
        {"１５０ｍ", refused, "full-width digits followed by a full-width letter"},
    };
    writeBytes(plateBytes());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove(out);
        const RunResult r = runFile({{0, c.typed}});
        if (!c.message) {
            EXPECT_TRUE(r.written());
            for (const auto& m : messages.shown) ADD_FAILURE() << m.title << ": " << m.text;
            continue;
        }
        EXPECT_EQ(r.outcome, RunOutcome::stopped);
        EXPECT_EQ(errFlag, 1);
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown[0].text, c.message);
        if (c.message == refused) {
            EXPECT_EQ(messages.shown.size(), 1u);  // one message, before anything else of the run
            EXPECT_EQ(messages.shown[0].title, "入力エラー");
        }
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
}  // namespace pendrake
