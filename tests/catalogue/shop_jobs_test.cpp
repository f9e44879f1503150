// Parts as a shop orders them, drawn by the command line from the bundled catalogue: sizes as
// the drawing gives them (diameters, hole counts) and the result measured against the order.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "catalogue/catalogue_support.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

// Used only to turn atan2's radians into degrees.
constexpr double kPi = 3.14159265358979;
constexpr double kTolerance = 1e-4;  // values longer than ten characters keep four decimals

TEST(ShopJobs, RoundFlangeOd250Bore100TwelveHolesOf14OnPcd200From15Degrees) {
    ScratchDir dir("shop-flange");
    // The asserts below pin the boxes: 14 is the hole diameter, 200 the circle the centres sit on,
    // 12 the count and 15 the first angle.
    const auto e = drawPattern(dir, "フランジ・リング/丸フランジ/dat_01.lay.txt", {"1=250", "2=100", "3=200", "4=14", "5=15", "6=12"});
    const auto x = extentsOf(e);
    EXPECT_NEAR(x.width(), 250, kTolerance);
    EXPECT_NEAR(x.height(), 250, kTolerance);
    // The midpoint of the extents is the flange centre, because the outline is a circle 250
    // across.
    const double cx = (x.minX + x.maxX) / 2, cy = (x.minY + x.maxY) / 2;
    std::set<long> angles;
    int holes = 0;
    for (const auto& c : e) {
        // Every CIRCLE is counted as a hole. The bore is drawn as arcs, so it is not counted here.
        if (c.kind != "CIRCLE") continue;
        ++holes;
        EXPECT_NEAR(c.v.at(40) * 2, 14, kTolerance);
        const double dx = c.v.at(10) - cx, dy = c.v.at(20) - cy;
        EXPECT_NEAR(std::hypot(dx, dy) * 2, 200, kTolerance);
        double deg = std::atan2(dy, dx) * 180 / kPi;
        // atan2 returns values from −180 to 180, so negative angles are shifted by 360. Otherwise
        // the hole at 345 degrees would be stored as −15.
        if (deg < 0) deg += 360;
        angles.insert(std::lround(deg));
    }
    EXPECT_EQ(holes, 12);
    std::set<long> wanted;
    // Twelve holes spaced 360/12 = 30 degrees apart from 15 degrees give 15, 45, …, 345.
    for (int k = 0; k < 12; ++k) wanted.insert(15 + 30 * k);
    EXPECT_EQ(angles, wanted);
    int boreArcs = 0;
    for (const auto& a : e)
        if (a.kind == "ARC" && std::fabs(a.v.at(40) * 2 - 100) < kTolerance) ++boreArcs;
    EXPECT_EQ(boreArcs, 4) << "the bore of diameter 100";
}

TEST(ShopJobs, Plate300By200FourHolesOf10At20FromTheEdgesR10Corners) {
    ScratchDir dir("shop-plate");
    const auto e = drawPattern(dir, "プレート/角丸プレート/dat_02.lay.txt", {"1=300", "2=200", "3=10", "4=20", "5=10"});
    const auto x = extentsOf(e);
    EXPECT_NEAR(x.width(), 300, kTolerance);
    EXPECT_NEAR(x.height(), 200, kTolerance);
    std::set<std::pair<long, long>> centres;
    int corners = 0;
    for (const auto& a : e) {
        if (a.kind != "ARC") continue;
        // Corner arcs have radius 10 and hole arcs have diameter 10, which is radius 5, so one arc
        // never passes both tests.
        if (std::fabs(a.v.at(40) - 10) < kTolerance) ++corners;
        if (std::fabs(a.v.at(40) * 2 - 10) < kTolerance)
            centres.insert({std::lround(a.v.at(10) - x.minX), std::lround(a.v.at(20) - x.minY)});
    }
    EXPECT_EQ(corners, 4);
    const std::set<std::pair<long, long>> wanted{{20, 20}, {280, 20}, {20, 180}, {280, 180}};
    EXPECT_EQ(centres, wanted) << "four holes of diameter 10, centres 20 from both edges";
}

TEST(ShopJobs, UChannel100By50By50T2R2K033FlatsTo192_3566) {
    ScratchDir dir("shop-channel");
    const auto e = drawPattern(dir, "曲げ展開/U曲げ展開/dat_01.lay.txt", {"1=50", "2=100", "3=50", "4=2", "5=2", "6=0.33"});
    const auto x = extentsOf(e);
    EXPECT_NEAR(x.width(), 192.3566, kTolerance);
    EXPECT_NEAR(x.height(), 50, kTolerance);
    int bends = 0;
    for (const auto& l : e)
        if (l.kind == "LINE" && l.colour == 2) ++bends;
    EXPECT_EQ(bends, 2);
}

}  // namespace
}  // namespace pendrake::catalogue
