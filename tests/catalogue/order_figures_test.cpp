// An order of every bundled pattern: each part list row holds the figures the layout command reports for its file.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_support.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

// Splits one CSV row into cells. A double quote switches to a quoted state where commas are kept
// as text, and a doubled quote inside it gives one quote. For example a,"b,""c""" gives a and
// b,"c".
std::vector<std::string> csvCells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        if (quoted) {
            // Inside quotes, "" stands for one quote character, and i is moved past the second one
            // so it does not end the quoted state.
            if (c == '"' && i + 1 < row.size() && row[i + 1] == '"') cell += '"', ++i;
            else if (c == '"') quoted = false;
            else cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            // The comma itself goes into no cell, so ",," yields an empty cell between the
            // separators.
            cells.push_back(cell), cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell is pushed after the loop, so an empty row gives one empty cell and a trailing
    // comma gives an empty last cell.
    cells.push_back(cell);
    return cells;
}

// The numbers of a layout report line, in order ("寸法 X , Y: 120 ミリ , 80 ミリ" -> 120, 80).
std::vector<double> numbersOf(const std::string& line) {
    std::vector<double> values;
    // Only the text after the first colon is read, so the words before it are never taken as
    // numbers; a line without a colon is read whole.
    const std::size_t colon = line.find(':');
    std::istringstream in(line.substr(colon == std::string::npos ? 0 : colon + 1));
    std::string word;
    while (in >> word) {
        // Words with no digit, such as units and lone commas, are skipped. std::stod then reads
        // the number at the start of a word that has one.
        if (word.find_first_of("0123456789") == std::string::npos) continue;
        values.push_back(std::stod(word));
    }
    return values;
}

TEST(OrderFigures, EveryBundledPatternAsTheLayoutCommandReportsItsFile) {
    ScratchDir dir("order-figures");
    const fs::path temp = dir.path() / "app" / "temp";
    std::string order = "name,pattern,qty\n";
    int n = 0;
    for (const PatternSource& p : bundledPatterns()) {
        // The last 8 characters, the length of ".lay.txt", are cut off, so "dat_01.lay.txt" gives
        // the stem "dat_01".
        const std::string stem = p.path.filename().string().substr(0, p.path.filename().string().size() - 8);
        // Each template is built into app/temp/<type>/<group>/<stem>.lay. The order names it as
        // type/group/stem, and the order run is given dir/app as --app-dir.
        const fs::path folder = temp / fs::u8path(p.type) / fs::u8path(p.group);
        fs::create_directories(folder);
        const auto built = runCli({"template", "build", p.path.string(), "-o", (folder / (stem + ".lay")).string()});
        ASSERT_EQ(built.status, 0) << built.err;
        // Rows are named part1, part2, … with quantity 1, and n counts them so the rows of
        // parts.csv can be counted against it at the end.
        order += "part" + std::to_string(++n) + "," + p.type + "/" + p.group + "/" + stem + ",1\n";
    }
    // This keeps an empty or short bundledPatterns() from passing the test with almost nothing
    // checked.
    ASSERT_GT(n, 50);
    testing::writeFile(dir.path() / "order.csv", order);
    const auto ran = runCli({"order", (dir.path() / "order.csv").string(), "-o", (dir.path() / "out").string(),
                             "--app-dir", (dir.path() / "app").string()});
    ASSERT_EQ(ran.status, 0) << ran.err;

    const std::string list = readFile(dir.path() / "out" / "parts.csv");
    std::istringstream rows(list);
    std::string row;
    std::getline(rows, row);  // the header
    int checked = 0;
    while (std::getline(rows, row)) {
        // A trailing CR is removed so CRLF rows leave no \r in the last cell, cells[12], which is
        // used as a file path.
        if (!row.empty() && row.back() == '\r') row.pop_back();
        const auto cells = csvCells(row);
        // Thirteen cells are expected: cells[1] is the pattern, cells[5] to cells[11] hold the
        // figures, and cells[12] is the part's file relative to out.
        ASSERT_EQ(cells.size(), 13u) << row;
        const fs::path file = dir.path() / "out" / cells[12];
        // The layout command is run again on the file the order wrote. back.dxf is overwritten for
        // each row and never read.
        const auto layout = runCli({"layout", file.string(), "-o", (dir.path() / "back.dxf").string()});
        ASSERT_EQ(layout.status, 0) << layout.err;
        std::map<std::string, std::vector<double>> report;
        std::istringstream lines(layout.out);
        std::string line;
        while (std::getline(lines, line)) report[line.substr(0, line.find_first_of(": "))] = numbersOf(line);
        const auto& size = report["寸法"];
        const auto& cut = report["切断"];
        const auto& bend = report["曲げ線"];
        // operator[] above inserts an empty vector for a missing line, so these counts turn a
        // missing or short line into a failure before the figures are indexed.
        ASSERT_EQ(size.size(), 2u) << layout.out;
        ASSERT_EQ(cut.size(), 3u) << layout.out;
        ASSERT_EQ(bend.size(), 2u) << layout.out;
        const std::string what = cells[1] + "\n" + layout.out;
        // The doubles are compared exactly, so the list must print the same decimals the layout
        // report prints.
        EXPECT_EQ(std::stod(cells[5]), size[0]) << what;
        EXPECT_EQ(std::stod(cells[6]), size[1]) << what;
        EXPECT_EQ(std::stod(cells[8]), cut[2]) << what;
        // Column 9 is the sum of the first two 切断 numbers, while column 8 is the third one.
        EXPECT_EQ(std::stod(cells[9]), cut[0] + cut[1]) << what;
        EXPECT_EQ(std::stod(cells[10]), bend[0]) << what;
        EXPECT_EQ(std::stod(cells[11]), bend[1]) << what;
        // The net area: something inside the outline, never more than its box (sizes rounded).
        const double area = std::stod(cells[7]);
        // The area bound is checked only when the first 切断 number is positive. For a 120 by 80
        // part the bound is 120.01 × 80.01 = 9602.0001.
        if (cut[0] > 0) {
            EXPECT_GT(area, 0) << what;
            EXPECT_LE(area, (size[0] + 0.01) * (size[1] + 0.01)) << what;
        }
        ++checked;
    }
    // Each row produced one pass of the loop, so this equals n only when parts.csv holds exactly
    // one row per ordered pattern.
    EXPECT_EQ(checked, n);
}

}  // namespace
}  // namespace pendrake::catalogue
