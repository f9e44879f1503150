// pendrake-cli under hostile input: planted links, odd files, long lines, absurd values, bad arguments.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

// PENDRAKE_SOURCE_DIR comes from the build, so the example is found wherever the tests run from.
const fs::path kPlate = fs::path(PENDRAKE_SOURCE_DIR) / "examples" / "plate.lay";

using pendrake::testing::readFile;
using pendrake::testing::shellQuoted;
using pendrake::testing::writeFile;
using Ran = pendrake::testing::CliResult;

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// A minimal drawing of the system's form around the given entity records.
std::string dxfOf(const std::string& entities) {
    return "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n" + entities + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// The layer code 8 is always layer 0, and every coordinate is written with std::to_string's six
// decimals.
std::string lineRecord(double x1, double y1, double x2, double y2) {
    return "  0\r\nLINE\r\n  8\r\n0\r\n 10\r\n" + std::to_string(x1) + "\r\n 20\r\n" + std::to_string(y1) +
           "\r\n 11\r\n" + std::to_string(x2) + "\r\n 21\r\n" + std::to_string(y2) + "\r\n";
}

// Every test works in its own folder, named after the test, under the system temporary folder.
class HostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pd_hostile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder is removed before it is created, so leftovers from an earlier run cannot
        // change how many entries a test counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        std::error_code ec;
        // Tests leave files read-only; giving the owner every permission again lets remove_all
        // delete them, and the error code keeps the loop from throwing.
        for (auto& e : fs::recursive_directory_iterator(dir, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir);
    }

    // Runs the program through the shell; `prefix` is shell text put before it (limits,
    // environment), and the program replaces that shell, under a timeout.
    Ran cli(const std::vector<std::string>& args, const std::string& prefix = "") {
        pendrake::testing::CliRun run;
        run.args = args;
        run.shellPrefix = prefix;
        // A run that hangs fails after 20 seconds instead of stopping the whole suite.
        run.timeoutSeconds = 20;
        return pendrake::testing::runCli(run);
    }

    // plate.lay with main row `row` (from 1) given this option (colour) field of 3 bytes.
    fs::path plateWithColour(int row, const std::string& option3) {
        std::string bytes = readFile(kPlate);
        // For row 5 this is byte 5 × 285 + 4 = 1429, and exactly three bytes are replaced there,
        // so the file keeps its size.
        const std::size_t at = static_cast<std::size_t>(row) * 285 + 4;
        bytes.replace(at, 3, option3);
        const fs::path p = dir / "coloured.lay";
        writeFile(p, bytes);
        return p;
    }

    fs::path dir;
};

// $$ is the shell's process id, and the program replaces that shell, so the planted name matches
// the one the program itself would form under TMPDIR.
TEST_F(HostileInput, WorkingFolderIsFreshAndOnlyWhatWeMadeIsRemoved) {
    const fs::path tmp = dir / "tmp";
    const fs::path victim = dir / "victim";
    fs::create_directories(tmp);
    fs::create_directories(victim);
    writeFile(victim / "keep.txt", "mine");
    // The names the program used to work under, planted before it starts: a link to another
    // folder, and a folder holding someone else's file.
    const std::string plantLink = "ln -s " + shellQuoted(victim.string()) + " " + shellQuoted(tmp.string()) +
                                  "/pendrake-generate-$$;";
    const std::string plantFolder = "mkdir " + shellQuoted(tmp.string()) + "/pendrake-generate-$$ && echo x > " +
                                    shellQuoted(tmp.string()) + "/pendrake-generate-$$/default.dxf;";
    // Each plant is tried with both an SVG and a DXF 2000 output, two runs per plant.
    for (const std::string& plant : {plantLink, plantFolder}) {
        for (const char* format : {"svg", "dxf2000"}) {
            const fs::path out = dir / (std::string("out.") + format);
            // The plant runs first in the same shell, then TMPDIR points the program at the folder
            // holding the plant.
            const Ran r = cli({"generate", kPlate.string(), "-o", out.string(), "--format", format},
                              plant + " TMPDIR=" + shellQuoted(tmp.string()) + " ");
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(fs::is_regular_file(out)) << format;
            // Whatever was planted is still there, untouched; nothing of ours is left.
            std::size_t entries = 0;
            // Only the planted entry may remain; a link is skipped, and a planted folder must
            // still hold the "x\n" that echo wrote.
            for (const auto& e : fs::directory_iterator(tmp)) {
                ++entries;
                if (fs::is_symlink(e.symlink_status())) continue;
                EXPECT_EQ(readFile(e.path() / "default.dxf"), "x\n") << format;
            }
            EXPECT_EQ(entries, 1u) << format;
            // The folder the link named must still hold just keep.txt.
            EXPECT_EQ(std::distance(fs::directory_iterator(victim), fs::directory_iterator()), 1) << format;
            EXPECT_EQ(readFile(victim / "keep.txt"), "mine");
            // The folder is emptied so the next plant starts from nothing and the count of 1 stays
            // meaningful.
            for (const auto& e : fs::directory_iterator(tmp)) fs::remove_all(e.path());
        }
    }
}

TEST_F(HostileInput, TemplateDumpLeavesTheOutputPathAsItWasOnFailure) {
    const std::string old = "an old file\n";
    struct Case {
        const char* why;
        std::vector<std::string> args;  // the output path is appended
        std::string prefix;
        bool folder;      // a folder (else a file) stands at the path
        bool readOnly;
        int status;
        const char* says;
    };
    // Row 5's colour field starts with ESC, which the text form cannot carry.
    const fs::path bad = plateWithColour(5, "\x1b  ");
    // A template whose text form is well over one block of the file size limit (stderr, a
    // file too, stays below it).
    std::string rows = "[main]\n";
    // 7 + 100 × 12 = 1207 bytes of source, built into a template whose dump is large enough to hit
    // the shell's file size limit.
    for (int i = 0; i < 100; ++i) rows += "56\t0\t100\t0\n";
    writeFile(dir / "long.lay.txt", rows);
    const fs::path longLay = dir / "long.lay";
    ASSERT_EQ(cli({"template", "build", (dir / "long.lay.txt").string(), "-o", longLay.string()}).status, 0);
    // Only coloured.lay, long.lay and long.chk are left in the folder, so with the output path
    // there are four entries.
    fs::remove(dir / "long.lay.txt");
    const Case cases[] = {
        {"an empty folder of that name", {"template", "dump", kPlate.string(), "-o"}, "", true, false, 1,
         "同じ名前のフォルダがあります。"},
        {"a read-only file", {"template", "dump", kPlate.string(), "-o"}, "", false, true, 1,
         "ファイルが書き込み禁止になっています。"},
        {"the file size limit", {"template", "dump", longLay.string(), "-o"}, "ulimit -f 1;", false, false, 1,
         "ファイルの大きさが上限を超えました。"},
        {"cells the text form cannot carry", {"template", "dump", bad.string(), "-o"}, "", false, false, 1,
         "nothing written"},
    };
    for (const auto& c : cases) {
        const fs::path out = dir / "out.lay.txt";
        // Either an empty folder or a file with old contents stands at the output path before each
        // run.
        if (c.folder) fs::create_directory(out);
        else writeFile(out, old);
        if (c.readOnly) fs::permissions(out, fs::perms::owner_read);
        auto args = c.args;
        args.push_back(out.string());
        const Ran r = cli(args, c.prefix);
        EXPECT_EQ(r.status, c.status) << c.why << ": " << r.err;
        EXPECT_TRUE(contains(r.err, c.says)) << c.why << ": " << r.err;
        if (c.folder) {
            EXPECT_TRUE(fs::is_directory(out)) << c.why;
        } else {
            EXPECT_EQ(readFile(out), old) << c.why;
        }
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++entries;
        // Four entries means no temporary file from the failed write was left next to the output.
        EXPECT_EQ(entries, 4u) << c.why << ": no temporary file is left";  // with long.chk
        // Permissions are added back first so a read-only case can be removed.
        fs::permissions(out, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(out);
    }
}

// Another user plants links of the output names in a folder anyone may write to: every
// writer replaces the link with its file and never writes what the link names.
TEST_F(HostileInput, APlantedLinkAtAnOutputNameIsReplacedAndItsTargetKept) {
    const fs::path victim = dir / "elsewhere" / "victim.txt";
    fs::create_directories(victim.parent_path());
    const fs::path shared = dir / "shared";
    fs::create_directories(shared);
    // The layout and build cases need a drawing and a text template, so both are made outside the
    // shared folder first.
    ASSERT_EQ(cli({"generate", kPlate.string(), "-o", (dir / "plate.dxf").string()}).status, 0);
    ASSERT_EQ(cli({"template", "dump", kPlate.string(), "-o", (dir / "p.lay.txt").string()}).status, 0);
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> planted;  // names in the shared folder that are links
    };
    const std::string s = shared.string() + "/";
    const Case cases[] = {
        {{"generate", kPlate.string(), "-o", s + "out.dxf"}, {"out.dxf"}},
        {{"generate", kPlate.string(), "--format", "svg", "-o", s + "out.svg"}, {"out.svg"}},
        {{"layout", (dir / "plate.dxf").string(), "-o", s + "lay.dxf"}, {"lay.dxf"}},
        {{"template", "build", (dir / "p.lay.txt").string(), "-o", s + "p.lay"}, {"p.lay", "p.chk"}},
        {{"template", "dump", kPlate.string(), "-o", s + "q.lay.txt"}, {"q.lay.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        // The victim is written again each time so every case checks its own run.
        writeFile(victim, "not yours");
        for (const auto& name : c.planted) fs::create_symlink(victim, shared / name);
        const Ran r = cli(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readFile(victim), "not yours");
        for (const auto& name : c.planted) {
            // symlink_status does not follow links, so this proves the name now holds a non-empty
            // regular file rather than a link.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shared / name))) << name;
            EXPECT_GT(fs::file_size(shared / name), 0u) << name;
        }
    }
}

// An escape sequence in a caption reaches the terminal as "\x1b", in the messages of a run
// and in the text form printed by dump; no file gets other bytes.
TEST_F(HostileInput, ControlCharactersOfCaptionsAreShownEscapedOnTheTerminal) {
    std::string bytes = readFile(kPlate);
    const std::string caption = "\x8a\x70\x82\xcc\x94\xbc\x8c\x61";  // 角の半径 in Shift-JIS, parameter 3
    // Only the first place the caption appears is replaced.
    const std::size_t at = bytes.find(caption);
    ASSERT_NE(at, std::string::npos);
    // The literal is split because a hex escape takes every hex digit that follows, and "\x7fab"
    // would be read as one escape.
    bytes.replace(at, caption.size(), "\x1b[2J\x7f" "ab\x07");
    const fs::path lay = dir / "esc.lay";
    writeFile(lay, bytes);
    // This is the text the terminal must receive: backslashes and hex digits, with no raw control
    // bytes.
    const std::string shown = "\\x1b[2J\\x7fab\\x07";

    // A non-number for parameter 3 makes the error message quote that parameter's caption.
    const Ran run = cli({"generate", lay.string(), "-o", (dir / "out.dxf").string(), "--set", "3=abc"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "入力エラー: 3 " + shown + ": 数値を入力してください。\n");

    // The dump exits with 1 but still prints the text form, with the caption escaped.
    const Ran dump = cli({"template", "dump", lay.string()});
    EXPECT_EQ(dump.status, 1);
    EXPECT_TRUE(contains(dump.out, "10\t" + shown + "\n")) << dump.out;
    EXPECT_EQ(dump.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(dump.out.find('\x07'), std::string::npos);

    // The drawing of a run is the same as from the template without the caption.
    ASSERT_EQ(cli({"generate", lay.string(), "-o", (dir / "esc.dxf").string()}).status, 0);
    ASSERT_EQ(cli({"generate", kPlate.string(), "-o", (dir / "plain.dxf").string()}).status, 0);
    EXPECT_EQ(readFile(dir / "esc.dxf"), readFile(dir / "plain.dxf"));
}

// An output that is the input is refused before anything is read or written; a device is
// refused as what it is.
TEST_F(HostileInput, AnOutputThatIsTheInputOrNoFileIsRefusedWithItsReason) {
    ASSERT_EQ(cli({"template", "dump", kPlate.string(), "-o", (dir / "p.lay.txt").string()}).status, 0);
    ASSERT_EQ(cli({"template", "build", (dir / "p.lay.txt").string(), "-o", (dir / "p.lay").string()}).status, 0);
    // The hard link is the same file under another name, so the program must recognise it by the
    // file itself, not by its path.
    fs::create_hard_link(dir / "p.lay.txt", dir / "hard.txt");
    // The inputs are saved so the loop can prove no case touched them.
    const std::string source = readFile(dir / "p.lay.txt"), lay = readFile(dir / "p.lay"), chk = readFile(dir / "p.chk");
    const std::string d = dir.string();
    struct Case { std::vector<std::string> args; int status; std::string says; };
    // sub does not exist, yet this path must still be recognised as the input; the .chk beside an
    // input counts as that input too.
    const Case cases[] = {
        {{"template", "build", d + "/p.lay.txt", "-o", d + "/p.lay.txt"}, 2, "is the input file"},
        {{"template", "build", d + "/p.lay.txt", "-o", d + "/./sub/../p.lay.txt"}, 2, "is the input file"},
        {{"template", "build", d + "/p.lay.txt", "-o", d + "/hard.txt"}, 2, "is the input file"},
        {{"template", "dump", d + "/p.lay", "-o", d + "/p.lay"}, 2, "is the input file"},
        {{"template", "dump", d + "/p.lay", "-o", d + "/p.chk"}, 2, "is the input file"},
        {{"generate", d + "/p.lay", "-o", d + "/p.lay"}, 2, "is the input file"},
        {{"generate", d + "/p.lay", "-o", d + "/p.chk"}, 2, "is the input file"},
        {{"generate", d + "/p.lay", "-o", "/dev/full"}, 2, "同じ名前で、ファイルでないもの（装置など）があります。"},
        {{"template", "dump", d + "/p.lay", "-o", "/dev/full"}, 1, "同じ名前で、ファイルでないもの（装置など）があります。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1] + " -o " + c.args.back());
        const Ran r = cli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(contains(r.err, c.says)) << r.err;
        // None of the refusals may be described as a folder standing at the path.
        EXPECT_FALSE(contains(r.err, "同じ名前のフォルダがあります。")) << r.err;
        EXPECT_EQ(readFile(dir / "p.lay.txt"), source);
        EXPECT_EQ(readFile(dir / "p.lay"), lay);
        EXPECT_EQ(readFile(dir / "p.chk"), chk);
    }
}

TEST_F(HostileInput, EveryLegalFileNameCanBeWritten) {
    // 251 + 4 bytes, which is the most a single name may hold on the usual Linux file systems.
    const std::string name = std::string(251, 'a') + ".dxf";  // 255 bytes, the longest legal name
    const std::string jp = std::string(200, 'b') + "図面図面図面図面図面図面図面.dxf";  // cut inside a character
    // 200 + 14 × 3 + 4 = 246 bytes, each kanji taking three bytes in UTF-8.
    ASSERT_EQ(jp.size(), 246u);
    for (const std::string& n : {name, jp, std::string(244, 'c') + ".dxf"}) {
        const fs::path out = dir / n;
        const fs::path drawing = dir / "plate.dxf";
        EXPECT_EQ(cli({"generate", kPlate.string(), "-o", out.string()}).status, 0) << n.size();
        EXPECT_TRUE(fs::is_regular_file(out)) << n.size();
        // The --format dxf input gives the layout command something to read back.
        ASSERT_EQ(cli({"generate", kPlate.string(), "-o", drawing.string(), "--format", "dxf"}).status, 0);
        EXPECT_EQ(cli({"layout", drawing.string(), "-o", out.string(), "--rotate"}).status, 0) << n.size();
        // The ".dxf" ending (4 bytes) is swapped for ".lay", so the template name is as long as
        // the drawing name.
        const fs::path lay = dir / (n.substr(0, n.size() - 4) + ".lay");
        ASSERT_EQ(cli({"template", "dump", kPlate.string(), "-o", (dir / "p.lay.txt").string()}).status, 0);
        EXPECT_EQ(cli({"template", "build", (dir / "p.lay.txt").string(), "-o", lay.string()}).status, 0) << n.size();
        // Dumping and rebuilding must give back the example's bytes exactly.
        EXPECT_EQ(readFile(lay), readFile(kPlate));
        fs::remove(out);
        fs::remove(lay);
    }
    // The true reason when the file system refuses the write, for the run's file as well.
    const Ran run = cli({"generate", kPlate.string(), "-o", (dir / "x.dxf").string(), "--format", "dxf"}, "ulimit -f 1;");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(contains(run.err, "図面ファイルを書き込めませんでした。")) << run.err;
    EXPECT_TRUE(contains(run.err, "ファイルの大きさが上限を超えました。")) << run.err;
    EXPECT_FALSE(fs::exists(dir / "x.dxf"));
    // The default format also ends with status 2 and leaves no file.
    const Ran cut = cli({"generate", kPlate.string(), "-o", (dir / "x.dxf").string()}, "ulimit -f 1;");
    EXPECT_EQ(cut.status, 2);
    EXPECT_TRUE(contains(cut.err, "ファイルの大きさが上限を超えました。")) << cut.err;
    EXPECT_FALSE(fs::exists(dir / "x.dxf"));
    // The layout command reports the same failure with status 1.
    const Ran full = cli({"layout", (dir / "plate.dxf").string(), "-o", (dir / "x.dxf").string()}, "ulimit -f 1;");
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(contains(full.err, "ファイルの大きさが上限を超えました。")) << full.err;
    EXPECT_FALSE(fs::exists(dir / "x.dxf"));
}

TEST_F(HostileInput, OnlyRegularFilesAreTextSources) {
    fs::create_directory(dir / "folder.lay.txt");
    // 0600 lets only the owner open the FIFO; the test fails at once if mkfifo fails.
    ASSERT_EQ(::mkfifo((dir / "fifo.lay.txt").c_str(), 0600), 0);
    const std::string folder = (dir / "folder.lay.txt").string();
    const std::string fifo = (dir / "fifo.lay.txt").string();
    const std::string out = (dir / "out.lay").string();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"template", "build", folder, "-o", out}, "is a folder"},
        {{"template", "check", folder}, "is a folder"},
        {{"template", "dump", folder}, "is a folder"},
        {{"template", "build", fifo, "-o", out}, "is not a regular file"},
        {{"template", "check", fifo}, "is not a regular file"},
        {{"template", "dump", fifo}, "is not a regular file"},
        {{"template", "build", "/dev/zero", "-o", out}, "is not a regular file"},
        {{"template", "check", "/dev/zero"}, "cannot read"},
        {{"template", "dump", "/dev/zero"}, "cannot read"},
        {{"generate", "/dev/zero", "-o", out}, "cannot read"},
        {{"layout", "/dev/zero", "-o", out}, "cannot read"},
    };
    for (const auto& c : cases) {
        const Ran r = cli(c.args);
        EXPECT_EQ(r.status, 2) << c.args[1] << " " << c.args[2] << ": " << r.err;
        EXPECT_TRUE(contains(r.err, c.says)) << c.args[2] << ": " << r.err;
        // No refused command may print anything to stdout or create the output.
        EXPECT_EQ(r.out, "") << c.args[2];
        EXPECT_FALSE(fs::exists(out));
    }
    // A source larger than any template is refused unread.
    writeFile(dir / "big.lay.txt", std::string((1u << 20) + 1, '#'));
    const Ran big = cli({"template", "check", (dir / "big.lay.txt").string()});
    EXPECT_EQ(big.status, 2);
    EXPECT_TRUE(contains(big.err, "at most 1048576")) << big.err;
}

// A file whose size the system tells as 0 and that has no end within reach: every reader
// stops at its bound and the output path keeps what it held.
TEST_F(HostileInput, AFileThatTellsNoSizeIsReadOnlyUpToTheBound) {
    // /proc/self in the program's own process reports a size of 0 but can be read far beyond any
    // bound.
    const std::string endless = "/proc/self/pagemap";
    std::error_code ec;
    // The test is skipped where that file is missing, reports a real size, or cannot be opened.
    if (fs::file_size(endless, ec) != 0 || ec || !std::ifstream(endless)) GTEST_SKIP() << "no page map to read";
    struct Case { std::vector<std::string> args; int status; const char* says; };
    const fs::path out = dir / "out.file";
    const Case cases[] = {
        {{"layout", endless, "-o", out.string()}, 2, "ファイルの大きさが上限の32MBを超えています。"},
        {{"template", "build", endless, "-o", out.string()}, 2, "grew beyond 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        writeFile(out, "old");
        const Ran r = cli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(contains(r.err, c.says)) << r.err;
        EXPECT_EQ(readFile(out), "old");
    }
}

TEST_F(HostileInput, OverLongLinesAndCellsAreRefusedWithShortMessages) {
    struct Case {
        const char* why;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"one line of 900000 bytes", "[main]\n56\t0\t" + std::string(900000, '1') + "\n", "a line may have at most 4096"},
        {"a cell far over its field", "[main]\n56\t0\t" + std::string(4000, '1') + "\n", "its field holds 40"},
        {"a section name of 4000 bytes", "[" + std::string(4000, 'x') + "]\n", "unknown section"},
        {"a row code of 4000 bytes", "[main]\n" + std::string(4000, 'z') + "\n", "its field holds 2"},
        {"300000 rows past the last", "[main]\n" + [] {
             std::string s;
             for (int i = 0; i < 300000; ++i) s += "5\n";
             return s;
         }(), "too many problems"},
    };
    for (const auto& c : cases) {
        writeFile(dir / "t.lay.txt", c.text);
        for (const char* command : {"build", "check"}) {
            std::vector<std::string> args = {"template", command, (dir / "t.lay.txt").string()};
            // Only build takes -o; check is run on the same text without it.
            if (std::string(command) == "build") args.insert(args.end(), {"-o", (dir / "t.lay").string()});
            const Ran r = cli(args);
            EXPECT_EQ(r.status, 1) << c.why;
            EXPECT_TRUE(contains(r.err, c.says)) << c.why << ": " << r.err.substr(0, 300);
            // Quoted cells are cut; at most 100 problems are listed.
            EXPECT_LT(r.err.size() + r.out.size(), 20000u) << c.why;
            // No template file is created by a build that fails.
            EXPECT_FALSE(fs::exists(dir / "t.lay")) << c.why;
        }
    }
}

TEST_F(HostileInput, DrawingsThatWouldNotReadBackAreNeverWritten) {
    const std::string old = "old\n";
    const fs::path out = dir / "out";
    for (const char* format : {"dxf", "svg", "dxf2000"}) {
        // Box texts are plain decimals: 1E+13 and -2.5E+12 written out.
        for (const char* value : {"10000000000000", "-2500000000000"}) {
            writeFile(out, old);
            const Ran r = cli({"generate", kPlate.string(), "-o", out.string(), "--format", format, "--set",
                               std::string("1=") + value});
            EXPECT_EQ(r.status, 1) << format << " " << value << ": " << r.err;
            EXPECT_TRUE(contains(r.err, "行目の座標が大きすぎるため、図を描けません。")) << r.err;
            EXPECT_EQ(readFile(out), old) << format;
        }
    }
    // A layout whose line spans -1E12 to 1E12 would be saved moved to 0 to 2E12.
    writeFile(dir / "wide.dxf", dxfOf(lineRecord(-1e12, 0, 1e12, 5)));
    for (const char* format : {"dxf", "svg", "dxf2000"}) {
        writeFile(out, old);
        const Ran r = cli({"layout", (dir / "wide.dxf").string(), "-o", out.string(), "--format", format});
        EXPECT_EQ(r.status, 1) << format << ": " << r.err;
        EXPECT_TRUE(contains(r.err, "座標が大きすぎるため、図を保存できません。")) << r.err;
        EXPECT_EQ(readFile(out), old) << format;
    }
    // Up to the bound the saved file reads back whole.
    writeFile(dir / "edge.dxf", dxfOf(lineRecord(0, 0, 1e12, 5)));
    EXPECT_EQ(cli({"layout", (dir / "edge.dxf").string(), "-o", out.string()}).status, 0);
    const Ran back = cli({"layout", out.string(), "-o", (dir / "again.dxf").string()});
    EXPECT_EQ(back.status, 0);
    EXPECT_TRUE(contains(back.out, "線分: 1 個")) << back.out;
}

TEST_F(HostileInput, ControlCharactersInAColourCellAreRefusedNamingTheRow) {
    const struct {
        const char* why;
        std::string option;
    } cases[] = {
        {"CR LF", "\r\n "}, {"CR", "1\r "}, {"LF", "\n  "}, {"NUL", std::string("1\0 ", 3)}, {"ESC", "\x1b  "},
        {"DEL", "\x7f  "}, {"NUL only", std::string(3, '\0')},
    };
    for (const auto& c : cases) {
        const fs::path lay = plateWithColour(5, c.option);
        const Ran check = cli({"template", "check", lay.string()});
        EXPECT_EQ(check.status, 1) << c.why;
        // check reports on stdout, with the row number, while generate (below) reports on stderr.
        EXPECT_TRUE(contains(check.out, "main row 5: 入力エラー 5行目の色の指定に制御文字があります。")) << c.why << check.out;
        writeFile(dir / "out.dxf", "old");
        const Ran run = cli({"generate", lay.string(), "-o", (dir / "out.dxf").string()});
        EXPECT_EQ(run.status, 1) << c.why;
        EXPECT_TRUE(contains(run.err, "入力エラー: 5行目の色の指定に制御文字があります。")) << c.why << run.err;
        EXPECT_EQ(readFile(dir / "out.dxf"), "old") << c.why;
    }
}

TEST_F(HostileInput, AColourCellThatIsNoNumberIsRefusedNamingTheRow) {
    // Each value is exactly three bytes, the width of the colour field.
    for (const std::string option : {"A  ", "\x95\x5c ", "1.5"}) {  // A, 表 in Shift-JIS, a fraction
        const fs::path lay = plateWithColour(5, option);
        const Ran check = cli({"template", "check", lay.string()});
        EXPECT_EQ(check.status, 1) << option;
        EXPECT_TRUE(contains(check.out, "main row 5: 入力エラー 5行目の色の指定が番号ではありません。")) << check.out;
        writeFile(dir / "out.dxf", "old");
        const Ran run = cli({"generate", lay.string(), "-o", (dir / "out.dxf").string()});
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_TRUE(contains(run.err, "入力エラー: 5行目の色の指定が番号ではありません。")) << run.err;
        EXPECT_EQ(readFile(dir / "out.dxf"), "old") << option;
    }
    writeFile(dir / "t.lay.txt", "[main]\n06\t0\t10\t0\n56\t表\t10\t0\n0\n");
    const Ran build = cli({"template", "build", (dir / "t.lay.txt").string(), "-o", (dir / "t.lay").string()});
    EXPECT_EQ(build.status, 1);
    EXPECT_TRUE(contains(build.err, "t.lay.txt:3:4: colour '表' of row code '56' is no colour number")) << build.err;
    EXPECT_FALSE(fs::exists(dir / "t.lay"));
}

// The checks file beside a template that cannot be used stops every run with its reason,
// at once and in a few lines, and whatever was at the output path stays.
TEST_F(HostileInput, ChecksFilesThatCannotBeUsedStopTheRunAndSayWhy) {
    const fs::path lay = dir / "plate.lay", chk = dir / "plate.chk", out = dir / "out.dxf";
    fs::copy_file(kPlate, lay);
    std::string invalid;
    while (invalid.size() < (10u << 20)) invalid += "not a check line\n";
    struct Case {
        const char* why;
        std::function<void()> make;
        const char* says;
    };
    const Case cases[] = {
        {"a FIFO", [&] { ::mkfifo(chk.c_str(), 0600); }, "plate.chk:1:1: is not a regular file"},
        {"a link that leads nowhere", [&] { fs::create_symlink("gone.chk", chk); }, "plate.chk:1:1: cannot read the file"},
        {"a link in a circle", [&] { fs::create_symlink("plate.chk", chk); }, "plate.chk:1:1: cannot read the file"},
        {"10 MB of invalid lines", [&] { writeFile(chk, invalid); }, "at most 1048576"},
        {"a foreign mark", [&] { writeFile(chk, "#! lay fnv1a64 0123456789abcdef\n"); }, "built with another template"},
        {"an unknown name", [&] { writeFile(chk, "x9\t<\t10\tm\n"); }, "'x9' names a replacement row"},
    };
    for (const auto& c : cases) {
        // Each case starts with no checks file at all before make puts its own kind there.
        fs::remove(chk);
        c.make();
        writeFile(out, "old");
        const Ran r = cli({"generate", lay.string(), "-o", out.string()});
        EXPECT_NE(r.status, 0) << c.why;
        EXPECT_TRUE(contains(r.err, c.says)) << c.why << ": " << r.err;
        // Every failure message stays under 2000 bytes, even for the 10 MiB file.
        EXPECT_LT(r.err.size(), 2000u) << c.why;
        EXPECT_EQ(readFile(out), "old") << c.why;
        const Ran check = cli({"template", "check", lay.string()});
        EXPECT_EQ(check.status, 1) << c.why;
        EXPECT_TRUE(contains(check.err + check.out, c.says)) << c.why << ": " << check.err << check.out;
    }
    // CR-only line ends with a comment first keep their checks: a value that breaks one
    // stops the run.
    writeFile(chk, "# plate checks\r120\t<\t100\twidth below 100\r");
    const Ran cr = cli({"generate", lay.string(), "-o", out.string()});
    EXPECT_EQ(cr.status, 1) << cr.err;
    EXPECT_TRUE(contains(cr.err, "入力エラー: width below 100")) << cr.err;
}

TEST_F(HostileInput, TheBuildWritesTheTemplateAndItsChecksOrNeither) {
    // A template with one check, built once so a good .lay and .chk pair exists.
    writeFile(dir / "t.lay.txt", "[parameters]\n120\tW\n[main]\n56\t0\t120\t0\n0\n[checks]\n120\t>\t0\tm\n");
    const std::string src = (dir / "t.lay.txt").string(), lay = (dir / "t.lay").string();
    ASSERT_EQ(cli({"template", "build", src, "-o", lay}).status, 0);
    const std::string oldLay = readFile(lay), oldChk = readFile(dir / "t.chk");
    // The check is changed, so a new build would write both files again.
    writeFile(dir / "t.lay.txt", "[parameters]\n120\tW\n[main]\n56\t0\t120\t0\n0\n[checks]\n120\t<\t0\tnew\n");
    for (const char* readOnly : {"t.lay", "t.chk"}) {
        // Making either file read-only must leave both files as they were.
        fs::permissions(dir / readOnly, fs::perms::owner_read);
        const Ran r = cli({"template", "build", src, "-o", lay});
        EXPECT_EQ(r.status, 1) << readOnly;
        EXPECT_TRUE(contains(r.err, "ファイルが書き込み禁止になっています。")) << r.err;
        EXPECT_EQ(readFile(lay), oldLay) << readOnly;
        EXPECT_EQ(readFile(dir / "t.chk"), oldChk) << readOnly;
        fs::permissions(dir / readOnly, fs::perms::owner_all);
        // With permissions back, the old pair must still check as a matching pair.
        EXPECT_EQ(cli({"template", "check", lay}).status, 0) << readOnly;
    }
}

TEST_F(HostileInput, NegativeRadiiAndAbsurdArcAnglesAreDroppedAndNeverCounted) {
    // Radius -5.
    const std::string circle = "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n5\r\n 20\r\n5\r\n 40\r\n-5\r\n";
    auto arc = [](const char* r, const char* a1, const char* a2) {
        return std::string("  0\r\nARC\r\n  8\r\n0\r\n 10\r\n5\r\n 20\r\n5\r\n 40\r\n") + r + "\r\n 50\r\n" + a1 +
               "\r\n 51\r\n" + a2 + "\r\n";
    };
    // Besides the line, five of the six curves must be dropped: the circle and the arc with radius
    // -5, and the arcs with angles of ±1E12 or 3601; only -400 to 10 and 350 to 10 are kept.
    writeFile(dir / "odd.dxf", dxfOf(lineRecord(0, 0, 10, 0) + circle + arc("-5", "0", "90") +
                                    arc("5", "1E12", "-1E12") + arc("5", "3601", "10") + arc("5", "-400", "10") +
                                    arc("5", "350", "10")));
    const Ran r = cli({"layout", (dir / "odd.dxf").string(), "-o", (dir / "out.dxf").string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "円: 0 個 , 0 ミリ")) << r.out;
    EXPECT_TRUE(contains(r.out, "円弧: 2 個")) << r.out;  // -400 to 10 and 350 to 10 are arcs
    // No negative number may appear in the summary.
    EXPECT_FALSE(contains(r.out, "-")) << r.out;
    EXPECT_FALSE(contains(readFile(dir / "out.dxf"), "\r\n 40\r\n-")) << "no negative radius is written";
}

TEST_F(HostileInput, ExitOneAlwaysSaysWhy) {
    // A template whose main row has an empty quoted cell; it builds, but using it must fail.
    writeFile(dir / "empty_cell.lay.txt", "[parameters]\n5\tw\n[main]\n56\t0\t\"\"\t0\n");
    ASSERT_EQ(cli({"template", "build", (dir / "empty_cell.lay.txt").string(), "-o", (dir / "e.lay").string()}).status,
              0);
    const struct {
        std::vector<std::string> args;
    } cases[] = {
        {{"calc", ""}},
        {{"calc", "(2"}},
        {{"generate", (dir / "e.lay").string(), "-o", (dir / "e.dxf").string()}},
        {{"generate", (dir / "e.lay").string(), "-o", (dir / "e.svg").string(), "--format", "svg"}},
        {{"template", "check", (dir / "e.lay").string()}},
    };
    for (const auto& c : cases) {
        const Ran r = cli(c.args);
        EXPECT_EQ(r.status, 1) << c.args[1];
        // Every exit with status 1 must print something, on either stream.
        EXPECT_FALSE(r.err.empty() && r.out.empty()) << c.args[1];
    }
    EXPECT_TRUE(contains(cli({"generate", (dir / "e.lay").string(), "-o", (dir / "e.dxf").string()}).err,
                         "pendrake-cli generate: the run stopped"));
    EXPECT_FALSE(fs::exists(dir / "e.dxf"));
}

TEST_F(HostileInput, EveryCommandParsesItsArgumentsByTheSameRules) {
    const std::string drawing = (dir / "plate.dxf").string();
    // The layout cases need a drawing, made from the example first.
    ASSERT_EQ(cli({"generate", kPlate.string(), "-o", drawing}).status, 0);
    const std::string a = (dir / "a").string(), b = (dir / "b").string();
    const std::string lay = kPlate.string();
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"generate", lay, "-o", a, "-o", b}, 2, "-o given twice"},
        {{"generate", lay, "-o", a, "--output", b}, 2, "--output given twice"},
        {{"layout", drawing, "-o", a, "-o", b}, 2, "-o given twice"},
        {{"template", "dump", lay, "-o", a, "-o", b}, 2, "-o given twice"},
        {{"template", "build", "x.lay.txt", "-o", a, "--output", b}, 2, "--output given twice"},
        {{"generate", lay, "-o", a, "--format", "svg", "--format", "dxf"}, 2, "--format given twice"},
        {{"layout", drawing, "-o", a, "--format", "svg", "--format", "dxf"}, 2, "--format given twice"},
        {{"generate", lay, "-o", a, "--set", "1==5"}, 2, "bad --set"},
        {{"generate", lay, "-o", a, "--set", "01=5"}, 2, "bad --set"},
        {{"generate", lay, "-o", a, "--set", "00=5"}, 2, "bad --set"},
        {{"generate", lay, "-o", a, "--set", "1=5", "--set", "2=6"}, 0, ""},
        {{"generate", lay, "-o", a, "--bogus"}, 2, "unknown option '--bogus'"},
        {{"layout", drawing, "-o", a, "--bogus"}, 2, "unknown option '--bogus'"},
        {{"template", "check", lay, "--bogus"}, 2, "unknown option '--bogus'"},
        {{"template", "check", lay, "-o", a}, 2, "unknown option '-o'"},
        {{"calc", "--bogus"}, 2, "unknown option '--bogus'"},
        {{"generate", lay, lay, "-o", a}, 2, "more than 1 template"},
        {{"layout", drawing, drawing, "-o", a}, 2, "more than 1 input file"},
        {{"template", "dump", lay, lay}, 2, "more than 1 input file"},
        {{"calc", "1", "2"}, 2, "more than 1 expression"},
        {{"generate", lay, "-o"}, 2, "-o needs a file name"},
        {{"layout", drawing, "-o"}, 2, "-o needs a file name"},
        {{"template", "dump", lay, "-o"}, 2, "-o needs a file name"},
        {{"calc", "--", "-5"}, 0, ""},
        {{"generate", "-o", a, "--", lay}, 0, ""},
    };
    for (const auto& c : cases) {
        const Ran r = cli(c.args);
        std::string what;
        for (const auto& s : c.args) what += s + " ";
        EXPECT_EQ(r.status, c.status) << what << r.err;
        EXPECT_TRUE(contains(r.err, c.says)) << what << r.err;
        // The cases that pass write a, so it is removed before the next case.
        fs::remove(a);
        fs::remove(b);
    }
}

TEST_F(HostileInput, LayoutWorkIsBoundedWithAClearMessage) {
    std::string lines;
    // Each line is vertical at x = i, 100000 lines in all.
    for (int i = 0; i < 100000; ++i) lines += lineRecord(i, 0, i, 1);
    writeFile(dir / "many.dxf", dxfOf(lines));
    std::vector<std::string> args = {"layout", (dir / "many.dxf").string(), "-o", (dir / "out.dxf").string()};
    // 60 rotations are over the pass bound; the 40 kept by resize are not.
    for (int i = 0; i < 60; ++i) args.push_back("--rotate");
    const Ran r = cli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.err, "the operations take 60 passes over 100001 elements")) << r.err;
    EXPECT_FALSE(fs::exists(dir / "out.dxf"));
    args.resize(4 + 40);
    EXPECT_EQ(cli(args).status, 0);

    // Removing groups by number touches only their own elements while the layout stays where
    // it is (the last groups go first here); a staircase that moves it at every removal
    // meets the bound instead.
    std::string groups;
    // Each line has a POINT before it, so every line is a group of its own.
    for (int i = 0; i < 100000; ++i) groups += "  0\r\nPOINT\r\n" + lineRecord(i, 0, i, 1);
    writeFile(dir / "groups.dxf", dxfOf(groups));
    std::vector<std::string> lastFirst = {"layout", (dir / "groups.dxf").string(), "-o", (dir / "out.dxf").string()};
    std::vector<std::string> firstFirst = lastFirst;
    for (int k = 0; k < 10000; ++k) {
        // For k = 0 the top group is 1100 + 100 × 99999 = 10001000, and the bottom group is 1100.
        lastFirst.insert(lastFirst.end(), {"--remove-group", std::to_string(1100 + 100 * (99999 - k))});
        firstFirst.insert(firstFirst.end(), {"--remove-group", std::to_string(1100 + 100 * k)});
    }
    const Ran fast = cli(lastFirst);
    EXPECT_EQ(fast.status, 0) << fast.err;
    // 100000 lines, less the 10000 removed, gives the 90000 expected.
    EXPECT_TRUE(contains(fast.out, "総要素: 90000 個")) << fast.out;
    fs::remove(dir / "out.dxf");
    const Ran staircase = cli(firstFirst);
    EXPECT_EQ(staircase.status, 2);
    EXPECT_TRUE(contains(staircase.err, "passes over 100001 elements")) << staircase.err;
    EXPECT_FALSE(fs::exists(dir / "out.dxf"));
}

}  // namespace
