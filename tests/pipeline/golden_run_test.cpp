// Golden drawings: small templates of each row kind, written as .lay files, run, and the
// whole default.dxf compared with the file kept beside this test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pipeline/generation_run.h"
#include "pipeline/parameter_box.h"
#include "pipeline/template_file.h"
#include "pipeline/template_file_writer.h"
#include "support/fake_ports.h"
#include "support/files.h"
#include "support/presented.h"
#include "support/read_back.h"
#include "support/template_text.h"

namespace pendrake {
namespace {

namespace fs = std::filesystem;
using namespace pendrake::testing;

// Resolved from PENDRAKE_SOURCE_DIR, so the kept drawings are read from, and rewritten into, the
// source tree rather than the build or temp folder.
const fs::path kGolden = fs::path(PENDRAKE_SOURCE_DIR) / "tests" / "pipeline" / "golden";

using pendrake::testing::readFile;

// The name is used for the case's .lay and .dxf in the temp folder and for its kept golden file;
// name and what together form the trace shown when a case fails.
struct GoldenCase {
    const char* name;
    const char* what;
    const char* text;  // the replacements and main rows in the text form
};

// Parameters 100 (width), 60 (height), 8 (radius).
constexpr const char* kParameters = "[parameters]\n100\t幅\n60\t高さ\n8\t半径\n";

// Every case text is parsed after kParameters, so each template carries the three parameter rows
// ahead of its own rows.
const GoldenCase kCases[] = {
    {"lines", "move and line rows round a rectangle, colour 3 from the second side",
     "[main]\n"
     "09\t0\t10\t10\n"
     "56\t0\t100\n"
     "58\t3\t0\t60\n"
     "54\t0\t100\n"
     "52\t0\t0\t60\n"},
    {"circles", "circle rows: the pen moves to each centre",
     "[main]\n"
     "c9\t5\t20\t20\n"
     "c6\t8\t100/2\n"
     "c8\t5\t0\t60/3\n"},
    {"arcs", "a rectangle with its four corners rounded by arc rows",
     "[main]\n"
     "06\t0\t8\n"
     "a6\t8\t100-8\n"
     "a8\t8\t0\t60\n"
     "a4\t8\t100\n"
     "a2\t8\t0\t60\n"
     "56\t0\t8\n"},
    {"copies", "a step drawn in a block, replayed under codes 1, 5 and 2 with points between",
     "[main]\n"
     "l0\t0\t0\n"
     "56\t2\t100/4\n"
     "58\t0\t0\t60/4\n"
     "l5\t0\t0\n"
     "p1\t00\t2\t3\n"
     "p5\t00\t2\t3\n"
     "p2\t0\t2\t3\n"},
    {"nested", "a copy of copies under a turned code, and functions in replacement rows",
     "[replacements]\n60*sin(30)\nsqr(100*100+60*60)/10\n"
     "[main]\n"
     "l0\t0\t0\n"
     "59\t0\tx1\tx1\n"
     "p1\t0\t2\t2\n"
     "l5\t0\t0\n"
     "p4\t00\t2\t3\n"
     "c6\t3\tx2\n"},
    {"target_order", "arc corners whose targets round differently unless added left to right as written",
     "[main]\n"
     "06\t0\t0.3\n"
     "a9\t2\t3.3\t3.3\n"
     "a8\t2\t0\t0.35\n"
     "a9\t1\t1.7\t1.7\n"
     "56\t0\t0.7\n"},
};

// Each case goes from its text form through a written .lay file and a fresh read back, so the
// drawing is made from the file as a user would load it and the writer and reader are exercised on
// every golden case.
TEST(GoldenRun, SmallTemplatesOfEachRowKindGiveTheKeptDrawings) {
    // With PENDRAKE_REWRITE_GOLDEN set to any value, each fresh output is copied over its kept
    // file before the comparison, which then cannot fail; unset, the kept files are only read.
    const bool rewrite = std::getenv("PENDRAKE_REWRITE_GOLDEN") != nullptr;
    const fs::path dir = fs::temp_directory_path() / "pd_golden_run";
    // Clearing before creating drops any files left by an earlier interrupted run.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.what);
        const TemplateTables source = testing::tablesFromText(std::string(kParameters) + c.text);
        const fs::path lay = dir / (std::string(c.name) + ".lay");
        ASSERT_TRUE(writeTemplateFile(lay, source).ok());
        TemplateTables tables = readTemplate(lay);
        EnteredTexts boxes = defaultBoxTexts(tables);
        RecordingMessages messages;
        RunObserver quiet;
        GenerationRun run(tables, quiet);
        const fs::path out = dir / (std::string(c.name) + ".dxf");
        // Only a run whose presented outcome is a written file counts; a run that stops here ends
        // the test for all later cases.
        ASSERT_TRUE(testing::presented(messages, run.run(boxes, lay.string(), out)).written());
        // Any box the run showed, even with a file written, fails the case.
        EXPECT_TRUE(messages.shown.empty());
        const fs::path golden = kGolden / (std::string(c.name) + ".dxf");
        if (rewrite) fs::copy_file(out, golden, fs::copy_options::overwrite_existing);
        // A whole-file byte comparison, so any change in number text, entity order or line ends
        // shows as a mismatch.
        EXPECT_EQ(readFile(out), readFile(golden));
    }
    fs::remove_all(dir);
}

// The drawing a run hands over without a file equals its file read back, in the layout
// and the parameter slot; the whole run to the drawing equals the golden file read back.
TEST(GoldenRun, TheDrawingInMemoryIsTheFileReadBack) {
    // A folder of its own, apart from the first test's, so the two tests never remove each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / "pd_golden_drawing";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.what);
        const TemplateTables source = testing::tablesFromText(std::string(kParameters) + c.text);
        const fs::path lay = dir / (std::string(c.name) + ".lay");
        ASSERT_TRUE(writeTemplateFile(lay, source).ok());
        TemplateTables tables = readTemplate(lay);
        const EnteredTexts boxes = defaultBoxTexts(tables);
        RunObserver quiet;
        GenerationRun run(tables, quiet);
        // prepareRun must succeed first: drawDocument and drawDrawing both draw from what it
        // prepared.
        ASSERT_TRUE(run.prepareRun(boxes));
        const std::optional<std::string> text = run.drawDocument();
        ASSERT_TRUE(text);
        // Both the layout slot and the parameter slot are checked against the same document text.
        for (const int slot : {kLayoutSlot, kParameterSlot}) {
            const std::optional<SlotDrawing> drawing = run.drawDrawing(slot);
            ASSERT_TRUE(drawing);
            EXPECT_TRUE(drawsAsRead(*text, *drawing, slot)) << "slot " << slot;
        }
        // runDrawing does the whole run from boxes to drawing in one call; it is compared with the
        // kept golden file, so the in-memory path must match the kept bytes as well as the text
        // drawn above.
        const std::optional<SlotDrawing> whole = run.runDrawing(boxes, lay.string(), kLayoutSlot);
        ASSERT_TRUE(whole);
        EXPECT_TRUE(drawsAsRead(readFile(kGolden / (std::string(c.name) + ".dxf")), *whole, kLayoutSlot));
        // No finding may be left, even when every drawing matched.
        EXPECT_TRUE(run.findings().empty());
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pendrake
