// pendrake-cli layout: operations in order, the saved file, the printed labels, exit statuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

// PENDRAKE_SOURCE_DIR must be defined by the build, so the expected files are read from the source
// tree.
const fs::path kGolden = fs::path(PENDRAKE_SOURCE_DIR) / "tests" / "edit" / "golden";

using pendrake::testing::readFile;

// Each test works in a directory of its own, named after the test, under the temporary folder.
struct CliLayout : ::testing::Test {
    fs::path dir;
    std::string out, err;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("pendrake_cli_layout_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Cleared first, so files left by an earlier run can neither satisfy nor break a test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // One test leaves the directory read-only; owner rights are restored before removal, and
        // the error_code overloads keep TearDown from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    // Prepends the layout subcommand and keeps stdout and stderr in out and err for the checks
    // that follow.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "layout");
        const auto r = pendrake::testing::runCli(args);
        out = r.out;
        err = r.err;
        return r.status;
    }
    std::string input() const { return (kGolden / "plate_in.dxf").string(); }
    std::string output() const { return (dir / "out.dxf").string(); }
};

TEST_F(CliLayout, TurnsSavesAndPrintsTheLabels) {
    ASSERT_EQ(run({input(), "-o", output(), "--rotate"}), 0) << err;
    EXPECT_EQ(readFile(dir / "out.dxf"), readFile(kGolden / "plate_rotate.dxf"));
    // The lengths add up: 380 + 80.63 + 50.27 = 510.9, and the cut's 508.81 plus the bend line's
    // 2.09 gives the same 510.9.
    EXPECT_EQ(out,
              "寸法 X , Y: 60 ミリ , 120 ミリ\n"
              "線分: 6 個 , 380 ミリ\n"
              "円弧: 4 個 , 80.63 ミリ\n"
              "円: 1 個 , 50.27 ミリ\n"
              "総要素: 11 個 , 510.9 ミリ\n"
              "切断: 閉じた輪郭 2 個 , 開いた線 2 個 , 508.81 ミリ\n"
              "曲げ線 1 本 , 2.09 ミリ\n");  // its one arc of colour 2 is a bend line
    EXPECT_EQ(err, "");
}

TEST_F(CliLayout, FormatChoosesTheCuttingForms) {
    // The dxf2000 form is checked for its version mark and polylines, svg for a leading XML
    // declaration, plain dxf against its expected file; an unknown format ends with status 2.
    ASSERT_EQ(run({input(), "-o", output(), "--format", "dxf2000"}), 0) << err;
    const std::string r2000 = readFile(dir / "out.dxf");
    EXPECT_NE(r2000.find("AC1015"), std::string::npos);
    EXPECT_NE(r2000.find("LWPOLYLINE"), std::string::npos);
    ASSERT_EQ(run({input(), "-o", (dir / "out.svg").string(), "--format", "svg"}), 0) << err;
    EXPECT_EQ(readFile(dir / "out.svg").rfind("<?xml", 0), 0u);
    ASSERT_EQ(run({input(), "-o", output(), "--format", "dxf"}), 0) << err;
    EXPECT_EQ(readFile(dir / "out.dxf"), readFile(kGolden / "plate_plain.dxf"));
    EXPECT_EQ(run({input(), "-o", output(), "--format", "dwg"}), 2);
}

TEST_F(CliLayout, OperationsRunInTheOrderGiven) {
    // --remove-group may come before -o; removing 1100 drops the count from 11 to 9 and the total
    // by 510.9 - 458.54 = 52.36, the circle's 50.27 among it.
    ASSERT_EQ(run({input(), "--remove-group", "1100", "-o", output(), "--rotate"}), 0) << err;
    EXPECT_EQ(readFile(dir / "out.dxf"), readFile(kGolden / "plate_trim_rotate.dxf"));
    EXPECT_NE(out.find("円: 0 個 , 0 ミリ\n"), std::string::npos) << out;
    EXPECT_NE(out.find("総要素: 9 個 , 458.54 ミリ\n"), std::string::npos) << out;

    // The restore brings back groups 1000 and 1200 before the mirror and the turn.
    ASSERT_EQ(run({input(), "-o", output(), "--remove-group", "1000", "--remove-group", "1200", "--restore", "--mirror", "--rotate"}),
              0)
        << err;
    EXPECT_EQ(readFile(dir / "out.dxf"), readFile(kGolden / "plate_restore_mirror_rotate.dxf"));
}

TEST_F(CliLayout, RemovingEverythingSavesAnEmptyLayout) {
    // These three are all the plate's groups, so the saved layout holds no element, and the
    // command still ends with status 0.
    ASSERT_EQ(run({input(), "-o", output(), "--remove-group", "1000", "--remove-group", "1100", "--remove-group", "1200"}), 0);
    EXPECT_EQ(readFile(dir / "out.dxf"), readFile(kGolden / "plate_all_removed.dxf"));
    EXPECT_NE(out.find("総要素: 0 個 , 0 ミリ\n"), std::string::npos) << out;
}

TEST_F(CliLayout, ExistingOutputIsReplacedWithoutAsking) {
    // The old content is replaced with no prompt.
    std::ofstream(dir / "out.dxf") << "old";
    ASSERT_EQ(run({input(), "-o", output()}), 0) << err;
    EXPECT_EQ(readFile(dir / "out.dxf"), readFile(kGolden / "plate_plain.dxf"));
}

TEST_F(CliLayout, UnwritableFolderStopsWithOurMessageAndKeepsTheOldFile) {
    std::ofstream(dir / "out.dxf") << "old";
    // Read and execute only: files in the folder can be read, but none can be created or replaced
    // there.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const int rc = run({input(), "-o", output()});
    // Rights come back before the expectations, so a failed check does not leave the folder
    // locked.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(err.rfind("出力エラー: ファイルを保存できませんでした。 ", 0), 0u) << err;
    // The message must hold no CR.
    EXPECT_EQ(err.find('\r'), std::string::npos);
    EXPECT_EQ(out, "");
    EXPECT_EQ(readFile(dir / "out.dxf"), "old");
}

TEST_F(CliLayout, ReaderMessageGoesToStderrOnOneLine) {
    std::ofstream(dir / "notdxf.dxf", std::ios::binary) << "hello\r\nworld\r\n";
    // An input that is not a drawing ends with status 2, and no output file is created.
    EXPECT_EQ(run({(dir / "notdxf.dxf").string(), "-o", output()}), 2);
    EXPECT_EQ(err,
              "読み込みエラー: このソフトのバックアップファイルではありません。 "
              "　　ファイルを指定し直してください。\n");
    EXPECT_FALSE(fs::exists(dir / "out.dxf"));
}

TEST_F(CliLayout, ADrawingWithNothingToDrawStopsAndKeepsTheOldFile) {
    // An entity section without lines, arcs or circles; and an R2000 file of points only.
    const struct {
        const char* why;
        const char* text;
    } cases[] = {
        {"empty section", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n"},
        {"points only", "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1015\r\n  0\r\nENDSEC\r\n"
                        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nPOINT\r\n 10\r\n1.0\r\n 20\r\n1.0\r\n"
                        "  0\r\nENDSEC\r\n  0\r\nEOF\r\n"},
    };
    // Each case rewrites in.dxf and an old out.dxf; the command must end with status 1, print
    // nothing on stdout and keep the old file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::ofstream(dir / "in.dxf", std::ios::binary) << c.text;
        std::ofstream(dir / "out.dxf") << "old";
        EXPECT_EQ(run({(dir / "in.dxf").string(), "-o", output(), "--format", "dxf2000"}), 1);
        EXPECT_NE(err.find("no line, arc or circle could be read"), std::string::npos) << err;
        EXPECT_EQ(out, "");
        EXPECT_EQ(readFile(dir / "out.dxf"), "old");
    }
}

// Drawings of other programs: what the reader did besides reading is said on stderr, one
// warning a line; the drawing is written as read.
TEST_F(CliLayout, WhatTheReaderLeftOutOrScaledIsSaidAsWarnings) {
    // head leaves the HEADER open, so a case can add variables such as $INSUNITS before entities
    // closes it.
    const std::string head = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1015\r\n";
    const std::string entities = "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
    const std::string end = "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    // A line from 0,0 to 250,0, its end x written with a lower-case exponent.
    const std::string line = "  0\r\nLINE\r\n 10\r\n0\r\n 20\r\n0\r\n 11\r\n2.5e+02\r\n 21\r\n0\r\n";
    const struct {
        const char* why;
        std::string text;
        const char* warning;  // nullptr: none
        const char* printed;
    } cases[] = {
        {"lower-case exponent", head + entities + line + end, nullptr, "線分: 1 個 , 250 ミリ"},
        {"cut inside its last entity", head + entities + line + "  0\r\nLINE\r\n 10\r\n0\r\n 11\r\n12",
         "in.dxf' ends early, before its entity section does; the entity it ends in was left out",
         "線分: 1 個 , 250 ミリ"},
        {"inches", head + "  9\r\n$INSUNITS\r\n 70\r\n1\r\n" + entities + line + end,
         "in.dxf' is drawn in inches ($INSUNITS 1); its values were multiplied by 25.4 to read them as "
         "millimetres",
         "線分: 1 個 , 6350 ミリ"},
        {"an arc to 1E11 degrees and a nan",
         head + entities + line + "  0\r\nARC\r\n 40\r\n1\r\n 50\r\n0\r\n 51\r\n1e11\r\n" +
             "  0\r\nCIRCLE\r\n 40\r\nnan\r\n" + end,
         "in.dxf' with values that are no drawing (not a number", "円弧: 0 個 , 0 ミリ"},
        {"kinds not read", head + entities + "  0\r\nINSERT\r\n  2\r\nA\r\n  0\r\nSPLINE\r\n" + line + end,
         "in.dxf' holds entities of kinds that are not read: INSERT 1, SPLINE 1", "線分: 1 個 , 250 ミリ"},
    };
    // Every case must still end with status 0; in inches the 250 long line prints as 250 * 25.4 =
    // 6350.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::ofstream(dir / "in.dxf", std::ios::binary) << c.text;
        EXPECT_EQ(run({(dir / "in.dxf").string(), "-o", output()}), 0) << err;
        EXPECT_NE(out.find(c.printed), std::string::npos) << out;
        if (c.warning == nullptr) {
            EXPECT_EQ(err, "");
        } else {
            // A warning starts with the command's prefix and fills exactly one line, so stderr
            // holds one newline.
            EXPECT_EQ(err.rfind("pendrake-cli layout: warning: ", 0), 0u) << err;
            EXPECT_NE(err.find(c.warning), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
}

TEST_F(CliLayout, TheCuttingFormReadsBack) {
    // Writes the cutting form, then reads that output back as input.
    ASSERT_EQ(run({input(), "-o", (dir / "cut.dxf").string(), "--format", "dxf2000"}), 0) << err;
    const std::string first = out;
    ASSERT_EQ(run({(dir / "cut.dxf").string(), "-o", output(), "--format", "dxf2000"}), 0) << err;
    // The same size and the same cut; pieces are counted as the polylines give them back.
    EXPECT_EQ(out.substr(0, out.find('\n')), first.substr(0, first.find('\n')));
    EXPECT_EQ(out.substr(out.find("切断:")), first.substr(first.find("切断:")));
}

TEST_F(CliLayout, BareLineFeedInputIsReadButNeverChanged) {
    std::string text = readFile(kGolden / "plate_in.dxf");
    // After the CR at p is erased the LF has moved to p, so searching on from p finds the next
    // pair.
    for (std::size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p)) text.erase(p, 1);
    std::ofstream(dir / "lf.dxf", std::ios::binary) << text;
    ASSERT_EQ(run({(dir / "lf.dxf").string(), "-o", output(), "--rotate"}), 0) << err;
    // The output must match the CR LF expected file byte for byte, and the input file must stay as
    // written.
    EXPECT_EQ(readFile(dir / "out.dxf"), readFile(kGolden / "plate_rotate.dxf"));
    EXPECT_EQ(readFile(dir / "lf.dxf"), text);
}

TEST_F(CliLayout, UnusableArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* why;
    };
    const Case cases[] = {
        {{input()}, "no -o"},
        {{input(), "-o"}, "-o without a name"},
        {{input(), "-o", output(), "--turn"}, "unknown option"},
        {{input(), "-o", output(), "--remove-group", "12a"}, "group not a number"},
        {{input(), "-o", output(), "--remove-group"}, "group missing"},
        {{input(), "-o", output(), "--remove-group", "1300"}, "no such group in the drawing"},
        {{(dir / "missing.dxf").string(), "-o", output()}, "input file missing"},
        {{input(), input(), "-o", output()}, "two inputs"},
    };
    // Each case must end with status 2, a message on stderr and no output file; 1300 is not one of
    // the plate's groups.
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args), 2) << c.why;
        EXPECT_FALSE(err.empty()) << c.why;
        EXPECT_FALSE(fs::exists(dir / "out.dxf")) << c.why;
    }
}

TEST_F(CliLayout, RemovingAGroupTwiceIsLikePickingItAgain) {
    // The second removal of 1100 changes nothing, so the output equals the one from a single
    // removal.
    ASSERT_EQ(run({input(), "-o", output(), "--remove-group", "1100", "--remove-group", "1100", "--rotate"}), 0) << err;
    EXPECT_EQ(readFile(dir / "out.dxf"), readFile(kGolden / "plate_trim_rotate.dxf"));
}

TEST_F(CliLayout, Help) {
    // Help ends with status 0 and prints the usage on stdout.
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.find("usage: pendrake-cli layout"), std::string::npos);
}

}  // namespace
