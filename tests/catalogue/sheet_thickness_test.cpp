// The flat plates' sheet thickness box (板厚T, default 2): it changes what a pattern accepts,
// never what it draws, and a web thinner than the sheet is refused with the box named.
#include <gtest/gtest.h>

#include <optional>

#include "catalogue/catalogue_support.h"
#include "pipeline/template_text.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

// The label is type/group/file name, used in SCOPED_TRACE.
std::string label(const PatternSource& p) { return p.type + "/" + p.group + "/" + p.path.filename().string(); }

// The box number (from 1) of a flat pattern's thickness box: caption 板厚T, default 2.
std::optional<int> flatThicknessBox(const TemplateTables& tables) {
    // Scans the kParameterRows rows of varTable, where cell 0 holds the default and cell 1 the
    // caption. It returns r + 1, the number that --set uses, so row index 5 gives box 6 as in
    // "6=14.5".
    for (int r = 0; r < kParameterRows; ++r) {
        const auto& row = tables.varTable[static_cast<std::size_t>(r)];
        if (row[1] == "板厚T" && row[0] != "0" && std::stod(row[0]) == 2.0) return r + 1;
    }
    return std::nullopt;
}

// Every build goes to the same p.lay in the scratch folder, overwriting the last one. A failed
// build is recorded, but the path is still returned, so the generate that follows fails too.
fs::path built(ScratchDir& dir, const fs::path& source) {
    const fs::path lay = dir.path() / "p.lay";
    const auto run = runCli({"template", "build", source.string(), "-o", lay.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return lay;
}

// Always asks for --format dxf. The output is removed first, so a refused run cannot leave an
// earlier drawing behind to be compared.
testing::CliResult generate(const fs::path& lay, const fs::path& out, const std::vector<std::string>& sets) {
    std::vector<std::string> args{"generate", lay.string(), "-o", out.string(), "--format", "dxf"};
    for (const auto& s : sets) args.push_back("--set"), args.push_back(s);
    fs::remove(out);
    return runCli(args);
}

TEST(SheetThickness, EveryFlatThicknessBoxChangesWhatIsAcceptedNotWhatIsDrawn) {
    ScratchDir dir("sheet-thickness-same");
    int boxes = 0;
    for (const auto& p : bundledPatterns()) {
        SCOPED_TRACE(label(p));
        const auto parsed = parseTemplateText(readFile(p.path), p.path.string());
        ASSERT_TRUE(parsed.ok());
        const auto box = flatThicknessBox(parsed.tables);
        if (!box) continue;
        ++boxes;
        const fs::path lay = built(dir, p.path);
        const fs::path atDefaults = dir.path() / "default.dxf", other = dir.path() / "other.dxf";
        // The drawing at the default values is the reference that every accepted thickness must
        // reproduce byte for byte.
        ASSERT_EQ(generate(lay, atDefaults, {}).status, 0);
        const std::string drawn = readFile(atDefaults);
        // "2" as typed, a thinner and a thicker sheet that the default sizes still allow.
        for (const char* t : {"2", "1", "0.5", "2.5"}) {
            SCOPED_TRACE(t);
            const auto run = generate(lay, other, {std::to_string(*box) + "=" + t});
            ASSERT_EQ(run.status, 0) << run.err;
            // Byte equality with the default drawing shows that the thickness changes nothing that
            // is drawn.
            EXPECT_EQ(readFile(other), drawn);
        }
        // Zero and negative thicknesses are refused. The message names the box twice as "<box>
        // 板厚T", so box 6 gives "6 板厚T: 6 板厚T …".
        for (const char* t : {"0", "-1"}) {
            SCOPED_TRACE(t);
            const std::string name = std::to_string(*box) + " 板厚T";
            const auto run = generate(lay, other, {std::to_string(*box) + "=" + t});
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err, "入力エラー: " + name + ": " + name + " は 0 より大きくしてください。\n");
        }
    }
    // At least 33 bundled patterns must carry a flat thickness box. This keeps the loop from
    // passing when it finds few or none.
    EXPECT_GE(boxes, 33);
}

// A web the default sheet accepts: accepted up to a sheet as thick as the web, refused by a
// thicker one with the message that names the thickness box.
struct ThickerSheet {
    // The source path relative to sourceTemp().
    const char* pattern;
    std::vector<std::string> sizes;  // the sizes that leave the web
    const char* asThickAsTheWeb;     // 板厚T still accepted
    const char* thicker;             // 板厚T refused
    // The expected text after the "入力エラー: " prefix.
    const char* message;
};

TEST(SheetThickness, AThickerSheetRefusesAWebTheDefaultAccepts) {
    // Each case gives two thicknesses on either side of the web's limit; for example, "6=14.5"
    // passes and "6=15" is refused. The two 正多角形板/dat_04 cases use different sizes to reach two
    // different checks.
    const ThickerSheet cases[] = {
        {"プレート/穴あきプレート/dat_01.lay.txt", {}, "6=14.5", "6=15",
         "3 横中心距離P: 穴と板の左右の間を 6 板厚T 以上あけてください。"},
        {"プレート/長穴プレート/dat_02.lay.txt", {"5=14"}, "6=4", "6=4.5",
         "5 長穴中心距G: 長穴どうしの間を 6 板厚T 以上あけてください。"},
        {"フランジ・リング/丸フランジ/dat_01.lay.txt", {}, "7=8", "7=8.1",
         "3 PCD直径D: 穴と外側の円の間を 7 板厚T 以上あけてください。"},
        {"フランジ・リング/リング/dat_01.lay.txt", {"2=70"}, "3=5", "3=6",
         "2 内径ID: 外径と内径の間は 3 板厚T 以上にしてください(OD-ID>=2T)。"},
        {"ブラケット/L形金具/dat_01.lay.txt", {}, "5=10.5", "5=11",
         "3 脚幅T: 穴と脚の縁の間を 5 板厚T 以上あけてください。"},
        {"穴配置・開口/鍵穴/dat_01.lay.txt", {"6=13"}, "7=5.5", "7=6",
         "6 頭部中心高E: 頭部穴と下辺の間を 7 板厚T 以上あけてください(E-D/2>=T)。"},
        {"穴配置・開口/パネル開口/dat_03.lay.txt", {"5=12"}, "8=5.4", "8=5.5",
         "5 穴横ピッチP: 横に隣り合う取付穴の間を 8 板厚T 以上あけてください(d+T<=P)。"},
        {"穴配置・開口/穴グリッド/dat_01.lay.txt", {}, "8=11.5", "8=12",
         "4 縦ピッチQ: 穴と板の上下の縁の間を 8 板厚T 以上あけてください((行数-1)×Q+d+2T<=H)。"},
        {"穴配置・開口/穴グリッド/dat_02.lay.txt", {"3=20"}, "8=7", "8=7.5",
         "5 穴径d: 横に隣り合う穴の間を 8 板厚T 以上あけてください(d+T<=P)。"},
        {"穴配置・開口/穴グリッド/dat_03.lay.txt", {"4=15"}, "8=6", "8=6.5",
         "5 穴径d: 縦に隣り合う穴の間を 8 板厚T 以上あけてください(d+T<=Q)。"},
        {"穴配置・開口/穴グリッド/dat_04.lay.txt", {"3=30", "4=20"}, "8=14", "8=14.5",
         "5 穴径d: 斜めに隣り合う穴の間を 8 板厚T 以上あけてください。"},
        {"プレート/穴あきプレート/dat_02.lay.txt", {}, "7=12", "7=12.5",
         "2 PCD直径D: 穴と中央の穴の間を 7 板厚T 以上あけてください。"},
        {"多角形・リブ/正多角形板/dat_04.lay.txt", {"2=40"}, "6=12.5", "6=13",
         "3 PCD直径D: 取付穴と外形の間を 6 板厚T 以上あけてください(D/2+d/2<=S/2-T)。"},
        {"多角形・リブ/正多角形板/dat_04.lay.txt", {"1=180", "2=20", "3=100", "5=8"}, "6=23.2", "6=23.3",
         "3 PCD直径D: 取付穴どうしの間を 6 板厚T 以上あけてください。3 PCD直径D を大きくするか 5 穴数n を減らしてください。"},
    };
    // One scratch folder holds p.lay and p.dxf, which are reused by every case.
    ScratchDir dir("sheet-thickness-web");
    const fs::path out = dir.path() / "p.dxf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        // The template is built from the source under sourceTemp(), named by the case rather than
        // taken from bundledPatterns().
        const fs::path lay = built(dir, sourceTemp() / fs::u8path(c.pattern));
        auto run = generate(lay, out, c.sizes);
        // With the default thickness of 2, the sizes alone must still be accepted.
        EXPECT_EQ(run.status, 0) << "the default sheet: " << run.err;
        // The thickness is appended to the sizes and later replaced in place at back(), so both
        // runs share the same sizes.
        auto sets = c.sizes;
        sets.push_back(c.asThickAsTheWeb);
        run = generate(lay, out, sets);
        EXPECT_EQ(run.status, 0) << c.asThickAsTheWeb << ": " << run.err;
        sets.back() = c.thicker;
        run = generate(lay, out, sets);
        EXPECT_EQ(run.status, 1) << c.thicker;
        EXPECT_EQ(run.err, std::string("入力エラー: ") + c.message + "\n");
        // generate removed the old file before this run, so its absence shows the refused run
        // wrote nothing.
        EXPECT_FALSE(fs::exists(out));
    }
}

}  // namespace
}  // namespace pendrake::catalogue
