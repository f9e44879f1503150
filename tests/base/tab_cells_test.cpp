// The cells of a text-form line: where each starts and what it holds, comments and blanks.
#include "base/tab_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pendrake {
namespace {

// Cells written as "byte:text", so that one line of the table shows both.
std::vector<std::string> described(std::string_view line) {
    std::vector<std::string> out;
    for (const TabCell& c : splitTabCells(line)) out.push_back(std::to_string(c.byte) + ":" + std::string(c.text));
    return out;
}

TEST(SplitTabCells, CellsAndTheirBytes) {
    struct Case {
        const char* line;
        std::vector<std::string> cells;
        const char* why;
    };
    const Case cases[] = {
        {"", {}, "an empty line"},
        {"\t\t", {}, "tabs only"},
        {"# a note", {}, "a comment only"},
        {"a\tb", {"0:a", "2:b"}, "one tab"},
        {"a\t\t\tb\t", {"0:a", "4:b"}, "a run of tabs lines columns up; a trailing tab adds nothing"},
        {"\ta", {"1:a"}, "leading tabs"},
        {"a b\tc", {"0:a b", "4:c"}, "a blank belongs to its cell"},
        {"a\t#b\tc", {"0:a"}, "a cell starting with # ends the line"},
        {"a#b\tc", {"0:a#b", "4:c"}, "# inside a cell is text"},
        {"\"\"\t0", {"0:\"\"", "3:0"}, "the empty-cell mark stays as written"},
        {"角R\t10", {"0:角R", "5:10"}, "bytes, not characters"},
    };
    for (const auto& c : cases) EXPECT_EQ(described(c.line), c.cells) << c.why;
}

}  // namespace
}  // namespace pendrake
