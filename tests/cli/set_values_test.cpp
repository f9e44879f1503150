// pendrake-cli generate --set: what a value may be, and which parameters take one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPlate = fs::path(PENDRAKE_SOURCE_DIR) / "examples" / "plate.lay";  // parameters 1 to 4

using pendrake::testing::CliResult;
using pendrake::testing::readFile;

// Draws plate.lay with a single --set into out.
CliResult generate(const fs::path& out, const std::string& setting) {
    return pendrake::testing::runCli({"generate", kPlate.string(), "-o", out.string(), "--set", setting});
}

// A --set value is read as a parameter box reads it. Status 0 draws, status 1 refuses the value
// with a message naming the box, and status 2 is a usage error naming the parameter.
TEST(SetValues, TheCommandLineTakesWhatABoxTakes) {
    const fs::path dir = fs::temp_directory_path() / "pd_cli_set_values";
    fs::remove_all(dir);
    fs::create_directories(dir);
    struct Case {
        const char* setting;
        int status;
        const char* err;   // the whole stderr, or a part of it for our own usage messages
        const char* same;  // for a drawing: the setting that draws the same
        const char* why;
    };
    const Case cases[] = {
        {"1=３００", 0, "", "1=300", "full-width digits as in a box"},
        {"1=３００．５", 0, "", "1=300.5", "a full-width point"},
        {"3=－５", 0, "", "3=-5", "a full-width minus"},
        {"1= 300 ", 0, "", "1=300", "blanks around the number"},
        {"4= +5", 0, "", "4=5", "a blank before a plus after the template's minus (200/2-20)"},
        {"4= -5", 0, "", "4=-5", "a blank before a minus there"},
        {"1=abc", 1, "入力エラー: 1 幅: 数値を入力してください。\n", nullptr, "no number"},
        {"2=1e9", 1, "入力エラー: 2 高さ: 数値を入力してください。\n", nullptr, "an exponent"},
        {"1=120,5", 1, "入力エラー: 1 幅: 数値を入力してください。\n", nullptr, "a decimal comma"},
        {"4=20mm", 1, "入力エラー: 4 穴の位置: 数値を入力してください。\n", nullptr, "a unit"},
        {"5=10", 2, "parameter 5 is not used by this template", nullptr, "a row without a default"},
        {"20=", 2, "parameter 20 is not used by this template", nullptr, "even empty"},
        {"21=5", 2, "N is 1 to 20", nullptr, "beyond the twenty boxes"},
        {"0=5", 2, "N is 1 to 20", nullptr, "boxes count from 1"},
    };
    const fs::path out = dir / "out.dxf", same = dir / "same.dxf";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.setting) + ": " + c.why);
        // Removing out first lets the no-file check speak for this case only.
        fs::remove(out);
        const CliResult r = generate(out, c.setting);
        EXPECT_EQ(r.status, c.status) << r.err;
        // Usage messages are matched by a part. For status 0 and 1 the whole stderr must match,
        // which is empty when drawn.
        if (c.status == 2) {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.err, c.err);
        }
        // A refused value must leave no drawing behind.
        if (!c.same) {
            EXPECT_FALSE(fs::exists(out));
            continue;
        }
        // The accepted spelling must draw exactly what its plain ASCII form draws.
        ASSERT_EQ(generate(same, c.same).status, 0);
        EXPECT_EQ(readFile(out), readFile(same));
    }
    fs::remove_all(dir);
}

}  // namespace
