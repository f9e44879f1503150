// The cells of one line of the text forms (templates and their checks): runs of tabs between cells.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace pendrake {

// One cell: where it starts in the line's bytes and its text (a view into the line).
struct TabCell {
    std::size_t byte;
    std::string_view text;
};

// Cells are separated by one or more tabs, so that columns may be lined up; a cell that
// starts with "#" begins a comment that runs to the end of the line. Blanks are part of
// their cell. A line of nothing but tabs and a comment has no cells.
std::vector<TabCell> splitTabCells(std::string_view line);

}  // namespace pendrake
