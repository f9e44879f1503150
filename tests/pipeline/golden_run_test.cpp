// Golden drawings: small templates of each row kind, written as .lay files, run, and the
// whole default.dxf compared with the file kept beside this test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "pipeline/generation_run.h"
#include "pipeline/parameter_box.h"
#include "pipeline/pipeline_fixtures.h"
#include "pipeline/template_file.h"
#include "pipeline/template_file_writer.h"
#include "support/fake_ports.h"
#include "support/presented.h"

namespace pendrake {
namespace {

namespace fs = std::filesystem;
using namespace pendrake::testing;

const fs::path kGolden = fs::path(PENDRAKE_SOURCE_DIR) / "tests" / "pipeline" / "golden";

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct GoldenCase {
    const char* name;
    const char* what;
    std::function<void(TemplateTables&)> build;
};

// Parameters 100 (width), 60 (height), 8 (radius) unless a case says otherwise.
void parameters(TemplateTables& t) {
    setVar(t, 0, "100", "幅");
    setVar(t, 1, "60", "高さ");
    setVar(t, 2, "8", "半径");
}

const GoldenCase kCases[] = {
    {"lines", "move and line rows round a rectangle, colour 3 from the second side",
     [](TemplateTables& t) {
         parameters(t);
         setMain(t, 0, "09", "0", "10", "10");
         setMain(t, 1, "56", "0", "100", "0");
         setMain(t, 2, "58", "3", "0", "60");
         setMain(t, 3, "54", "0", "100", "0");
         setMain(t, 4, "52", "0", "0", "60");
     }},
    {"circles", "circle rows: the pen moves to each centre",
     [](TemplateTables& t) {
         parameters(t);
         setMain(t, 0, "c9", "5", "20", "20");
         setMain(t, 1, "c6", "8", "100/2", "0");
         setMain(t, 2, "c8", "5", "0", "60/3");
     }},
    {"arcs", "a rectangle with its four corners rounded by arc rows",
     [](TemplateTables& t) {
         parameters(t);
         setMain(t, 0, "06", "0", "8", "0");
         setMain(t, 1, "a6", "8", "100-8", "0");
         setMain(t, 2, "a8", "8", "0", "60");
         setMain(t, 3, "a4", "8", "100", "0");
         setMain(t, 4, "a2", "8", "0", "60");
         setMain(t, 5, "56", "0", "8", "0");
     }},
    {"copies", "a step drawn in a block, replayed under codes 1, 5 and 2 with points between",
     [](TemplateTables& t) {
         parameters(t);
         setMain(t, 0, "l0", "0", "0", "0");
         setMain(t, 1, "56", "2", "100/4", "0");
         setMain(t, 2, "58", "0", "0", "60/4");
         setMain(t, 3, "l5", "0", "0", "0");
         setMain(t, 4, "p1", "00", "2", "3");
         setMain(t, 5, "p5", "00", "2", "3");
         setMain(t, 6, "p2", "0", "2", "3");
     }},
    {"nested", "a copy of copies under a turned code, and functions in replacement rows",
     [](TemplateTables& t) {
         parameters(t);
         setTikan(t, 0, "60*sin(30)");
         setTikan(t, 1, "sqr(100*100+60*60)/10");
         setMain(t, 0, "l0", "0", "0", "0");
         setMain(t, 1, "59", "0", "x1", "x1");
         setMain(t, 2, "p1", "0", "2", "2");
         setMain(t, 3, "l5", "0", "0", "0");
         setMain(t, 4, "p4", "00", "2", "3");
         setMain(t, 5, "c6", "3", "x2", "0");
     }},
    {"target_order", "arc corners whose targets round differently unless added left to right as written",
     [](TemplateTables& t) {
         parameters(t);
         setMain(t, 0, "06", "0", "0.3", "0");
         setMain(t, 1, "a9", "2", "3.3", "3.3");
         setMain(t, 2, "a8", "2", "0", "0.35");
         setMain(t, 3, "a9", "1", "1.7", "1.7");
         setMain(t, 4, "56", "0", "0.7", "0");
     }},
};

TEST(GoldenRun, SmallTemplatesOfEachRowKindGiveTheKeptDrawings) {
    const bool rewrite = std::getenv("PENDRAKE_REWRITE_GOLDEN") != nullptr;
    const fs::path dir = fs::temp_directory_path() / "pd_golden_run";
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.what);
        TemplateTables source = zeroTables();
        c.build(source);
        const fs::path lay = dir / (std::string(c.name) + ".lay");
        ASSERT_TRUE(writeTemplateFile(lay, source).ok());
        TemplateTables tables = readTemplate(lay);
        EnteredTexts boxes = defaultBoxTexts(tables);
        RecordingMessages messages;
        RunObserver quiet;
        GenerationRun run(tables, quiet);
        const fs::path out = dir / (std::string(c.name) + ".dxf");
        ASSERT_TRUE(testing::presented(messages, run.run(boxes, lay.string(), out)).written());
        EXPECT_TRUE(messages.shown.empty());
        const fs::path golden = kGolden / (std::string(c.name) + ".dxf");
        if (rewrite) fs::copy_file(out, golden, fs::copy_options::overwrite_existing);
        EXPECT_EQ(readAll(out), readAll(golden));
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pendrake
