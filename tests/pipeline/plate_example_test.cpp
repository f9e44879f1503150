// The bundled example template examples/plate.lay: its tables, its bytes and the drawing it gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pipeline/generation_run.h"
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

const fs::path kPlate = fs::path(PENDRAKE_SOURCE_DIR) / "examples" / "plate.lay";

// A plate 200 wide and 120 high with rounded corners, four corner holes and a centre
// hole, drawn from the middle of its lower edge.
TemplateTables plateTables() {
    return tablesFromText(
        "[parameters]\n"
        "200\t幅\n"
        "120\t高さ\n"
        "10\t角の半径\n"
        "20\t穴の位置\n"
        "[replacements]\n"
        "200/2\t100\t# x1: half the width\n"
        "200/2-20\t80\t# x2: from the middle to a hole\n"
        "120-20*2\t80\t# x3: between the holes, upwards\n"
        "[main]\n"
        "a6\t10\tx1\n"
        "a8\t10\t0\t120\n"
        "a4\t10\t200\n"
        "a2\t10\t0\t120\n"
        "56\t0\tx1\n"
        "c9\t6\tx2\t20\n"
        "c8\t6\t0\tx3\n"
        "c4\t6\tx2*2\n"
        "c2\t6\t0\tx3\n"
        "c9\t25\tx2\t120/2-20\n");
}

using pendrake::testing::readFile;

// PENDRAKE_REWRITE_EXAMPLES=1 writes the file from the tables above instead of checking it.
TEST(PlateExample, BundledFileHoldsTheseTables) {
    const TemplateTables tables = plateTables();
    if (std::getenv("PENDRAKE_REWRITE_EXAMPLES")) {
        const TemplateWriteResult w = writeTemplateFile(kPlate, tables);
        ASSERT_TRUE(w.ok()) << w.message;
    }
    std::string bytes;
    ASSERT_TRUE(encodeTemplateFile(tables, bytes).ok());
    EXPECT_EQ(readFile(kPlate), bytes);
    const TemplateRead read = readTemplateFile(kPlate);
    EXPECT_EQ(read.state, TemplateFileState::complete);
    EXPECT_EQ(read.tables.mainTable, tables.mainTable);
    EXPECT_EQ(read.tables.varTable, tables.varTable);
    EXPECT_EQ(read.tables.tikanTable, tables.tikanTable);
}

TEST(PlateExample, DrawsTheOutlineAndFiveHoles) {
    TemplateTables tables = readTemplate(kPlate);
    testing::RecordingMessages messages;
    RunObserver quiet;
    GenerationRun run(tables, quiet);
    run.enterValues({"300", "150", "", "25"});  // an empty corner radius stops the run
    run.prepareTemplate();
    showRunMessages(messages, run.findings());
    EXPECT_EQ(run.errFlag(), 1);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "1行目に円弧の半径が設定されていません");

    tables = readTemplate(kPlate);
    messages.shown.clear();
    GenerationRun again(tables, quiet);
    again.enterValues({"300", "150", "15", "25"});
    again.prepareTemplate();
    ASSERT_EQ(again.errFlag(), 0);
    const auto dxf = again.drawDocument();
    showRunMessages(messages, again.findings());
    ASSERT_TRUE(dxf.has_value());
    EXPECT_TRUE(messages.shown.empty());
    auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (auto p = dxf->find(what); p != std::string::npos; p = dxf->find(what, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\r\nLINE\r\n"), 5u);
    EXPECT_EQ(count("\r\nARC\r\n"), 4u);
    EXPECT_EQ(count("\r\nCIRCLE\r\n"), 5u);
    // The centre hole lies in the middle of the plate: (0, 75), radius 25.
    EXPECT_NE(dxf->find("CIRCLE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     1\r\n 10\r\n0.000000\r\n 20\r\n75.000000\r\n 40\r\n25.000000\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace pendrake
