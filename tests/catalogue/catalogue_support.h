// Helpers of the catalogue tests: the bundled sources, running the command line, reading drawings.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/cli_runner.h"
#include "support/files.h"

namespace pendrake::catalogue {

// One bundled pattern source and what its "#!" lines promise about its drawing.
struct PatternSource {
    std::filesystem::path path;      // temp/<type>/<group>/dat_NN.lay.txt
    std::string type, group, name;   // folder names and the "#! name" line
    bool closed = true;              // false with "#! open"
    double width = 0, height = 0;    // "#! size W H" at the defaults
    std::vector<std::string> second; // "#! second N=TEXT ...": a second set of values
    double secondWidth = 0, secondHeight = 0;  // "#! second-size W H"
    // "#! tolerance D": how far apart line and arc ends may lie and still meet, for drawings
    // whose arcs end at angles that are not round numbers (0 when the line is missing).
    double tolerance = 0;
    // "#! breaks K N=TEXT ...": values that break the pattern's check K (from 1) and no
    // check before it.
    std::map<int, std::vector<std::string>> breaks;
};

std::filesystem::path sourceTemp();
std::vector<PatternSource> bundledPatterns();

using testing::readFile;
using testing::runCli;

struct Entity {
    std::string kind;  // POINT, LINE, CIRCLE, ARC
    std::map<int, double> v;  // group code -> value
    std::string layer;        // group code 8
    int colour = 0;           // group code 62
};

// The entity records of a DXF file as the generation run writes it.
std::vector<Entity> readEntities(const std::string& dxf);

struct Extents {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
};
Extents extentsOf(const std::vector<Entity>& entities);

// The ends of lines and arcs that meet no other end within the tolerance. Lines of length
// 0 (an arc row's run when the corner leaves none) carry no ends of their own.
std::vector<std::string> looseEnds(const std::vector<Entity>& entities, double tolerance);

class ScratchDir;

// A bundled source (a path under temp/) built in `dir` and generated in the system's form with
// the given "N=TEXT" values; the run is expected to succeed.
std::vector<Entity> drawPattern(ScratchDir& dir, const char* pattern, const std::vector<std::string>& sets);

// A folder that exists for the test and is removed with everything in it afterwards.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace pendrake::catalogue
