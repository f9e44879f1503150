// Writing an order: every line checked and made on all cores, the files and the parts list put in place together.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/file_write.h"
#include "model/run_message.h"
#include "order/order_file.h"
#include "order/part_drawing.h"

namespace pendrake {

// Why a line of an order gets no file. The words are the caller's.
enum class LineProblem {
    noName,          // the name is empty
    unsafeName,      // "/", "\", ".." or a control character: the file could land outside the folder
    hiddenName,      // starts with "." (a hidden file, and the form of the write's temporary names)
    longName,        // NAME.dxf longer than a file name may be
    duplicateName,   // the name of an earlier line (otherLine), letters A to Z alike in either case
    badQuantity,     // not a whole number from 1 to kMaxOrderQuantity
    noPattern,       // the pattern column is empty
    patternMissing,  // no template file at detail (the path looked for)
    checksUnusable,  // the pattern's checks file cannot be used; detail: why
    runStopped,      // the run refused the values or a check failed; finding holds why
    notWritten,      // the file could not be written; detail: the reason
};

inline constexpr long long kMaxOrderQuantity = 1'000'000;

struct LineRefusal {
    int lineNo = 0;
    std::string name;
    LineProblem problem = LineProblem::noName;
    std::string detail;
    int otherLine = 0;
    std::vector<RunMessage> findings;  // runStopped: the run's findings, the reason last
};

// A line whose file was written.
struct WrittenPart {
    int lineNo = 0;
    std::string name, pattern, material, thickness, file;
    long long quantity = 0;
    PartFigures figures;
    std::vector<RunMessage> notes;  // findings of a run that still drew (e.g. samePoints)
};

struct OrderSettings {
    std::filesystem::path orderFolder;      // where a relative .lay path is found
    std::filesystem::path catalogueFolder;  // the catalogue (temp/) for type/group/dat_NN
    unsigned jobs = 0;                      // parts made at once; 0: one per core
    bool mark = false;                      // name and quantity as text on layer MARK
};

struct OrderReport {
    std::vector<WrittenPart> written;   // in file order
    std::vector<LineRefusal> refused;   // in file order
    FileWriteResult commit;             // whether the files and the parts list are in place
};

// Called now and then from the calling thread while parts are made: parts done, of total.
using OrderProgress = std::function<void(std::size_t done, std::size_t total)>;

// The template file a pattern names: a path ending in ".lay" (absolute, or from the order's
// folder), else a catalogue path "type/group/dat_NN" under the catalogue folder. Empty when
// the catalogue path leaves the catalogue ("..", absolute).
std::filesystem::path patternPath(const std::string& pattern, const OrderSettings& settings);

// The problem of a name as a file name in the order's folder, or nothing.
std::optional<LineProblem> nameProblem(const std::string& name);

// Writes DIR/NAME.dxf for each good line (the dxf2000 form, as generate writes it) and
// DIR/parts.csv, all through one FileBatch: each file is replaced whole or not at all, and
// nothing is written outside dir, which must exist. The same order gives the same bytes
// whatever the number of jobs.
OrderReport writeOrder(const OrderFile& order, const std::filesystem::path& dir, const OrderSettings& settings,
                       const OrderProgress& progress = {});

// The parts list: UTF-8 with BOM, CR LF, the header
// name,pattern,qty,material,thickness,width_mm,height_mm,area_mm2,cut_length_mm,pierces,bend_lines,bend_length_mm,file
// and one row per written part.
std::string partsListText(const std::vector<WrittenPart>& parts);

inline constexpr const char* kPartsListName = "parts.csv";

}  // namespace pendrake
