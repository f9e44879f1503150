// Flat patterns asked as shop drawings give their sizes: the corner relief of the boxes and
// trays by its overrun past the bend zones and the shape of its end, the cone frustum by its
// two diameters and its height, a bend by the included angle between its legs; measured in
// the drawing against the sizes worked out by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/catalogue_support.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979;
// Values longer than ten characters keep four decimals in the drawing file.
constexpr double kTolerance = 1e-4;

struct Point {
    double x, y;
};

// Ends of the cut lines (colour 1), relative to the drawing's lower left corner.
std::vector<Point> cutLineEnds(const std::vector<Entity>& e) {
    const auto x = extentsOf(e);
    std::vector<Point> ends;
    for (const auto& l : e) {
        if (l.kind != "LINE" || l.colour == 2) continue;
        ends.push_back({l.v.at(10) - x.minX, l.v.at(20) - x.minY});
        ends.push_back({l.v.at(11) - x.minX, l.v.at(21) - x.minY});
    }
    return ends;
}

bool hasEnd(const std::vector<Point>& ends, Point p) {
    for (const auto& e : ends)
        if (std::fabs(e.x - p.x) < kTolerance && std::fabs(e.y - p.y) < kTolerance) return true;
    return false;
}

// A pattern whose corners are cut out by the relief, drawn at T 3, R 4.5, K 0.42: the base's
// flat part (w by d) starts at s from the flat's lower left corner, in both directions.
struct ReliefPattern {
    const char* pattern;            // below temp/
    std::vector<std::string> sets;  // the sizes, parameter=value
    int overrunBox, shapeBox;       // 隅逃げ延長E and 逃げ1角2丸
    double s, w, d;
    int ownArcs;                    // arcs the pattern draws besides the relief's
};

struct ReliefCase {
    const char* overrun;
    const char* shape;  // 1 square, 2 round
    double e;
};

TEST(FlatSizes, CornerReliefRunsPastTheBendZonesByTheOverrun) {
    const double ba = kPi / 2 * (4.5 + 0.42 * 3);
    const double side = 35 - (4.5 + 3) + ba;  // a side or flap with its bend zone, outside sizes
    const ReliefPattern patterns[] = {
        // Inside sizes: each side H - R flat plus BA, the base's flat part W - 2R by D - 2R.
        {"箱・トレイ展開/箱展開/dat_01.lay.txt", {"1=140", "2=90", "3=35", "4=3", "5=4.5", "6=0.42"}, 7, 8,
         35 - 4.5 + ba, 140 - 2 * 4.5, 90 - 2 * 4.5, 0},
        {"曲げ展開/箱曲げ展開/dat_01.lay.txt", {"1=140", "2=90", "3=35", "4=3", "5=4.5", "6=0.42"}, 7, 8, side,
         140 - 2 * (4.5 + 3), 90 - 2 * (4.5 + 3), 0},
        {"箱・トレイ展開/箱展開/dat_02.lay.txt", {"1=140", "2=35", "3=3", "4=4.5", "5=0.42"}, 6, 7, side,
         140 - 2 * (4.5 + 3), 140 - 2 * (4.5 + 3), 0},
        {"箱・トレイ展開/トレイ展開/dat_01.lay.txt", {"1=140", "2=35", "3=10", "4=3", "5=4.5", "6=0.42"}, 7, 8, side,
         140 - 2 * (4.5 + 3), 140 - 2 * (4.5 + 3), 0},
        // Each flap's two outer corners rounded by c (default 5).
        {"箱・トレイ展開/トレイ展開/dat_02.lay.txt", {"1=140", "2=90", "3=35", "5=3", "6=4.5", "7=0.42"}, 8, 9, side,
         140 - 2 * (4.5 + 3), 90 - 2 * (4.5 + 3), 8},
    };
    const ReliefCase cases[] = {{"0", "1", 0}, {"3", "1", 3}, {"4.5", "2", 4.5}, {"1.25", "2", 1.25}};
    // The way into the base from each corner of its flat part, counterclockwise from the lower left.
    const Point inward[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    ScratchDir dir("flat-relief");
    for (const auto& p : patterns) {
        const double s = p.s, w = p.w, d = p.d;
        // The corners of the base's flat part, where the bend zones of two sides meet.
        const Point corners[4] = {{s, s}, {s + w, s}, {s + w, s + d}, {s, s + d}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p.pattern) + ": overrun " + c.overrun + ", shape " + c.shape);
            auto sets = p.sets;
            sets.push_back(std::to_string(p.overrunBox) + "=" + c.overrun);
            sets.push_back(std::to_string(p.shapeBox) + "=" + c.shape);
            const auto e = drawPattern(dir, p.pattern, sets);
            const auto x = extentsOf(e);
            EXPECT_NEAR(x.width(), 2 * s + w, kTolerance) << "the relief leaves the flat's size";
            EXPECT_NEAR(x.height(), 2 * s + d, kTolerance);
            EXPECT_TRUE(looseEnds(e, kTolerance).empty()) << "the outline stays closed";
            const auto ends = cutLineEnds(e);
            const bool round = std::string(c.shape) == "2";
            int arcs = 0, reliefArcs = 0;
            for (const auto& a : e) {
                if (a.kind != "ARC") continue;
                ++arcs;
                const Point centre{a.v.at(10) - x.minX, a.v.at(20) - x.minY};
                bool atCorner = false;
                for (const auto& k : corners) atCorner = atCorner || (std::fabs(centre.x - k.x) < kTolerance && std::fabs(centre.y - k.y) < kTolerance);
                if (!atCorner) continue;
                ++reliefArcs;
                EXPECT_NEAR(a.v.at(40), c.e, kTolerance) << "a round end of radius E";
                double sweep = a.v.at(51) - a.v.at(50);
                if (sweep < 0) sweep += 360;
                EXPECT_NEAR(sweep, 90, 1e-3);
            }
            EXPECT_EQ(reliefArcs, round ? 4 : 0) << "a quarter circle about each bend zones' corner";
            EXPECT_EQ(arcs, p.ownArcs + reliefArcs) << "no other arc";
            for (int k = 0; k < 4; ++k) {
                const Point deep{corners[k].x + inward[k].x * c.e, corners[k].y + inward[k].y * c.e};
                if (round) {
                    // The quarter circle ends E past the bend zones on both sides of the corner.
                    EXPECT_TRUE(hasEnd(ends, {corners[k].x + inward[k].x * c.e, corners[k].y})) << "corner " << k;
                    EXPECT_TRUE(hasEnd(ends, {corners[k].x, corners[k].y + inward[k].y * c.e})) << "corner " << k;
                    EXPECT_FALSE(hasEnd(ends, deep)) << "corner " << k;
                } else {
                    EXPECT_TRUE(hasEnd(ends, deep)) << "the square end E into the base, corner " << k;
                }
            }
            // The bend lines end on the relief's edges: E shorter at each end.
            int bendLines = 0;
            for (const auto& l : e) {
                if (l.kind != "LINE" || l.colour != 2) continue;
                ++bendLines;
                const double len = std::hypot(l.v.at(11) - l.v.at(10), l.v.at(21) - l.v.at(20));
                const bool alongW = std::fabs(l.v.at(21) - l.v.at(20)) < kTolerance;
                EXPECT_NEAR(len, (alongW ? w : d) - 2 * c.e, kTolerance);
            }
            EXPECT_EQ(bendLines, 4);
        }
    }
}

// 円錐台展開 by the diameters D, d and the height h: the sector's radii are the slant lengths
// from the apex, R = D×s/(D-d) and r = d×s/(D-d) with s = √(h² + ((D-d)/2)²), and it opens
// by θ = 180×(D-d)/s degrees.
struct ConeCase {
    double bigD, smallD, h;
};

TEST(FlatSizes, ConeFrustumSectorFromItsDiametersAndHeight) {
    const ConeCase cases[] = {{150, 75, 46.83748499}, {200, 80, 90}, {120, 48, 48}, {90, 0, 120}, {310.5, 288.25, 12.5}};
    ScratchDir dir("flat-cone");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bigD) + " " + std::to_string(c.smallD) + " " + std::to_string(c.h));
        const double s = std::hypot(c.h, (c.bigD - c.smallD) / 2);
        const double bigR = c.bigD * s / (c.bigD - c.smallD), smallR = c.smallD * s / (c.bigD - c.smallD);
        const double theta = 180 * (c.bigD - c.smallD) / s;
        auto num = [](double v) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.8g", v);
            return std::string(buf);
        };
        const auto e = drawPattern(dir, "扇形・円筒展開/円筒・円錐展開/dat_02.lay.txt",
                            {"1=" + num(c.bigD), "2=" + num(c.smallD), "3=" + num(c.h)});
        double outerSweep = 0, innerSweep = 0;
        std::vector<Point> centres;
        for (const auto& a : e) {
            if (a.kind != "ARC") continue;
            double sweep = a.v.at(51) - a.v.at(50);
            if (sweep < 0) sweep += 360;
            centres.push_back({a.v.at(10), a.v.at(20)});
            if (std::fabs(a.v.at(40) - bigR) < kTolerance) outerSweep += sweep;
            else if (std::fabs(a.v.at(40) - smallR) < kTolerance) innerSweep += sweep;
            else ADD_FAILURE() << "an arc of radius " << a.v.at(40) << ", neither R " << bigR << " nor r " << smallR;
        }
        EXPECT_NEAR(outerSweep, theta, 1e-3) << "the large end: R×θ is the circumference π×D";
        EXPECT_NEAR(bigR * outerSweep * kPi / 180, kPi * c.bigD, 1e-3);
        if (c.smallD > 0) {
            EXPECT_NEAR(innerSweep, theta, 1e-3);
        }
        for (const auto& p : centres) {
            EXPECT_NEAR(p.x, centres.front().x, kTolerance) << "one apex";
            EXPECT_NEAR(p.y, centres.front().y, kTolerance);
        }
    }
}

// 内角曲げ展開 asks for the included angle between the legs and bends by 180 less it: its flat
// is 角度曲げ展開's at that deflection, to the last digit of the drawing file.
TEST(FlatSizes, IncludedAngleBendFlattensAsTheBendBy180LessIt) {
    const struct {
        const char* included;
        const char* deflection;
    } cases[] = {{"120", "60"}, {"90", "90"}, {"135", "45"}, {"30", "150"}, {"172.5", "7.5"}};
    ScratchDir dir("flat-included");
    const fs::path source = sourceTemp() / fs::u8path("曲げ展開/L曲げ展開");
    const fs::path included = dir.path() / "included.lay", deflection = dir.path() / "deflection.lay";
    ASSERT_EQ(runCli({"template", "build", (source / "dat_04.lay.txt").string(), "-o", included.string()}).status, 0);
    ASSERT_EQ(runCli({"template", "build", (source / "dat_03.lay.txt").string(), "-o", deflection.string()}).status, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("included ") + c.included);
        const fs::path a = dir.path() / "a.dxf", b = dir.path() / "b.dxf";
        const std::vector<std::string> sheet{"--set", "1=75", "--set", "2=55", "--set", "5=3", "--set", "6=4.5", "--set", "7=0.42"};
        std::vector<std::string> first{"generate", included.string(), "-o", a.string(), "--format", "dxf", "--set", std::string("4=") + c.included};
        std::vector<std::string> second{"generate", deflection.string(), "-o", b.string(), "--format", "dxf", "--set", std::string("4=") + c.deflection};
        first.insert(first.end(), sheet.begin(), sheet.end());
        second.insert(second.end(), sheet.begin(), sheet.end());
        ASSERT_EQ(runCli(first).status, 0);
        ASSERT_EQ(runCli(second).status, 0);
        EXPECT_EQ(readFile(a), readFile(b));
        const double theta = std::stod(c.deflection);
        const double flat = 75 + 55 - 2 * (4.5 + 3) * std::tan(theta / 2 * kPi / 180) + kPi * theta / 180 * (4.5 + 0.42 * 3);
        EXPECT_NEAR(extentsOf(readEntities(readFile(a))).width(), flat, kTolerance);
    }
}

}  // namespace
}  // namespace pendrake::catalogue
