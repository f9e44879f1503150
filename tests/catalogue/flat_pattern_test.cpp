// Flat patterns of bent and rolled parts: the flat length and the first bend line of each,
// drawn at a sheet other than the defaults, against the bend allowance worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalogue/catalogue_support.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

// Pi to fourteen decimals is enough here: every expected value is compared only to kTolerance
// (1e-4), far above the truncation error on allowances of a few millimetres.
constexpr double kPi = 3.14159265358979;
// Marks a case with no bend line. It is tested with std::isnan because NaN compares unequal to
// every value, itself included.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
// Values longer than ten characters keep four decimals in the drawing file.
constexpr double kTolerance = 1e-4;

// Bend allowance of a bend by `degrees` with inside radius r, K-factor k and thickness t.
double allowance(double degrees, double r, double k, double t) { return kPi * degrees / 180 * (r + k * t); }

// One pattern is built and then drawn at its own --set values, with the flat's expected width,
// height and leftmost bend line all in drawing units.
struct FlatCase {
    const char* pattern;             // below temp/
    // Each string becomes one "--set" argument, passed in the order listed.
    std::vector<std::string> sets;   // parameter=value
    double width, height;            // the flat, by hand
    // Measured from the extents' minX, not from the drawing origin, so the same value holds
    // wherever the pattern places its outline.
    double firstBend;                // first bend line from the left edge, or kNone
    const char* why;
};

// Sheet 3 mm, inside radius 4.5, K 0.42 unless a case says otherwise: BA(90°) = π/2 × 5.76.
const double ba = allowance(90, 4.5, 0.42, 3);

// Worked example for the first L case: ba = π/2 × (4.5 + 0.42×3) = π/2 × 5.76 ≈ 9.0478, so L = 75
// + 55 − 2×7.5 + 9.0478 ≈ 124.0478. The first bend line sits at 75 − 7.5 + 4.5239 ≈ 72.0239.
// dat_04, asked for an included 135°, expects exactly dat_03's numbers at 45°.
const std::vector<FlatCase> kCases = {
    {"曲げ展開/L曲げ展開/dat_01.lay.txt", {"1=75", "2=55", "4=3", "5=4.5", "6=0.42"},
     75 + 55 - 2 * (4.5 + 3) + ba, 100, 75 - (4.5 + 3) + ba / 2, "L = A + B - 2(R+T) + BA"},
    {"曲げ展開/L曲げ展開/dat_02.lay.txt", {"1=75", "2=55", "6=3", "7=4.5", "8=0.42"},
     75 + 55 - 2 * (4.5 + 3) + ba, 90, 75 - (4.5 + 3) + ba / 2, "the holes do not change the flat"},
    {"曲げ展開/L曲げ展開/dat_03.lay.txt", {"1=75", "2=55", "4=45", "5=3", "6=4.5", "7=0.42"},
     75 + 55 - 2 * (4.5 + 3) * std::tan(22.5 * kPi / 180) + allowance(45, 4.5, 0.42, 3), 100,
     75 - (4.5 + 3) * std::tan(22.5 * kPi / 180) + allowance(45, 4.5, 0.42, 3) / 2, "45°: setback (R+T)tan(θ/2)"},
    {"曲げ展開/L曲げ展開/dat_04.lay.txt", {"1=75", "2=55", "4=135", "5=3", "6=4.5", "7=0.42"},
     75 + 55 - 2 * (4.5 + 3) * std::tan(22.5 * kPi / 180) + allowance(45, 4.5, 0.42, 3), 100,
     75 - (4.5 + 3) * std::tan(22.5 * kPi / 180) + allowance(45, 4.5, 0.42, 3) / 2,
     "included 135°: a bend of 45°"},
    {"曲げ展開/U曲げ展開/dat_01.lay.txt", {"1=45", "2=90", "4=3", "5=4.5", "6=0.42"},
     2 * 45 + 90 - 4 * (4.5 + 3) + 2 * ba, 120, 45 - (4.5 + 3) + ba / 2, "L = 2A + B - 4(R+T) + 2BA"},
    {"曲げ展開/U曲げ展開/dat_02.lay.txt", {"1=45", "2=110", "6=3", "7=4.5", "8=0.42"},
     2 * 45 + 110 - 4 * (4.5 + 3) + 2 * ba, 140, 45 - (4.5 + 3) + ba / 2, "holes in the base"},
    {"曲げ展開/ハット・Z曲げ展開/dat_01.lay.txt", {"1=25", "2=50", "3=60", "5=3", "6=4.5", "7=0.42"},
     2 * (25 - 4.5) + 2 * (50 - 2 * 4.5 - 2 * 3) + (60 - 2 * 4.5 - 2 * 3) + 4 * ba, 100, 25 - 4.5 + ba / 2,
     "flanges to the inside face lose R, the rest R+T at each end"},
    {"曲げ展開/ハット・Z曲げ展開/dat_02.lay.txt", {"1=45", "2=70", "3=35", "5=3", "6=4.5", "7=0.42"},
     45 + 70 + 35 - 4 * (4.5 + 3) + 2 * ba, 100, 45 - (4.5 + 3) + ba / 2, "L = A + H + C - 4(R+T) + 2BA"},
    {"曲げ展開/箱曲げ展開/dat_01.lay.txt", {"1=140", "2=90", "3=35", "4=3", "5=4.5", "6=0.42"},
     140 + 2 * 35 - 4 * (4.5 + 3) + 2 * ba, 90 + 2 * 35 - 4 * (4.5 + 3) + 2 * ba, 35 - (4.5 + 3) + ba / 2,
     "each side H-(R+T) plus BA; left bend line"},
    {"箱・トレイ展開/箱展開/dat_01.lay.txt", {"1=140", "2=90", "3=35", "4=3", "5=4.5", "6=0.42"},
     140 - 2 * 4.5 + 2 * (35 - 4.5) + 2 * ba, 90 - 2 * 4.5 + 2 * (35 - 4.5) + 2 * ba, 35 - 4.5 + ba / 2,
     "inside sizes: the base W-2R, each side H-R plus BA"},
    {"箱・トレイ展開/箱展開/dat_02.lay.txt", {"1=140", "2=35", "3=3", "4=4.5", "5=0.42"},
     140 + 2 * 35 - 4 * (4.5 + 3) + 2 * ba, 140 + 2 * 35 - 4 * (4.5 + 3) + 2 * ba, 35 - (4.5 + 3) + ba / 2,
     "square, outside sizes: each side H-(R+T) plus BA"},
    {"箱・トレイ展開/トレイ展開/dat_01.lay.txt", {"1=140", "2=35", "3=10", "4=3", "5=4.5", "6=0.42"},
     140 + 2 * 35 - 4 * (4.5 + 3) + 2 * ba, 140 + 2 * 35 - 4 * (4.5 + 3) + 2 * ba, 35 - (4.5 + 3) + ba / 2,
     "tapered flaps: each H-(R+T) plus BA"},
    {"箱・トレイ展開/トレイ展開/dat_02.lay.txt", {"1=140", "2=90", "3=35", "5=3", "6=4.5", "7=0.42"},
     140 + 2 * 35 - 4 * (4.5 + 3) + 2 * ba, 90 + 2 * 35 - 4 * (4.5 + 3) + 2 * ba, 35 - (4.5 + 3) + ba / 2,
     "rounded flap corners: each flap H-(R+T) plus BA"},
    {"扇形・円筒展開/円筒・円錐展開/dat_01.lay.txt", {"1=180", "3=3", "4=0.42"}, kPi * (180 + 2 * 0.42 * 3), 100, kNone,
     "rolled: the neutral circumference π(D + 2KT)"},
};

// Every case reuses p.lay and p.dxf in one scratch directory, so each build and generate
// overwrites the previous case's files. An ASSERT failure returns from the whole test, which skips
// the remaining cases.
TEST(FlatPattern, LengthAndFirstBendLineFollowTheBendAllowanceWorkedOutByHand) {
    ScratchDir dir("flat-pattern");
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.pattern) + ": " + c.why);
        const fs::path lay = dir.path() / "p.lay", dxf = dir.path() / "p.dxf";
        // fs::u8path keeps the non-ASCII folder names intact when the UTF-8 literal is joined onto
        // sourceTemp().
        ASSERT_EQ(runCli({"template", "build", (sourceTemp() / fs::u8path(c.pattern)).string(), "-o", lay.string()}).status, 0);
        std::vector<std::string> args{"generate", lay.string(), "-o", dxf.string(), "--format", "dxf"};
        // The comma operator pushes "--set" and then the value, so the two arguments stay paired
        // and in order.
        for (const auto& s : c.sets) args.push_back("--set"), args.push_back(s);
        const auto run = runCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const auto entities = readEntities(readFile(dxf));
        const auto x = extentsOf(entities);
        EXPECT_NEAR(x.width(), c.width, kTolerance);
        EXPECT_NEAR(x.height(), c.height, kTolerance);
        // Starting at infinity lets std::min take the first bend line's position unconditionally.
        double bend = std::numeric_limits<double>::infinity();
        int bendLines = 0;
        for (const auto& e : entities) {
            // A line counts as a bend line when it is drawn in colour 2 or lies on layer BEND. Any
            // non-LINE entity, and any line that is neither, is skipped.
            if (e.kind != "LINE" || (e.colour != 2 && e.layer != "BEND")) continue;
            ++bendLines;
            // Both ends' x (group codes 10 and 11) are taken relative to minX. For a vertical bend
            // line they are equal, and the minimum over all bend lines is the leftmost one.
            bend = std::min({bend, e.v.at(10) - x.minX, e.v.at(11) - x.minX});
        }
        // The rolled cylinder has no bend, so it must draw no bend line at all.
        if (std::isnan(c.firstBend)) {
            EXPECT_EQ(bendLines, 0);
        } else {
            ASSERT_GT(bendLines, 0) << "bend lines in colour 2";
            EXPECT_NEAR(bend, c.firstBend, kTolerance);
        }
    }
}

}  // namespace
}  // namespace pendrake::catalogue
