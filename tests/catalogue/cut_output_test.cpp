// Cutting forms of bundled patterns: contours in the R2000 file, read back group by group.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_support.h"
#include "support/dxf_records.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

struct Polyline {
    bool closed = false;
    int vertices = 0;
    int bulged = 0;
};

struct CutFile {
    std::vector<Polyline> polylines;
    int circles = 0;
};

// Reads the LWPOLYLINE and CIRCLE entities of an R2000 file (pairs of code and value lines).
CutFile readCutFile(const std::string& dxf) {
    CutFile f;
    for (const auto& record : testing::dxfRecords(dxf)) {
        Polyline* current = record.type == "LWPOLYLINE" ? &f.polylines.emplace_back() : nullptr;
        if (record.type == "CIRCLE") ++f.circles;
        if (!current) continue;
        for (const auto& [c, v] : record.tags) {
            if (c == 70) current->closed = (std::stoi(v) & 1) != 0;
            if (c == 10) ++current->vertices;
            if (c == 42 && std::stod(v) != 0) ++current->bulged;
        }
    }
    return f;
}

CutFile cutFileOf(const fs::path& src, const ScratchDir& dir) {
    const fs::path lay = dir.path() / "p.lay";
    const fs::path out = dir.path() / "cut.dxf";
    const auto built = runCli({"template", "build", src.string(), "-o", lay.string()});
    EXPECT_EQ(built.status, 0) << built.err;
    const auto run = runCli({"generate", lay.string(), "-o", out.string(), "--format", "dxf2000"});
    EXPECT_EQ(run.status, 0) << run.err;
    return readCutFile(readFile(out));
}

TEST(CutOutput, RoundedRectangleIsOneClosedContourWithFourBulges) {
    ScratchDir dir("cut-rounded");
    const CutFile f = cutFileOf(sourceTemp() / fs::u8path("プレート/角丸プレート/dat_01.lay.txt"), dir);
    ASSERT_EQ(f.polylines.size(), 1u);
    EXPECT_TRUE(f.polylines[0].closed);
    EXPECT_EQ(f.polylines[0].vertices, 8);
    EXPECT_EQ(f.polylines[0].bulged, 4);
    EXPECT_EQ(f.circles, 0);
}

TEST(CutOutput, PlateWithHolesIsOneOutlineAndOneContourPerHole) {
    ScratchDir dir("cut-holes");
    const CutFile f = cutFileOf(sourceTemp() / fs::u8path("プレート/穴あきプレート/dat_01.lay.txt"), dir);
    int closed = f.circles;
    for (const auto& p : f.polylines) closed += p.closed ? 1 : 0;
    // Its six holes are four arc rows each (the radius is a parameter), once round one
    // centre: circles, as punching programs recognise holes; the outline stays a polyline.
    EXPECT_EQ(f.circles, 6);
    ASSERT_EQ(f.polylines.size(), 1u);
    EXPECT_TRUE(f.polylines[0].closed);
    EXPECT_EQ(closed, 1 + 6);
}

TEST(CutOutput, AnOpenOutlineGivesOpenChains) {
    ScratchDir dir("cut-open");
    // An L of two lines and, apart from it, a rounded hook: two chains whose ends stay apart.
    const fs::path src = dir.path() / "open.lay.txt";
    {
        std::ofstream out(src);
        out << "[parameters]\n100\t幅\n50\t高さ\n[main]\n"
               "56\t0\t100\t0\n58\t0\t0\t50\n"
               "06\t0\t20\t0\na6\t5\t30\t0\n52\t0\t0\t20\n0\n";
    }
    const CutFile f = cutFileOf(src, dir);
    ASSERT_EQ(f.polylines.size(), 2u);
    for (const auto& p : f.polylines) EXPECT_FALSE(p.closed);
    EXPECT_EQ(f.polylines[1].bulged, 1);
    EXPECT_EQ(f.circles, 0);
}

}  // namespace
}  // namespace pendrake::catalogue
