// Hole counts as boxes: the grids, the staggered plate and the holes on a pitch circle draw as
// many holes as the boxes ask, where they belong, and refuse a count that is no whole number
// of at least one with a message naming the box.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "catalogue/catalogue_support.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

// Used only to turn atan2's radians into degrees.
constexpr double kPi = 3.14159265358979;

using Centres = std::set<std::pair<long, long>>;  // hundredths of a millimetre

// Outcome of one generate run. entities stays empty unless the DXF file exists afterwards, which
// is what written records.
struct Generated {
    int status = 0;
    std::string err;
    std::vector<Entity> entities;
    bool written = false;
};

// The template is rebuilt for every call. The build uses EXPECT rather than ASSERT so a failed
// build is reported while the case still runs to its own checks.
Generated generate(ScratchDir& dir, const char* pattern, const std::vector<std::string>& sets) {
    const fs::path lay = dir.path() / "p.lay", dxf = dir.path() / "p.dxf";
    EXPECT_EQ(runCli({"template", "build", (sourceTemp() / fs::u8path(pattern)).string(), "-o", lay.string()}).status, 0);
    // The old DXF is removed first so that written reflects only this run. Without this, a refused
    // run would find the previous case's file and look as if it had written one.
    fs::remove(dxf);
    std::vector<std::string> args{"generate", lay.string(), "-o", dxf.string(), "--format", "dxf"};
    for (const auto& s : sets) args.push_back("--set"), args.push_back(s);
    const auto cli = runCli(args);
    // Aggregate order is status, err, entities, written; entities is filled on the next line only
    // when a file exists.
    Generated r{cli.status, cli.err, {}, fs::exists(dxf)};
    if (r.written) r.entities = readEntities(readFile(dxf));
    return r;
}

// The pattern and its values, naming a case in a failure.
std::string labelOf(const char* pattern, const std::vector<std::string>& sets) {
    std::string label = pattern;
    for (const auto& s : sets) label += " " + s;
    return label;
}

// Rounds to the nearest hundredth so that centres from floating arithmetic match as set keys, e.g.
// 17.999999 becomes 1800 and 18.000001 also becomes 1800.
std::pair<long, long> hundredths(double x, double y) { return {std::lround(x * 100), std::lround(y * 100)}; }

// Centres of the holes of diameter d, from the part's lower left corner: circles, and the arcs
// of that radius (four to a hole drawn as arc rows).
Centres holeCentres(const std::vector<Entity>& e, double d) {
    // Centres are taken relative to the part's lower left corner, the same origin gridCentres
    // uses.
    const Extents x = extentsOf(e);
    Centres c;
    for (const auto& h : e) {
        // The diameter is matched as twice the radius (code 40) within 1e-4. The four arcs of one
        // hole share a centre, so the set keeps that hole once.
        if ((h.kind == "CIRCLE" || h.kind == "ARC") && std::fabs(h.v.at(40) * 2 - d) < 1e-4)
            c.insert(hundredths(h.v.at(10) - x.minX, h.v.at(20) - x.minY));
    }
    return c;
}

// Counts entities rather than distinct centres, so a hole drawn twice shows up here even though
// holeCentres would hide it.
int holeEntities(const std::vector<Entity>& e, double d) {
    int n = 0;
    for (const auto& h : e)
        if ((h.kind == "CIRCLE" || h.kind == "ARC") && std::fabs(h.v.at(40) * 2 - d) < 1e-4) ++n;
    return n;
}

// Rows from the bottom, Q apart and centred on the plate; a row of n holes at pitch P centred.
// Staggered: every second row (from the second) holds one hole fewer.
Centres gridCentres(double w, double h, double p, double q, int rows, int columns, bool staggered) {
    // Default grid1 example: w 120, h 90, p 84, q 56, 2×2 gives y = 45 ± 28 (17 and 73) and x = 60
    // ± 42 (18 and 102).
    Centres c;
    for (int j = 0; j < rows; ++j) {
        // In a staggered grid, odd rows hold one hole fewer and are centred, so they sit half a
        // pitch in. Default staggered 3×4 gives 4 + 3 + 4 = 11 holes.
        const int n = staggered && j % 2 == 1 ? columns - 1 : columns;
        const double y = h / 2 + (j - (rows - 1) / 2.0) * q;
        for (int i = 0; i < n; ++i) c.insert(hundredths(w / 2 + (i - (n - 1) / 2.0) * p, y));
    }
    return c;
}

TEST(HoleCounts, GridsDrawTheRowsAndColumnsTheBoxesAsk) {
    const char* grid1 = "穴配置・開口/穴グリッド/dat_01.lay.txt";
    const char* grid2 = "穴配置・開口/穴グリッド/dat_02.lay.txt";
    const char* grid3 = "穴配置・開口/穴グリッド/dat_03.lay.txt";
    const char* staggered = "穴配置・開口/穴グリッド/dat_04.lay.txt";
    struct Case {
        const char* pattern;
        std::vector<std::string> sets;
        double w, h, p, q, d;
        int rows, columns;
        bool staggered;
        int holes;
    };
    // The holes field repeats the count the rows and columns yield, e.g. staggered 5×6 gives
    // 6+5+6+5+6 = 28.
    const Case cases[] = {
        {grid1, {}, 120, 90, 84, 56, 11, 2, 2, false, 4},
        {grid1, {"3=20", "4=25", "6=3", "7=5"}, 120, 90, 20, 25, 11, 3, 5, false, 15},
        {grid1, {"6=1", "7=1"}, 120, 90, 84, 56, 11, 1, 1, false, 1},
        {grid1, {"6=1", "7=2"}, 120, 90, 84, 56, 11, 1, 2, false, 2},
        {grid2, {}, 200, 110, 60, 64, 13, 2, 3, false, 6},
        {grid2, {"1=260", "6=1", "7=4"}, 260, 110, 60, 64, 13, 1, 4, false, 4},
        {grid3, {}, 240, 160, 50, 45, 9, 3, 4, false, 12},
        {grid3, {"6=4", "7=2"}, 240, 160, 50, 45, 9, 4, 2, false, 8},
        {grid3, {"1=300", "2=180", "3=40", "4=32", "5=12", "6=5", "7=6"}, 300, 180, 40, 32, 12, 5, 6, false, 30},
        {staggered, {}, 220, 130, 48, 40, 11, 3, 4, true, 11},
        {staggered, {"6=2", "7=5"}, 220, 130, 48, 40, 11, 2, 5, true, 9},
        {staggered, {"2=150", "6=4", "7=2"}, 220, 150, 48, 40, 11, 4, 2, true, 6},
        {staggered, {"6=1", "7=3"}, 220, 130, 48, 40, 11, 1, 3, true, 3},
        {staggered, {"1=260", "2=150", "3=40", "4=24", "5=13", "6=5", "7=6"}, 260, 150, 40, 24, 13, 5, 6, true, 28},
    };
    ScratchDir dir("hole-grids");
    for (const auto& c : cases) {
        SCOPED_TRACE(labelOf(c.pattern, c.sets));
        const Generated r = generate(dir, c.pattern, c.sets);
        ASSERT_EQ(r.status, 0) << r.err;
        const Extents x = extentsOf(r.entities);
        EXPECT_NEAR(x.width(), c.w, 1e-4);
        EXPECT_NEAR(x.height(), c.h, 1e-4);
        const Centres got = holeCentres(r.entities, c.d);
        EXPECT_EQ(got.size(), static_cast<std::size_t>(c.holes));
        // Set equality checks positions as well as count: a hole that is misplaced or extra fails
        // it.
        EXPECT_EQ(got, gridCentres(c.w, c.h, c.p, c.q, c.rows, c.columns, c.staggered));
        // Each hole in these grids is drawn as four arcs, so a duplicated hole doubles its
        // entities while leaving the centre set unchanged.
        EXPECT_EQ(holeEntities(r.entities, c.d), c.holes * 4) << "every hole drawn once, as four arcs";
    }
}

TEST(HoleCounts, HolesOnAPitchCircleFollowTheirCount) {
    struct Case {
        const char* pattern;
        std::vector<std::string> sets;
        double pcd, d, start;
        int holes;
    };
    const Case cases[] = {
        {"プレート/穴あきプレート/dat_02.lay.txt", {}, 100, 14, 60, 6},
        {"プレート/穴あきプレート/dat_02.lay.txt", {"6=8"}, 100, 14, 60, 8},
        {"プレート/穴あきプレート/dat_02.lay.txt", {"5=0", "6=1"}, 100, 14, 0, 1},
        {"プレート/穴あきプレート/dat_02.lay.txt", {"1=170", "2=120", "3=50", "4=12", "5=15", "6=12"}, 120, 12, 15, 12},
        {"多角形・リブ/正多角形板/dat_04.lay.txt", {}, 120, 15, 0, 4},
        {"多角形・リブ/正多角形板/dat_04.lay.txt", {"5=6"}, 120, 15, 0, 6},
        {"多角形・リブ/正多角形板/dat_04.lay.txt", {"5=1"}, 120, 15, 0, 1},
        {"多角形・リブ/正多角形板/dat_04.lay.txt", {"5=3"}, 120, 15, 0, 3},
    };
    ScratchDir dir("hole-circles");
    for (const auto& c : cases) {
        SCOPED_TRACE(labelOf(c.pattern, c.sets));
        const Generated r = generate(dir, c.pattern, c.sets);
        ASSERT_EQ(r.status, 0) << r.err;
        const Extents x = extentsOf(r.entities);
        // The pitch circle's centre is taken as the middle of the drawing's extents.
        const double cx = (x.minX + x.maxX) / 2, cy = (x.minY + x.maxY) / 2;
        std::set<long> angles, wanted;
        int holes = 0;
        for (const auto& e : r.entities) {
            // Only circles count here; the plate's other outlines are expected to use no CIRCLE.
            if (e.kind != "CIRCLE") continue;
            ++holes;
            EXPECT_NEAR(e.v.at(40) * 2, c.d, 1e-4);
            const double dx = e.v.at(10) - cx, dy = e.v.at(20) - cy;
            EXPECT_NEAR(std::hypot(dx, dy) * 2, c.pcd, 1e-3);
            double deg = std::atan2(dy, dx) * 180 / kPi;
            // The -0.001 slack keeps a hole at a tiny negative angle from rounding error near 0
            // instead of moving it to 360. Angles are stored in tenths of a degree.
            if (deg < -0.001) deg += 360;
            angles.insert(std::lround(deg * 10));
        }
        EXPECT_EQ(holes, c.holes);
        // Example: start 60, 6 holes gives 60, 120, …, 300 and 360 → 0, stored as 600 … 3000 and
        // 0.
        for (int k = 0; k < c.holes; ++k) wanted.insert(std::lround(std::fmod(c.start + 360.0 * k / c.holes, 360) * 10));
        EXPECT_EQ(angles, wanted);
    }
}

// A refused count must exit with status 1 and write no file. Its message must start with the box's
// number and caption and contain the expected wording. For 0.5 the test expects the lower-bound
// wording, not the whole-number one.
TEST(HoleCounts, ACountThatIsNoWholeNumberOfAtLeastOneIsRefusedNamingTheBox) {
    struct Case {
        const char* pattern;
        const char* box;  // the number and caption the message starts with
        const char* value;
        const char* says;
    };
    const Case cases[] = {
        {"穴配置・開口/穴グリッド/dat_01.lay.txt", "6 行数", "0", "1 以上"},
        {"穴配置・開口/穴グリッド/dat_01.lay.txt", "6 行数", "2.5", "整数"},
        {"穴配置・開口/穴グリッド/dat_01.lay.txt", "7 列数", "0", "1 以上"},
        {"穴配置・開口/穴グリッド/dat_01.lay.txt", "7 列数", "2.5", "整数"},
        {"穴配置・開口/穴グリッド/dat_01.lay.txt", "7 列数", "-3", "1 以上"},
        {"穴配置・開口/穴グリッド/dat_02.lay.txt", "6 行数", "0", "1 以上"},
        {"穴配置・開口/穴グリッド/dat_02.lay.txt", "7 列数", "1.5", "整数"},
        {"穴配置・開口/穴グリッド/dat_03.lay.txt", "6 行数", "0.5", "1 以上"},
        {"穴配置・開口/穴グリッド/dat_03.lay.txt", "7 列数", "3.0001", "整数"},
        {"穴配置・開口/穴グリッド/dat_04.lay.txt", "6 行数", "0", "1 以上"},
        {"穴配置・開口/穴グリッド/dat_04.lay.txt", "6 行数", "2.5", "整数"},
        {"穴配置・開口/穴グリッド/dat_04.lay.txt", "7 列数", "1", "2 以上"},
        {"穴配置・開口/穴グリッド/dat_04.lay.txt", "7 列数", "2.5", "整数"},
        {"プレート/穴あきプレート/dat_02.lay.txt", "6 穴数n", "0", "1 以上"},
        {"プレート/穴あきプレート/dat_02.lay.txt", "6 穴数n", "2.5", "整数"},
        {"多角形・リブ/正多角形板/dat_04.lay.txt", "5 穴数n", "0", "1 以上"},
        {"多角形・リブ/正多角形板/dat_04.lay.txt", "5 穴数n", "4.5", "整数"},
    };
    ScratchDir dir("hole-count-refused");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.box + " = " + c.value);
        // The box number is the text before the first space, e.g. "6" from "6 行数"; it is then used
        // as the --set key.
        const std::string number = std::string(c.box).substr(0, std::string(c.box).find(' '));
        const Generated r = generate(dir, c.pattern, {number + "=" + c.value});
        EXPECT_EQ(r.status, 1);
        // rfind with position 0 returns 0 only when the message starts with the prefix.
        EXPECT_EQ(r.err.rfind("入力エラー: " + std::string(c.box) + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Meaningful only because generate deletes the DXF before each run.
        EXPECT_FALSE(r.written);
    }
}

}  // namespace
}  // namespace pendrake::catalogue
