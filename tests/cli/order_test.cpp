// pendrake-cli order, run as the built program: good and refused lines, names, quantities, encodings, jobs, marks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/sjis.h"
#include "support/cli_runner.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;

using pendrake::testing::readFile;
using pendrake::testing::writeFile;
using Ran = pendrake::testing::CliResult;

const fs::path kPlate = fs::path(PENDRAKE_SOURCE_DIR) / "examples" / "plate.lay";
// Columns 1 and 2 carry values for the pattern's parameters 1 and 2. The first test shows blank
// cells draw as generate does with no --set for them, and filled cells as the matching --set.
const std::string kHeader = "name,pattern,qty,1,2,material,thickness,note\n";

class OrderCliTest : public ::testing::Test {
protected:
    // Each test gets a folder named after itself, so tests never share files; removing it first
    // clears anything an aborted earlier run left behind. The pattern is copied beside order.csv,
    // where each line's pattern column names it as plate.lay.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pd_order_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(kPlate, dir / "plate.lay");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The order file's bytes as given; the parts go to dir/out.
    Ran order(const std::string& bytes, std::vector<std::string> extra = {}, const std::string& out = "out") {
        // Every call overwrites order.csv in the same folder. The extra arguments go after -o, so
        // cases can add --jobs or --mark.
        writeFile(dir / "order.csv", bytes);
        std::vector<std::string> args = {"order", (dir / "order.csv").string(), "-o", (dir / out).string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return pendrake::testing::runCli(args);
    }

    // Splits parts.csv on CRLF only. A trailing CRLF ends the loop without an empty row: for
    // "a\r\nb\r\n", "a" is taken and at moves to 3, then "b" is taken and at moves to 6, the size,
    // so there are 2 rows. Text after the last CRLF is taken whole, because find returns npos.
    std::vector<std::string> partsRows(const std::string& out = "out") {
        std::vector<std::string> rows;
        std::string text = readFile(dir / out / "parts.csv");
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find("\r\n", at);
            rows.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return rows;
    }

    fs::path dir;
};

// Each part must be byte for byte what generate writes in dxf2000 for the same pattern and values,
// and parts.csv gains a header plus one row per good line.
TEST_F(OrderCliTest, EveryGoodLineIsTheFileGenerateWritesAndARowOfTheList) {
    const Ran r = order(kHeader + "left,plate.lay,2,,,SS400,3,first\n"
                                  "right,plate.lay,5,150,90,SUS304,1.5,\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    struct Case {
        const char* name;
        std::vector<std::string> sets;
    } cases[] = {{"left", {}}, {"right", {"--set", "1=150", "--set", "2=90"}}};
    for (const Case& c : cases) {
        std::vector<std::string> args = {"generate", (dir / "plate.lay").string(), "-o", (dir / "g.dxf").string(),
                                         "--format", "dxf2000"};
        args.insert(args.end(), c.sets.begin(), c.sets.end());
        ASSERT_EQ(pendrake::testing::runCli(args).status, 0);
        EXPECT_EQ(readFile(dir / "out" / (std::string(c.name) + ".dxf")), readFile(dir / "g.dxf")) << c.name;
    }
    const auto rows = partsRows();
    ASSERT_EQ(rows.size(), 3u);
    // The list starts with a UTF-8 byte order mark. The order's parameter columns and note are not
    // echoed; measured figures and the file name follow the material and thickness.
    EXPECT_EQ(rows[0], "\xEF\xBB\xBF"
                       "name,pattern,qty,material,thickness,width_mm,height_mm,area_mm2,cut_length_mm,pierces,"
                       "bend_lines,bend_length_mm,file");
    // Cutting at the first figure leaves only the columns echoed from the order, so the comparison
    // does not depend on the measured values.
    EXPECT_EQ(rows[1].substr(0, rows[1].find(",200,")), "left,plate.lay,2,SS400,3");
    EXPECT_EQ(rows[1].substr(rows[1].rfind(',')), ",left.dxf");
    EXPECT_EQ(rows[2].substr(0, rows[2].find(",150,")), "right,plate.lay,5,SUS304,1.5");
}

TEST_F(OrderCliTest, EachBadLineIsNamedWithItsLineAndReasonAndTheOthersAreWritten) {
    struct Case {
        const char* line;     // the bad line (line 3 of the file, after one good line)
        const char* reason;   // what stderr says of it
    } cases[] = {
        {"bad,nowhere.lay,1,,,,,", "no such pattern"},
        {"bad,no/such/dat_01,1,,,,,", "no such pattern"},
        {"bad,,1,,,,,", "no pattern"},
        {"bad,plate.lay,1,abc,,,,", "数値を入力してください"},
        {"bad,plate.lay,1,1e3,,,,", "数値を入力してください"},
        {",plate.lay,1,,,,,", "the name is empty"},
        {"good,plate.lay,1,,,,,", "already used on line 2"},
        {"GOOD,plate.lay,1,,,,,", "already used on line 2"},
        {"a/b,plate.lay,1,,,,,", "could leave the folder"},
        {"a\\b,plate.lay,1,,,,,", "could leave the folder"},
        {"..,plate.lay,1,,,,,", "could leave the folder"},
        {"x..y,plate.lay,1,,,,,", "could leave the folder"},
        {"\"a\tb\",plate.lay,1,,,,,", "could leave the folder"},
        {".hidden,plate.lay,1,,,,,", "starts with '.'"},
        {"bad,plate.lay,0,,,,,", "qty '0' is not a whole number"},
        {"bad,plate.lay,-2,,,,,", "qty '-2'"},
        {"bad,plate.lay,1.5,,,,,", "qty '1.5'"},
        {"bad,plate.lay,,,,,,", "qty ''"},
        {"bad,plate.lay,1000001,,,,,", "qty '1000001'"},
    };
    for (const Case& c : cases) {
        // Clearing the output each round makes the existence and listing checks describe this case
        // alone.
        fs::remove_all(dir / "out");
        const Ran r = order(kHeader + "good,plate.lay,1,,,,,\n" + c.line + "\nlast,plate.lay,1,,,,,\n");
        EXPECT_EQ(r.status, 1) << c.line;
        EXPECT_NE(r.err.find("line 3: not written: "), std::string::npos) << c.line << "\n" << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.line << "\n" << r.err;
        EXPECT_TRUE(fs::exists(dir / "out" / "good.dxf")) << c.line;
        EXPECT_TRUE(fs::exists(dir / "out" / "last.dxf")) << c.line;
        EXPECT_EQ(partsRows().size(), 3u) << c.line;
        // Nothing beside the output folder, and no temporary file left in it.
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string n = e.path().filename().string();
            EXPECT_TRUE(n == "out" || n == "order.csv" || n == "plate.lay" || n == "g.dxf") << n;
        }
        for (const auto& e : fs::directory_iterator(dir / "out")) {
            const std::string n = e.path().filename().string();
            EXPECT_TRUE(n == "good.dxf" || n == "last.dxf" || n == "parts.csv") << c.line << ": " << n;
        }
    }
}

// A quoted name keeps its comma and doubled quotes. The full-width digit is read as 3, and blanks
// around the name and quantity are dropped. The list quotes again every field holding a comma or
// quote.
TEST_F(OrderCliTest, QuantitiesAndNamesAsTheListKeepsThem) {
    const Ran r = order(kHeader + "\"部品,1\",plate.lay,３,,,\"鋼板 \"\"A\"\"\",2,\n"
                                  "  spaced  ,plate.lay, 7 ,,,,,\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "out" / "部品,1.dxf"));
    EXPECT_TRUE(fs::exists(dir / "out" / "spaced.dxf"));
    const auto rows = partsRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].rfind("\"部品,1\",plate.lay,3,\"鋼板 \"\"A\"\"\",2,", 0), 0u) << rows[1];
    EXPECT_EQ(rows[1].substr(rows[1].rfind(",\"")), ",\"部品,1.dxf\"");
    EXPECT_EQ(rows[2].rfind("spaced,plate.lay,7,,,", 0), 0u) << rows[2];
}

TEST_F(OrderCliTest, UtfEightWithAndWithoutBomAndShiftJisGiveTheSameParts) {
    const std::string text = "name,pattern,qty,1,material\r\n底板,plate.lay,2,180,鉄\r\n\"側板\r\n左\",plate.lay,1,,\r\n";
    const auto sjis = pendrake::utf8ToSjis(text);
    ASSERT_TRUE(sjis);
    const std::string forms[] = {text, "\xEF\xBB\xBF" + text, *sjis};
    std::string first;
    for (const std::string& bytes : forms) {
        fs::remove_all(dir / "out");
        const Ran r = order(bytes);
        EXPECT_EQ(r.status, 1) << r.err;  // the name with a line break in it
        EXPECT_NE(r.err.find("line 3: not written: the name"), std::string::npos) << r.err;
        const std::string list = readFile(dir / "out" / "parts.csv");
        EXPECT_NE(list.find("底板,plate.lay,2,鉄,"), std::string::npos) << list;
        EXPECT_TRUE(fs::exists(dir / "out" / "底板.dxf"));
        // The first form's list and drawing become the reference that every form, itself included,
        // must match.
        if (first.empty()) first = list + readFile(dir / "out" / "底板.dxf");
        EXPECT_EQ(list + readFile(dir / "out" / "底板.dxf"), first);
    }
}

// 24 parts with differing quantities and sizes are drawn with one job, four jobs and the default.
// Every file must come out byte-identical, and the list holds a header plus 24 rows.
TEST_F(OrderCliTest, TheSameBytesWhateverTheJobs) {
    std::string text = kHeader;
    for (int i = 0; i < 24; ++i)
        text += "p" + std::to_string(i) + ",plate.lay," + std::to_string(i + 1) + "," + std::to_string(100 + i * 5) +
                "," + std::to_string(60 + i) + ",,,\n";
    ASSERT_EQ(order(text, {"--jobs", "1"}, "one").status, 0);
    ASSERT_EQ(order(text, {"--jobs", "4"}, "four").status, 0);
    ASSERT_EQ(order(text, {}, "all").status, 0);
    for (const auto& e : fs::directory_iterator(dir / "one")) {
        const fs::path name = e.path().filename();
        EXPECT_EQ(readFile(dir / "four" / name), readFile(e.path())) << name;
        EXPECT_EQ(readFile(dir / "all" / name), readFile(e.path())) << name;
    }
    EXPECT_EQ(partsRows("one").size(), 25u);
}

TEST_F(OrderCliTest, AMarkIsTextOnLayerMarkAndNothingElseChanges) {
    const std::string text = kHeader + "tag,plate.lay,4,,,,,\n";
    ASSERT_EQ(order(text, {}, "plain").status, 0);
    ASSERT_EQ(order(text, {"--mark"}, "marked").status, 0);
    const std::string plain = readFile(dir / "plain" / "tag.dxf");
    const std::string marked = readFile(dir / "marked" / "tag.dxf");
    EXPECT_EQ(plain.find("TEXT\r\n"), std::string::npos);
    // In DXF each entity starts with group code 0. The entity is cut at the next code 0, searched
    // from text_at+5 so the entity's own start is skipped.
    const std::size_t text_at = marked.find("  0\r\nTEXT\r\n");
    ASSERT_NE(text_at, std::string::npos);
    const std::string entity = marked.substr(text_at, marked.find("  0\r\n", text_at + 5) - text_at);
    EXPECT_NE(entity.find("  8\r\nMARK\r\n"), std::string::npos) << entity;
    // Code 8 gives the layer and code 1 the text, the part's name followed by x and its quantity.
    EXPECT_NE(entity.find("  1\r\ntag x4\r\n"), std::string::npos) << entity;
    EXPECT_NE(marked.find("  2\r\nMARK\r\n"), std::string::npos);  // the layer's table entry
    // The figures are those of the cut alone.
    EXPECT_EQ(readFile(dir / "plain" / "parts.csv"), readFile(dir / "marked" / "parts.csv"));
}

// Status 2 means the run stopped before drawing anything, so parts.csv must not exist. The same
// holds for a missing order file and for an output folder whose parent does not exist.
TEST_F(OrderCliTest, UnusableFilesAndArgumentsStopBeforeAnythingIsWritten) {
    struct Case {
        std::string bytes;
        std::vector<std::string> extra;
        const char* says;
    } cases[] = {
        {"name,pattern,1\nx,plate.lay,1\n", {}, "no column 'qty'"},
        {"name,pattern,qty,qty\n", {}, "twice"},
        {"name,pattern,qty\n\"open,plate.lay,1\n", {}, "line 2: a quoted field is not closed"},
        {"", {}, "empty"},
        {kHeader, {"--jobs", "0"}, "--jobs"},
        {kHeader, {"--jobs", "x"}, "--jobs"},
    };
    for (const Case& c : cases) {
        const Ran r = order(c.bytes, c.extra);
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "out" / "parts.csv")) << c.says;
    }
    const Ran missing = pendrake::testing::runCli({"order", (dir / "none.csv").string(), "-o", (dir / "out").string()});
    EXPECT_EQ(missing.status, 2);
    const Ran deep = order(kHeader, {}, "no/such/folder");
    EXPECT_EQ(deep.status, 2);
    // Not even the missing parent folders are created.
    EXPECT_FALSE(fs::exists(dir / "no"));
}

}  // namespace
