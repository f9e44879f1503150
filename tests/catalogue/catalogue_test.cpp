// The bundled catalogue: every pattern builds, draws closed outlines of the promised size at
// its defaults and at a second set of values, and the catalogue uses every kind of row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "catalogue/catalogue_support.h"
#include "pipeline/row_code.h"
#include "pipeline/template_check.h"
#include "pipeline/template_text.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

// The DXF form keeps six decimals, and four for values whose text runs past ten characters.
constexpr double kEndTolerance = 1e-6;
// A pattern may ask for more with "#! tolerance": an arc whose angle in degrees is no round
// number is written with four decimals of it, so its ends move by up to R × 1e-6, and a hole
// centre whose text is long keeps four decimals. Never more than this.
constexpr double kLargestEndTolerance = 1e-4;
constexpr double kSizeTolerance = 1e-4;

std::string label(const PatternSource& p) { return p.type + "/" + p.group + "/" + p.path.filename().string(); }

TemplateTables tablesOf(const PatternSource& p) {
    auto parsed = parseTemplateText(readFile(p.path), p.path.string());
    EXPECT_TRUE(parsed.ok()) << label(p) << ": " << (parsed.ok() ? "" : formatTextError(parsed.errors[0]));
    return parsed.tables;
}

TEST(Catalogue, HasTypesGroupsAndPatternsNumberedFromOne) {
    const auto patterns = bundledPatterns();
    std::set<std::string> types, groups;
    std::map<std::string, std::vector<std::string>> files;
    for (const auto& p : patterns) {
        types.insert(p.type);
        groups.insert(p.type + "/" + p.group);
        files[p.type + "/" + p.group].push_back(p.path.filename().string());
        EXPECT_FALSE(p.name.empty()) << label(p) << " has no #! name";
        EXPECT_GT(p.width, 0) << label(p) << " has no #! size";
        EXPECT_FALSE(p.second.empty()) << label(p) << " has no #! second";
        EXPECT_GT(p.secondWidth, 0) << label(p) << " has no #! second-size";
    }
    EXPECT_GE(types.size(), 8u);
    EXPECT_GE(groups.size(), 24u);
    EXPECT_GE(patterns.size(), 66u);
    // The catalogue opens the pattern numbered by its place in the list, so the numbers of
    // a group run from 01 without a gap.
    for (const auto& [group, names] : files) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            char expected[48];
            std::snprintf(expected, sizeof expected, "dat_%02zu.lay.txt", i + 1);
            EXPECT_EQ(names[i], expected) << group;
        }
    }
}

TEST(Catalogue, EveryPatternPassesTheAuthorsCheck) {
    for (const auto& p : bundledPatterns()) {
        for (const auto& problem : checkTemplate(tablesOf(p)))
            ADD_FAILURE() << label(p) << ": " << problem.where << ": " << problem.text;
    }
}

// Builds, generates and measures one pattern at one set of values.
void expectDrawing(const PatternSource& p, const fs::path& lay, const fs::path& dxf, const std::vector<std::string>& sets,
                   double width, double height) {
    std::vector<std::string> args{"generate", lay.string(), "-o", dxf.string(), "--format", "dxf"};
    for (const auto& s : sets) args.push_back("--set"), args.push_back(s);
    const auto run = runCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "a run of a bundled pattern shows no message";
    const auto entities = readEntities(readFile(dxf));
    ASSERT_FALSE(entities.empty());
    const auto x = extentsOf(entities);
    EXPECT_NEAR(x.width(), width, kSizeTolerance);
    EXPECT_NEAR(x.height(), height, kSizeTolerance);
    if (p.closed) {
        EXPECT_LE(p.tolerance, kLargestEndTolerance);
        const double tolerance = std::max(kEndTolerance, std::min(p.tolerance, kLargestEndTolerance));
        for (const auto& end : looseEnds(entities, tolerance)) ADD_FAILURE() << "loose end at " << end;
    }
}

TEST(Catalogue, EveryPatternDrawsClosedOutlinesOfItsSizeAtDefaultsAndAtSecondValues) {
    ScratchDir dir("catalogue-draw");
    int n = 0;
    for (const auto& p : bundledPatterns()) {
        SCOPED_TRACE(label(p));
        const fs::path lay = dir.path() / ("p" + std::to_string(++n) + ".lay");
        const auto built = runCli({"template", "build", p.path.string(), "-o", lay.string()});
        ASSERT_EQ(built.status, 0) << built.err;
        {
            SCOPED_TRACE("defaults");
            expectDrawing(p, lay, dir.path() / "default.dxf", {}, p.width, p.height);
        }
        {
            SCOPED_TRACE("second values");
            expectDrawing(p, lay, dir.path() / "second.dxf", p.second, p.secondWidth, p.secondHeight);
        }
    }
}

TEST(Catalogue, DumpOfEveryBuiltPatternBuildsToTheSameBytes) {
    ScratchDir dir("catalogue-roundtrip");
    for (const auto& p : bundledPatterns()) {
        SCOPED_TRACE(label(p));
        const fs::path lay = dir.path() / "a.lay", text = dir.path() / "a.lay.txt", again = dir.path() / "b.lay";
        ASSERT_EQ(runCli({"template", "build", p.path.string(), "-o", lay.string()}).status, 0);
        const auto dumped = runCli({"template", "dump", lay.string(), "-o", text.string()});
        ASSERT_EQ(dumped.status, 0) << dumped.err;
        ASSERT_EQ(runCli({"template", "build", text.string(), "-o", again.string()}).status, 0);
        EXPECT_EQ(readFile(lay), readFile(again));
        EXPECT_EQ(readFile(lay).size(), 401u * 285u);
    }
}

// What the catalogue as a whole must show of the row language.
TEST(Catalogue, UsesEveryRowKindCopyCodeNestingBlockArcPointAndFunction) {
    std::set<std::string> kinds, functions;
    std::set<char> copyCodes;
    bool nested = false, blocks = false, points = false, arcInReplay = false;
    for (const auto& p : bundledPatterns()) {
        const auto t = tablesOf(p);
        std::vector<std::pair<int, int>> ranges;  // copy ranges, rows from 1
        for (int i = 0; i < 300; ++i) {
            const auto& row = t.mainTable[i];
            if (row[rowCode] == "0") break;
            kinds.insert(std::string(rowKind(row[rowCode])));
            if (row[rowCode] == "l0" || row[rowCode] == "l5") blocks = true;
            if (rowKind(row[rowCode]) == "p") {
                copyCodes.insert(row[rowCode][1]);
                if (row[rowOption] == "00") points = true;
                ranges.emplace_back(std::stoi(row[exprX]), std::stoi(row[exprY]));
            }
        }
        for (const auto& [first, last] : ranges) {
            for (int r = first; r <= last; ++r) {
                const auto kind = rowKind(t.mainTable[r - 1][rowCode]);
                const char code = t.mainTable[r - 1][rowCode].size() > 1 ? t.mainTable[r - 1][rowCode][1] : ' ';
                if (kind == "p" && code >= '1' && code <= '8') nested = true;
                if (kind == "a") arcInReplay = true;
            }
        }
        for (const auto& row : t.tikanTable)
            for (const char* f : {"sin", "cos", "tan", "atn", "sqr"})
                if (row[exprText].find(f) != std::string::npos) functions.insert(f);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"0", "5", "a", "c", "l", "p"}));
    EXPECT_EQ(copyCodes, (std::set<char>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}));
    EXPECT_TRUE(nested) << "a copy row inside a copied range";
    EXPECT_TRUE(blocks) << "l0 ... l5 blocks";
    EXPECT_TRUE(points) << "copy rows that write POINT separators";
    EXPECT_TRUE(arcInReplay) << "arc rows drawn by a copy row";
    EXPECT_EQ(functions, (std::set<std::string>{"sin", "cos", "tan", "atn", "sqr"}));
}

// The catalogue that the build puts beside the programs matches its sources.
TEST(Catalogue, BuiltCatalogueBesideTheProgramsMatchesTheSources) {
    const fs::path built = fs::path(PENDRAKE_CLI).parent_path() / "temp";
    if (!fs::exists(built)) GTEST_SKIP() << "no catalogue built at " << built;
    ScratchDir dir("catalogue-built");
    std::set<fs::path> groups;
    for (const auto& p : bundledPatterns()) {
        SCOPED_TRACE(label(p));
        const std::string stem = p.path.filename().string().substr(0, 6);  // dat_NN
        const fs::path target = built / p.type / p.group;
        groups.insert(target);
        const fs::path lay = dir.path() / "x.lay", dxf = dir.path() / "x.dxf";
        ASSERT_EQ(runCli({"template", "build", p.path.string(), "-o", lay.string()}).status, 0);
        ASSERT_EQ(runCli({"generate", lay.string(), "-o", dxf.string(), "--format", "dxf"}).status, 0);
        EXPECT_EQ(readFile(target / (stem + ".lay")), readFile(lay));
        EXPECT_EQ(readFile(target / (stem + ".dxf")), readFile(dxf));
        EXPECT_EQ(readFile(target / (stem + ".chk")), readFile(dir.path() / "x.chk"));
    }
    for (const auto& g : groups) {
        EXPECT_TRUE(fs::exists(g / "fldimage.dxf")) << g;
        EXPECT_EQ(readFile(g / "fldimage.dxf"), readFile(g / "dat_01.dxf")) << g;
    }
}

}  // namespace
}  // namespace pendrake::catalogue
