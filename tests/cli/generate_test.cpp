// pendrake-cli generate and calc, run as the built program: exit status, output file, message lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

// The example template in the source tree, which every test here generates from.
const fs::path kPlate = fs::path(PENDRAKE_SOURCE_DIR) / "examples" / "plate.lay";

using pendrake::testing::readFile;
using Ran = pendrake::testing::CliResult;

class GenerateCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets a folder named after it. It is removed first so files left from an
        // earlier run cannot count, and removed again in TearDown.
        dir = fs::temp_directory_path() /
              ("pd_cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // env is added to the program's environment (TMPDIR, for one).
    Ran cli(const std::vector<std::string>& args, std::map<std::string, std::string> env = {}) {
        pendrake::testing::CliRun run;
        run.args = args;
        run.env = std::move(env);
        return pendrake::testing::runCli(run);
    }

    fs::path dir;
};

TEST_F(GenerateCliTest, GenerateWritesTheDrawingWithTheFileValuesAndTheValuesGiven) {
    const fs::path out = dir / "plate.dxf";
    const Ran r = cli({"generate", kPlate.string(), "-o", out.string(), "--format", "dxf"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string dxf = readFile(out);
    EXPECT_EQ(dxf.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n", 0), 0u);
    // The last 18 characters are exactly "ENDSEC", "  0" and "EOF", each followed by CR LF.
    EXPECT_EQ(dxf.substr(dxf.size() - 18), "ENDSEC\r\n  0\r\nEOF\r\n");
    EXPECT_NE(dxf.find(" 11\r\n90.000000\r\n"), std::string::npos);  // 200 wide, corner radius 10

    const Ran wider = cli({"generate", kPlate.string(), "-o", out.string(), "--set", "1=300", "--format", "dxf"});
    EXPECT_EQ(wider.status, 0) << wider.err;
    // Widening from 200 to 300 moves the value from 90 to 140. That agrees with half the width
    // less the radius: 200/2 − 10 = 90 and 300/2 − 10 = 140.
    EXPECT_NE(readFile(out).find(" 11\r\n140.000000\r\n"), std::string::npos);
}

TEST_F(GenerateCliTest, WithoutFormatGenerateWritesTheCuttingFormAndDxfAsksForTheSystemsOwn) {
    const fs::path plain = dir / "plain.dxf", cut = dir / "cut.dxf", own = dir / "own.dxf";
    ASSERT_EQ(cli({"generate", kPlate.string(), "-o", plain.string()}).status, 0);
    ASSERT_EQ(cli({"generate", kPlate.string(), "-o", cut.string(), "--format", "dxf2000"}).status, 0);
    ASSERT_EQ(cli({"generate", kPlate.string(), "-o", own.string(), "--format", "dxf"}).status, 0);
    // Without --format the output is byte-equal to dxf2000. The two forms are then told apart by
    // the AC1015 and AC1006 version strings.
    EXPECT_EQ(readFile(plain), readFile(cut));
    EXPECT_NE(readFile(plain).find("\r\nAC1015\r\n"), std::string::npos);
    EXPECT_NE(readFile(own).find("\r\nAC1006\r\n"), std::string::npos);  // the form of the window's default.dxf
    const Ran help = cli({"generate", "--help"});
    EXPECT_NE(help.out.find("dxf2000 (the default"), std::string::npos) << help.out;
}

TEST_F(GenerateCliTest, GenerateFormatWritesTheCuttingForms) {
    const Ran r2000 = cli({"generate", kPlate.string(), "-o", (dir / "cut.dxf").string(), "--format", "dxf2000"});
    EXPECT_EQ(r2000.status, 0) << r2000.err;
    const std::string dxf = readFile(dir / "cut.dxf");
    EXPECT_NE(dxf.find("AC1015"), std::string::npos);
    EXPECT_NE(dxf.find("LWPOLYLINE"), std::string::npos);
    const Ran svg = cli({"generate", kPlate.string(), "-o", (dir / "cut.svg").string(), "--format", "svg"});
    EXPECT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(readFile(dir / "cut.svg").find("width=\"200.1mm\""), std::string::npos);
    // An unknown format is a usage error, exit 2, and no file is made.
    EXPECT_EQ(cli({"generate", kPlate.string(), "-o", (dir / "x").string(), "--format", "pdf"}).status, 2);
    EXPECT_FALSE(fs::exists(dir / "x"));
}

// The cutting forms are made from the run's drawing in memory, the system's form by its
// temporary sibling renamed: no run leaves a file beside the output or in TMPDIR, written
// or stopped.
TEST_F(GenerateCliTest, GenerateLeavesNoFileButTheOutput) {
    const fs::path tmp = dir / "tmp", outDir = dir / "out";
    struct Case {
        const char* format;
        std::vector<std::string> set;
        int status;
    } cases[] = {{"dxf2000", {}, 0}, {"svg", {}, 0}, {"dxf", {}, 0},
                 {"dxf2000", {"--set", "3="}, 1}, {"svg", {"--set", "3="}, 1}};
    for (const auto& c : cases) {
        fs::create_directories(tmp);
        fs::create_directories(outDir);
        const fs::path out = outDir / (std::string("drawing.") + c.format);
        std::vector<std::string> args = {"generate", kPlate.string(), "-o", out.string(), "--format", c.format};
        args.insert(args.end(), c.set.begin(), c.set.end());
        // TMPDIR is pointed at the test's own folder, so anything the program puts there can be
        // listed.
        const Ran r = cli(args, {{"TMPDIR", tmp.string()}});
        EXPECT_EQ(r.status, c.status) << c.format << ": " << r.err;
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(outDir)) left.push_back(e.path().filename().string());
        for (const auto& e : fs::directory_iterator(tmp)) left.push_back("TMPDIR/" + e.path().filename().string());
        const std::vector<std::string> expected =
            c.status == 0 ? std::vector<std::string>{out.filename().string()} : std::vector<std::string>{};
        EXPECT_EQ(left, expected) << c.format << " " << (c.set.empty() ? "" : c.set[1]);
        // Both folders are removed and made again for each case, so each listing holds only that
        // case's files.
        fs::remove_all(tmp);
        fs::remove_all(outDir);
    }
    // Nothing is made there at all: a TMPDIR that cannot hold anything changes nothing.
    for (const char* format : {"dxf2000", "svg"}) {
        const fs::path out = dir / (std::string("drawing.") + format);
        const Ran r = cli({"generate", kPlate.string(), "-o", out.string(), "--format", format},
                          {{"TMPDIR", (dir / "no such folder").string()}});
        EXPECT_EQ(r.status, 0) << format << ": " << r.err;
        EXPECT_TRUE(fs::is_regular_file(out)) << format;
    }
}

TEST_F(GenerateCliTest, GenerateStoppedByAnErrorPrintsItsMessagesAndWritesNothing) {
    const fs::path out = dir / "keep.dxf";
    // The existing content shows that a stopped run leaves the file it would have replaced
    // untouched.
    std::ofstream(out) << "previous";
    struct Case {
        const char* why;
        std::string set;
        std::string err;
    };
    const Case cases[] = {
        // Empty, the box counts as 0, with which the corners have no radius: the box is named.
        {"an empty corner radius", "3=", "入力エラー: 3 角の半径: 空欄のままでは図形を描けません。数値を入力してください。\n"},
        {"a width that is no number", "1=1/0", "入力エラー: 1 幅: 数値を入力してください。\n"},
    };
    for (const auto& c : cases) {
        // With no --format, this is the default dxf2000 output.
        const Ran r = cli({"generate", kPlate.string(), "-o", out.string(), "--set", c.set});
        EXPECT_EQ(r.status, 1) << c.why;
        EXPECT_EQ(r.err, c.err) << c.why;
        EXPECT_EQ(readFile(out), "previous") << c.why;
    }
}

TEST_F(GenerateCliTest, GenerateRefusesUnusableArgumentsAndFiles) {
    const std::string out = (dir / "o.dxf").string();
    const std::vector<std::vector<std::string>> cases = {
        {"generate"},
        {"generate", kPlate.string()},                                   // no -o
        {"generate", kPlate.string(), "-o"},                             // -o without a name
        {"generate", kPlate.string(), "-o", out, "--set", "21=5"},       // rows are 1 to 20
        {"generate", kPlate.string(), "-o", out, "--set", "0=5"},
        {"generate", kPlate.string(), "-o", out, "--set", "five"},
        {"generate", kPlate.string(), "-o", out, "--frobnicate"},
        {"generate", kPlate.string(), kPlate.string(), "-o", out},
        {"generate", (dir / "none.lay").string(), "-o", out},            // no such template
        {"generate", dir.string(), "-o", out},                           // a folder
    };
    for (const auto& args : cases) {
        const Ran r = cli(args);
        // The argument count and last argument identify which case failed.
        EXPECT_EQ(r.status, 2) << args.size() << " " << args.back();
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_FALSE(fs::exists(out));

    // An output that cannot be written: our own message with the reason, CR LF printed as a
    // blank; the run's own file in the system's form, the cutting form as the export says it.
    const fs::path nowhere = dir / "no-folder" / "o.dxf";
    const Ran r = cli({"generate", kPlate.string(), "-o", nowhere.string(), "--format", "dxf"});
    EXPECT_EQ(r.status, 2);
    // The system's form and the cutting form report the same missing folder under different
    // prefixes, 書き込みエラー and 出力エラー.
    EXPECT_EQ(r.err, "書き込みエラー: 図面ファイルを書き込めませんでした。 " + nowhere.string() + " フォルダがありません。\n");
    const Ran cut = cli({"generate", kPlate.string(), "-o", nowhere.string()});
    EXPECT_EQ(cut.status, 2);
    EXPECT_EQ(cut.err, "出力エラー: ファイルを保存できませんでした。 " + nowhere.string() + " フォルダがありません。\n");

    const Ran help = cli({"generate", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: pendrake-cli generate"), std::string::npos);
}

TEST_F(GenerateCliTest, CalcPrintsTheResultOrTheMessage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out, err;
    };
    const Case cases[] = {
        {{"calc", "1+2*3"}, 0, "7\n", ""},
        {{"calc", "3*1/3"}, 0, "0.999999999999999\n", ""},
        {{"calc", "--", "-5+3"}, 0, "-2\n", ""},
        {{"calc", "-5+3"}, 0, "-2\n", ""},  // a lone expression may start with "-"
        {{"calc", "1/0"}, 1, "", "計算できません。: 0で割っているものがあります・・メインの表の 1行目\n"},
        {{"calc", "(2"}, 1, "", "計算できません。: ()の使い方を調べてみてくださいメインの表の 1行目\n"},
        {{"calc", ""}, 1, "", "pendrake-cli calc: no result: the expression is empty\n"},
        {{"calc"}, 2, "", ""},
        {{"calc", "1", "2"}, 2, "", ""},
    };
    for (const auto& c : cases) {
        const Ran r = cli(c.args);
        const std::string what = c.args.size() > 1 ? c.args.back() : "(none)";
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_EQ(r.out, c.out) << what;
        // Usage errors, exit 2, are checked only for status and empty stdout; their stderr text is
        // not compared.
        if (c.status != 2) {
            EXPECT_EQ(r.err, c.err) << what;
        }
    }
    const Ran help = cli({"calc", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: pendrake-cli calc"), std::string::npos);
}

}  // namespace
