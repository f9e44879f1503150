// Splitting a line of the text forms into its tab-separated cells.
#include "base/tab_cells.h"

namespace pendrake {

std::vector<TabCell> splitTabCells(std::string_view line) {
    std::vector<TabCell> cells;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == '\t') ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::size_t j = i;
        while (j < line.size() && line[j] != '\t') ++j;
        cells.push_back({i, line.substr(i, j - i)});
        i = j;
    }
    return cells;
}

}  // namespace pendrake
