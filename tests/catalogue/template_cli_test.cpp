// pendrake-cli template build, dump and check as an author uses them, and the drawing measures of the tests.
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/catalogue_support.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

// Written in binary mode so the bytes land exactly as given, with no newline translation, and the
// column numbers below stay exact.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

TEST(TemplateCli, BuildErrorsNameTheirPlaceAndWriteNothing) {
    ScratchDir dir("cli-build");
    const fs::path src = dir.path() / "bad.lay.txt", lay = dir.path() / "dat_01.lay";
    writeText(src, "[parameters]\n120\t長い名前のパラメータ\n[main]\nq6\t0\t1\t0\n56\t0\t100 +2\t0\n");

    // All three are reported by one run, so build does not stop at its first problem.
    auto r = runCli({"template", "build", src.string(), "-o", lay.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(src.string() + ":2:5: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(src.string() + ":4:1: unknown row kind 'q6'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(src.string() + ":5:9: a blank"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(lay)) << "nothing is written when the source has a problem";

    // An existing file is left as it was.
    writeText(lay, "old");
    r = runCli({"template", "build", src.string(), "-o", lay.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(readFile(lay), "old");
    // Only the source and the untouched old file remain, so the failed build leaves no temporary
    // file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2) << "no leftovers";
}

TEST(TemplateCli, UnusableArgumentsAndHelp) {
    ScratchDir dir("cli-args");
    const struct {
        const char* why;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"no subcommand", {"template"}, 2},
        {"unknown subcommand", {"template", "make"}, 2},
        {"build without -o", {"template", "build", "x.lay.txt"}, 2},
        {"-o without a name", {"template", "build", "x.lay.txt", "-o"}, 2},
        {"unknown option", {"template", "dump", "x.lay", "--fast"}, 2},
        {"source that cannot be read", {"template", "build", (dir.path() / "none.lay.txt").string(), "-o", "x.lay"}, 2},
        {"template file that cannot be read", {"template", "check", (dir.path() / "none.lay").string()}, 2},
        {"help", {"template", "--help"}, 0},
        {"help of a subcommand", {"template", "build", "--help"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (c.status == 0) {
            // Even a subcommand's help must mention "template build".
            EXPECT_NE(r.out.find("template build"), std::string::npos);
        }
    }
    // "x.lay" is relative to the working directory. None of the refused runs may create it there.
    EXPECT_FALSE(fs::exists("x.lay"));
}

TEST(TemplateCli, CheckListsEveryProblemWithItsRowAndExitsOne) {
    ScratchDir dir("cli-check");
    const fs::path src = dir.path() / "t.lay.txt", lay = dir.path() / "t.lay";
    // Build accepts this source although check finds three problems in its first three main rows;
    // row 3 divides 120 by 0.
    writeText(src, "[parameters]\n120\tW\n[main]\n56\t0\t120\t5\n58\t0\t3\t80\n56\t0\t120/0\n54\t0\t120\n0\n");
    ASSERT_EQ(runCli({"template", "build", src.string(), "-o", lay.string()}).status, 0);
    // check takes both the built .lay and the text source, and must give the same report for each.
    for (const auto& input : {lay, src}) {
        SCOPED_TRACE(input.string());
        const auto r = runCli({"template", "check", input.string()});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find("main row 3: 計算できません。 0で割っているものがあります・・メインの表の 3行目"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("main row 1: 入力エラー 1行目に入力ミスがあります。"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("main row 2: 入力エラー 2行目に入力ミスがあります。"), std::string::npos) << r.out;
        // The report ends with a count of the problems it listed.
        EXPECT_NE(r.out.find("3 problem(s)"), std::string::npos) << r.out;
    }
    // A source with a single valid row, for which check exits 0 and prints "no problems".
    writeText(src, "[parameters]\n120\tW\n[main]\n56\t0\t120\n0\n");
    ASSERT_EQ(runCli({"template", "build", src.string(), "-o", lay.string()}).status, 0);
    const auto ok = runCli({"template", "check", lay.string()});
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_NE(ok.out.find("no problems"), std::string::npos);
}

TEST(TemplateCli, DumpPrintsTheTextFormThatBuildsTheSameFile) {
    ScratchDir dir("cli-dump");
    const fs::path src = dir.path() / "t.lay.txt", lay = dir.path() / "t.lay", again = dir.path() / "u.lay";
    writeText(src, "[parameters]\n100\t底辺W\n[main]\n56\t0\t100\t0\t# bottom\n0\n");
    ASSERT_EQ(runCli({"template", "build", src.string(), "-o", lay.string()}).status, 0);
    const auto dumped = runCli({"template", "dump", lay.string()});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    EXPECT_NE(dumped.out.find("100\t底辺W\n"), std::string::npos) << dumped.out;
    // The row's own comment "# bottom" is not in the dump; "# 1" is printed in its place. The
    // rebuilt file is still byte-equal, so the comment is not stored in the .lay.
    EXPECT_NE(dumped.out.find("56\t0\t100\t0\t# 1\n"), std::string::npos) << dumped.out;
    writeText(src, dumped.out);
    ASSERT_EQ(runCli({"template", "build", src.string(), "-o", again.string()}).status, 0);
    EXPECT_EQ(readFile(again), readFile(lay));
}

TEST(TemplateCli, ChecksAreBuiltBesideTheTemplateDumpedCheckedAndKeptByGenerate) {
    ScratchDir dir("cli-checks");
    const fs::path src = dir.path() / "t.lay.txt", lay = dir.path() / "t.lay", chk = dir.path() / "t.chk";
    const fs::path out = dir.path() / "o.dxf";
    // The plate's boxes are 1 W = 120, 2 H = 80 and 3 R = 10.
    const std::string plate = "[parameters]\n120\t全幅W\n80\t高さH\n10\t角R\n[main]\n06\t0\t10\t0\n"
                              "a6\t10\t120-10\t0\na8\t10\t0\t80\na4\t10\t120\t0\na2\t10\t0\t80\n56\t0\t10\t0\n0\n";
    // Each check is expression, operator, expression and message, separated by tabs. At the
    // defaults the first gives 10 × 2 = 20 <= 80 and holds.
    const std::string checks = "10*2\t<=\t80\t3 角R は 2 高さH の半分以下にしてください。\n"
                               "10\t>\t0\t3 角R は 0 より大きくしてください。\n";
    writeText(src, plate + "[checks]\n" + checks);
    ASSERT_EQ(runCli({"template", "build", src.string(), "-o", lay.string()}).status, 0);
    // Build writes the checks to t.chk, beside t.lay with the same stem.
    EXPECT_NE(readFile(chk).find(checks), std::string::npos) << readFile(chk);

    const auto dumped = runCli({"template", "dump", lay.string()});
    ASSERT_EQ(dumped.status, 0) << dumped.err;
    // Dump writes a header comment line under [checks] before the check rows.
    EXPECT_NE(dumped.out.find("[checks]\n# expression\toperator\texpression\tmessage\n" + checks), std::string::npos)
        << dumped.out;
    const auto ok = runCli({"template", "check", lay.string()});
    EXPECT_EQ(ok.status, 0) << ok.out;
    EXPECT_NE(ok.out.find("2 check(s) hold at the default values"), std::string::npos) << ok.out;

    struct Case { std::vector<std::string> sets; int status; std::string err; const char* why; };
    // The cases show that 10 follows box 3 and 80 follows box 2. 3=40 gives 80 <= 80 and passes,
    // 3=41 gives 82 > 80 and fails. With 2=100 and 3=-1, −2 <= 100 holds but −1 > 0 fails.
    const Case cases[] = {
        {{}, 0, "", "the defaults"},
        {{"3=40"}, 0, "", "a radius of half the height"},
        {{"3=41"}, 1, "入力エラー: 3 角R は 2 高さH の半分以下にしてください。\n", "the first check"},
        {{"2=100", "3=-1"}, 1, "入力エラー: 3 角R は 0 より大きくしてください。\n", "the second check"},
        {{"3=abc"}, 1, "入力エラー: 3 角R: 数値を入力してください。\n", "the box check comes first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove(out);
        std::vector<std::string> args{"generate", lay.string(), "-o", out.string()};
        for (const auto& s : c.sets) args.push_back("--set"), args.push_back(s);
        const auto r = runCli(args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        // The drawing exists exactly when the run succeeded.
        EXPECT_EQ(fs::exists(out), c.status == 0);
    }

    // A check that the defaults break is the author's problem.
    writeText(src, plate + "[checks]\n10\t>\t80\t3 角R が小さすぎます。\n");
    const auto failing = runCli({"template", "check", src.string()});
    EXPECT_EQ(failing.status, 1);
    EXPECT_NE(failing.out.find("check 1: fails at the default values: 3 角R が小さすぎます。"), std::string::npos)
        << failing.out;

    // A checks file that cannot be used stops generate as a file error.
    writeText(chk, "10\t<=\n");
    const auto broken = runCli({"generate", lay.string(), "-o", out.string()});
    EXPECT_EQ(broken.status, 2);
    EXPECT_NE(broken.err.find(chk.string() + ":1:6: a check has four cells"), std::string::npos) << broken.err;

    // Built again without checks, the template has none left.
    writeText(src, plate);
    ASSERT_EQ(runCli({"template", "build", src.string(), "-o", lay.string()}).status, 0);
    // Once rebuilt without checks, generate accepts 3=41, which the first check refused before.
    EXPECT_EQ(runCli({"generate", lay.string(), "-o", out.string(), "--set", "3=41"}).status, 0);
    EXPECT_EQ(runCli({"template", "dump", lay.string()}).out.find("[checks]"), std::string::npos);
}

// The measures the catalogue test relies on, on drawings whose answer is known.
TEST(DrawingMeasures, LooseEndsAndExtentsOfKnownDrawings) {
    // Wraps the records in a bare ENTITIES section. Each record string ends with "  0\n", which
    // opens the next record or ENDSEC.
    auto dxf = [](const std::string& records) { return "  0\nSECTION\n  2\nENTITIES\n  0\n" + records + "ENDSEC\n  0\nEOF\n"; };
    auto line = [](double x1, double y1, double x2, double y2) {
        return "LINE\n  8\n1\n 10\n" + std::to_string(x1) + "\n 20\n" + std::to_string(y1) + "\n 11\n" +
               std::to_string(x2) + "\n 21\n" + std::to_string(y2) + "\n  0\n";
    };
    // A corner rounded by a quarter arc: closed with the two lines and the closing edges.
    const std::string arc = "ARC\n 10\n8.000000\n 20\n2.000000\n 40\n2.000000\n 50\n-90.000000\n 51\n0.000000\n  0\n";
    const auto closed = readEntities(dxf(line(0, 0, 8, 0) + arc + line(10, 2, 10, 10) + line(10, 10, 0, 0)));
    EXPECT_TRUE(looseEnds(closed, 1e-6).empty());
    const auto x = extentsOf(closed);
    EXPECT_DOUBLE_EQ(x.width(), 10);
    EXPECT_DOUBLE_EQ(x.height(), 10);

    // The last line starts at y = 2.00001, which is 1e-5 from the arc's end and above the 1e-6
    // tolerance. That makes two loose ends, plus the free ends at (0, 0) and (10, 10).
    const auto open = readEntities(dxf(line(0, 0, 8, 0) + arc + line(10, 2.00001, 10, 10)));
    EXPECT_EQ(looseEnds(open, 1e-6).size(), 4u) << "a gap of 1e-5 and the two free ends";

    // An arc across the 90-degree point reaches the top of its circle.
    const auto top = readEntities(dxf("ARC\n 10\n0\n 20\n0\n 40\n5\n 50\n45\n 51\n135\n  0\n"));
    EXPECT_NEAR(extentsOf(top).maxY, 5, 1e-12);
}

}  // namespace
}  // namespace pendrake::catalogue
