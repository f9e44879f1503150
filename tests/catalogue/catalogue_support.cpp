// Helpers of the catalogue tests: finding the sources, running the command line, reading DXF.
#include "catalogue/catalogue_support.h"

#include "support/dxf_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace pendrake::catalogue {

namespace fs = std::filesystem;

// The temp folder of the source tree given by PENDRAKE_SOURCE_DIR; bundled sources are found and
// resolved under it.
fs::path sourceTemp() { return fs::path(PENDRAKE_SOURCE_DIR) / "temp"; }

namespace {

// Empty cells are dropped, so a run of tabs acts as one separator: size, two tabs, 40, tab, 20
// gives the cells size, 40 and 20.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    std::string cell;
    while (std::getline(s, cell, '\t'))
        if (!cell.empty()) cells.push_back(cell);
    return cells;
}

}  // namespace

// Each regular file ending in .lay.txt becomes one entry, its group the folder holding it and its
// type the folder above that. Only lines starting with "#!" are read; unknown keys are ignored,
// and a repeated key overwrites the earlier value.
std::vector<PatternSource> bundledPatterns() {
    std::vector<PatternSource> out;
    for (const auto& e : fs::recursive_directory_iterator(sourceTemp())) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file() || name.size() < 8 || name.substr(name.size() - 8) != ".lay.txt") continue;
        PatternSource p;
        p.path = e.path();
        p.group = e.path().parent_path().filename().string();
        p.type = e.path().parent_path().parent_path().filename().string();
        std::istringstream text(readFile(e.path()));
        std::string line;
        while (std::getline(text, line)) {
            if (line.rfind("#!", 0) != 0) continue;
            auto cells = splitTabs(line.substr(2));
            if (cells.empty()) continue;
            const std::string key = cells[0].substr(cells[0].find_first_not_of(' '));
            if (key == "name" && cells.size() > 1) p.name = cells[1];
            if (key == "open") p.closed = false;
            if (key == "size" && cells.size() > 2) p.width = std::stod(cells[1]), p.height = std::stod(cells[2]);
            if (key == "second") p.second.assign(cells.begin() + 1, cells.end());
            if (key == "tolerance" && cells.size() > 1) p.tolerance = std::stod(cells[1]);
            // cells[1] is the check number K, and each later cell is one N=TEXT value that breaks
            // it.
            if (key == "breaks" && cells.size() > 1)
                p.breaks[std::stoi(cells[1])].assign(cells.begin() + 2, cells.end());
            if (key == "second-size" && cells.size() > 2)
                p.secondWidth = std::stod(cells[1]), p.secondHeight = std::stod(cells[2]);
        }
        out.push_back(std::move(p));
    }
    // Sorting by path makes the order independent of the directory walk; the numbering test relies
    // on this order within each group.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return out;
}

// Code 8 gives the layer with leading spaces trimmed, code 62 the colour, and code 6 is skipped as
// text. Every other code is read as a number into v, where a repeated code keeps its last value.
std::vector<Entity> readEntities(const std::string& dxf) {
    std::vector<Entity> out;
    for (const auto& record : testing::dxfRecords(dxf)) {
        Entity& e = out.emplace_back(Entity{record.type, {}, "", 0});
        for (const auto& [code, value] : record.tags) {
            if (code == 8) {
                const auto first = value.find_first_not_of(' ');
                e.layer = first == std::string::npos ? "" : value.substr(first);
            } else if (code == 62) {
                e.colour = std::atoi(value.c_str());
            } else if (code != 6) {
                e.v[code] = std::stod(value);
            }
        }
    }
    return out;
}

namespace {

constexpr double kRealPi = 3.14159265358979323846;

struct Point {
    double x, y;
};

// The point at an angle in degrees on the circle whose centre is codes (10, 20) and whose radius
// is code 40 of the entity.
Point arcPoint(const Entity& e, double degrees) {
    const double a = degrees * kRealPi / 180.0;
    return {e.v.at(10) + e.v.at(40) * std::cos(a), e.v.at(20) + e.v.at(40) * std::sin(a)};
}

}  // namespace

// Only LINE, CIRCLE and ARC add points; with none added, the box stays at all zeros.
Extents extentsOf(const std::vector<Entity>& entities) {
    Extents x;
    bool any = false;
    auto add = [&](double px, double py) {
        if (!any) x = {px, py, px, py}, any = true;
        x.minX = std::min(x.minX, px), x.maxX = std::max(x.maxX, px);
        x.minY = std::min(x.minY, py), x.maxY = std::max(x.maxY, py);
    };
    for (const auto& e : entities) {
        if (e.kind == "LINE") add(e.v.at(10), e.v.at(20)), add(e.v.at(11), e.v.at(21));
        if (e.kind == "CIRCLE") {
            const double cx = e.v.at(10), cy = e.v.at(20), r = e.v.at(40);
            add(cx - r, cy - r), add(cx + r, cy + r);
        }
        if (e.kind == "ARC") {
            double a1 = e.v.at(50), a2 = e.v.at(51);
            while (a2 < a1) a2 += 360;
            const auto p1 = arcPoint(e, a1), p2 = arcPoint(e, a2);
            add(p1.x, p1.y), add(p2.x, p2.y);
            // The quarter points the arc passes, counterclockwise from start to end.
            for (double q = std::ceil(a1 / 90) * 90; q < a2; q += 90) {
                const auto p = arcPoint(e, q);
                add(p.x, p.y);
            }
        }
    }
    return x;
}

// Every end is compared with every other, so two ends at one point meet each other. Each loose end
// is listed once as (x, y) with six decimals.
std::vector<std::string> looseEnds(const std::vector<Entity>& entities, double tolerance) {
    std::vector<Point> ends;
    for (const auto& e : entities) {
        if (e.kind == "LINE") {
            const Point a{e.v.at(10), e.v.at(20)}, b{e.v.at(11), e.v.at(21)};
            // If such a line were kept, its two ends would meet each other and never show as
            // loose.
            if (a.x == b.x && a.y == b.y) continue;
            ends.push_back(a), ends.push_back(b);
        }
        if (e.kind == "ARC") ends.push_back(arcPoint(e, e.v.at(50))), ends.push_back(arcPoint(e, e.v.at(51)));
    }
    std::vector<std::string> loose;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        bool met = false;
        for (std::size_t j = 0; j < ends.size() && !met; ++j)
            met = j != i && std::hypot(ends[i].x - ends[j].x, ends[i].y - ends[j].y) <= tolerance;
        if (!met) loose.push_back("(" + std::to_string(ends[i].x) + ", " + std::to_string(ends[i].y) + ")");
    }
    return loose;
}

// The process id in the name keeps test processes apart; anything left under the same name is
// removed first.
ScratchDir::ScratchDir(const std::string& name)
    : path_(fs::temp_directory_path() / ("pendrake-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

// The files keep the fixed names p.lay and p.dxf, so each call overwrites the last. Failures are
// EXPECTs, so the test goes on to read whatever p.dxf holds.
std::vector<Entity> drawPattern(ScratchDir& dir, const char* pattern, const std::vector<std::string>& sets) {
    namespace fs = std::filesystem;
    const fs::path lay = dir.path() / "p.lay", dxf = dir.path() / "p.dxf";
    EXPECT_EQ(runCli({"template", "build", (sourceTemp() / fs::u8path(pattern)).string(), "-o", lay.string()}).status, 0);
    std::vector<std::string> args{"generate", lay.string(), "-o", dxf.string(), "--format", "dxf"};
    for (const auto& s : sets) args.push_back("--set"), args.push_back(s);
    const auto run = runCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return readEntities(readFile(dxf));
}

}  // namespace pendrake::catalogue
