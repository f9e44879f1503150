// Reading template files: counts, field cuts, Shift-JIS, unread rows, missing and short files; the writer round trip.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/sjis.h"
#include "pipeline/template_file.h"
#include "pipeline/template_file_writer.h"
#include "support/files.h"

namespace pendrake {
namespace {

namespace fs = std::filesystem;

// Every record is 285 bytes; counted from 1, record r starts at byte (r-1)*285, and record 1 is
// the header holding the three counts.
constexpr std::size_t kSlot = 285;

// Builds template file bytes by hand, slot by slot, independent of the writer.
class LayBytes {
public:
    // The three counts go into the header as 16-bit values at offsets 17, 19 and 21; as the tests
    // show, the reader places the parameters after mainCount main records and the replacements
    // after varCount parameter records.
    LayBytes(std::int16_t mainCount, std::int16_t varCount, std::int16_t tikanCount) {
        slot(1);
        put16(0, 17, mainCount);
        put16(0, 19, varCount);
        put16(0, 21, tikanCount);
    }
    // Field text given as raw bytes (Shift-JIS), padded with blanks to the field width.
    void field(std::size_t record, std::size_t offset, std::size_t width, const std::string& raw) {
        slot(record);
        std::string f = raw;
        f.resize(width, ' ');
        bytes.replace((record - 1) * kSlot + offset, width, f);
    }
    // A whole main record with all eight fields.
    void mainRecord(std::size_t record, const std::string& code, const std::string& opt, const std::string& ex,
                    const std::string& ey, const std::string& dx = "0", const std::string& dy = "0") {
        field(record, 2, 2, code);
        field(record, 4, 3, opt);
        field(record, 7, 40, ex);
        field(record, 47, 40, ey);
        field(record, 87, 11, dx);
        field(record, 98, 11, dy);
        field(record, 109, 11, "0");
        field(record, 120, 11, "0");
    }
    // Value at offset 2 and caption at offset 13, 11 bytes each.
    void varRecord(std::size_t record, const std::string& value, const std::string& label) {
        field(record, 2, 11, value);
        field(record, 13, 11, label);
    }
    // A 108-byte expression at offset 2 and an 11-byte result at offset 110.
    void tikanRecord(std::size_t record, const std::string& expr, const std::string& result) {
        field(record, 2, 108, expr);
        field(record, 110, 11, result);
    }
    // Binary mode, so no line-end translation alters the fixed offsets.
    void writeTo(const fs::path& p) const {
        std::ofstream out(p, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string bytes;

private:
    // Grows with zero bytes up to the end of the record, so fields never set stay NUL; the tests
    // rely on the reader returning those bytes as NUL cells.
    void slot(std::size_t record) {
        if (bytes.size() < record * kSlot) bytes.resize(record * kSlot, '\0');
    }
    // Low byte first: 300 is 0x012C and is stored as 2C 01, the same order the writer's header is
    // checked for below.
    void put16(std::size_t record, std::size_t off, std::int16_t v) {
        const auto u = static_cast<std::uint16_t>(v);
        bytes[record * kSlot + off] = static_cast<char>(u & 0xFF);
        bytes[record * kSlot + off + 1] = static_cast<char>(u >> 8);
    }
};

class TemplateFileTest : public ::testing::Test {
protected:
    // The folder is named after the running test, so tests never share or remove each other's
    // files.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pd_tf_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Gives the Shift-JIS bytes a file holds for a piece of UTF-8 test text.
std::string sjis(const std::string& utf8) { return *utf8ToSjis(utf8); }
std::string nuls(std::size_t n) { return std::string(n, '\0'); }

// The reader cuts each field at its first single-byte blank, so trailing padding and anything
// after an inner blank are dropped.
TEST_F(TemplateFileTest, StandardArrangementFieldsAreCutAtTheFirstBlank) {
    // Counts 300, 50 and 50 give the standard arrangement: main rows in records 2 to 301,
    // parameters in 302 to 351, replacements in 352 to 401.
    LayBytes lay(300, 50, 50);
    // A three-character expression padded with 37 blanks; an expression with blanks between
    // its terms keeps only what stands before the first blank.
    lay.mainRecord(2, "56", "3", "1+2", "10 + 5", "12.5", "0");
    lay.mainRecord(3, "a6", "5", "", "");
    lay.field(3, 7, 40, std::string(40, '9'));  // a full field: all of it
    // 幅 takes two bytes in Shift-JIS, so nine blanks pad the 11-byte field.
    lay.varRecord(302, "120", sjis("幅"));       // one double-byte character and nine blanks
    // U+3000 becomes two non-blank bytes in Shift-JIS, so the cut never happens there; " lead"
    // begins with a blank and reads as empty.
    lay.varRecord(303, sjis("全角\xe3\x80\x80空白"), " lead");  // U+3000 does not cut; a leading blank empties
    lay.tikanRecord(352, "120/2", "60");
    // Record 401 is the last replacement row, index 49.
    lay.tikanRecord(401, "x1*2", "0");
    const fs::path p = dir / "std.lay";
    lay.writeTo(p);

    const TemplateRead read = readTemplateFile(p);
    EXPECT_EQ(read.state, TemplateFileState::complete);
    const auto& t = read.tables;
    EXPECT_EQ(t.mainTable[0][rowCode], "56");
    EXPECT_EQ(t.mainTable[0][rowOption], "3");
    EXPECT_EQ(t.mainTable[0][exprX], "1+2");
    EXPECT_EQ(t.mainTable[0][exprY], "10");
    EXPECT_EQ(t.mainTable[0][distX], "12.5");
    EXPECT_EQ(t.mainTable[1][exprX], std::string(40, '9'));
    EXPECT_EQ(t.mainTable[1][exprY], "");  // blanks only
    EXPECT_EQ(t.varTable[0][valueText], "120");
    EXPECT_EQ(t.varTable[0][labelText], "幅");
    EXPECT_EQ(t.varTable[1][valueText], "全角\xe3\x80\x80空白");
    EXPECT_EQ(t.varTable[1][labelText], "");
    EXPECT_EQ(t.tikanTable[0][exprText], "120/2");
    EXPECT_EQ(t.tikanTable[0][resultText], "60");
    EXPECT_EQ(t.tikanTable[49][exprText], "x1*2");
    // Slots left at zero bytes give NUL cells even inside the counts.
    EXPECT_EQ(t.mainTable[2][rowCode], nuls(2));
    // Row 300 is beyond every file record and stays empty in every cell.
    for (const auto& cell : t.mainTable[300]) EXPECT_EQ(cell, "");
}

TEST_F(TemplateFileTest, SmallMainCountMovesTheParametersUpAndLeavesNulCells) {
    // With only ten main records, those sit in records 2 to 11, so the parameters start at record
    // 12 and the replacement at record 14.
    LayBytes lay(10, 2, 1);
    for (std::size_t r = 2; r <= 11; ++r) lay.mainRecord(r, "56", "0", "10", "0");
    lay.varRecord(12, "100", "A");
    lay.varRecord(13, "50", "B");
    lay.tikanRecord(14, "100+50", "0");
    const fs::path p = dir / "ten.lay";
    lay.writeTo(p);

    const TemplateRead read = readTemplateFile(p);
    EXPECT_EQ(read.state, TemplateFileState::complete);
    const auto& t = read.tables;
    EXPECT_EQ(t.mainTable[9][rowCode], "56");
    // Unread rows: one NUL per field byte, neither "0" nor empty.
    EXPECT_EQ(t.mainTable[10][rowCode], nuls(2));
    EXPECT_EQ(t.mainTable[10][rowOption], nuls(3));
    EXPECT_EQ(t.mainTable[299][exprX], nuls(40));
    EXPECT_EQ(t.mainTable[299][posY], nuls(11));
    EXPECT_EQ(t.varTable[0][valueText], "100");
    EXPECT_EQ(t.varTable[1][labelText], "B");
    EXPECT_EQ(t.varTable[2][valueText], nuls(11));
    EXPECT_EQ(t.tikanTable[0][exprText], "100+50");
    EXPECT_EQ(t.tikanTable[1][exprText], nuls(108));
}

TEST_F(TemplateFileTest, CountsBeyondTheTablesAndNegativeCounts) {
    // 400 main records: 300 are taken, the parameters still start after all 400.
    LayBytes big(400, 1, -5);
    big.mainRecord(301, "56", "0", "last", "0");
    big.mainRecord(302, "56", "0", "beyond", "0");
    big.varRecord(402, "7", "P");
    const fs::path p = dir / "big.lay";
    big.writeTo(p);
    const auto t = readTemplate(p);
    EXPECT_EQ(t.mainTable[299][exprX], "last");
    EXPECT_EQ(t.mainTable[300][exprX], "");
    EXPECT_EQ(t.varTable[0][valueText], "7");
    EXPECT_EQ(t.tikanTable[0][exprText], nuls(108));  // a negative count reads nothing
}

// Each read starts from fresh tables, so neither a change made to a returned table nor an earlier
// read of another file carries into the next read.
TEST_F(TemplateFileTest, ReadingTwiceGivesTheSameTablesWhateverCameBefore) {
    LayBytes a(300, 50, 50);
    a.mainRecord(2, "56", "3", "1+2", "0");
    a.varRecord(302, "120", "W");
    const fs::path pa = dir / "a.lay";
    a.writeTo(pa);
    LayBytes b(1, 0, 0);
    b.mainRecord(2, "a8", "5", "0", "40");
    const fs::path pb = dir / "b.lay";
    b.writeTo(pb);

    TemplateTables t = readTemplate(pa);
    t.mainTable[0][distX] = "changed by a run";
    t = readTemplate(pb);
    t = readTemplate(pa);
    const TemplateTables again = readTemplate(pa);
    EXPECT_EQ(t.mainTable, again.mainTable);
    EXPECT_EQ(t.varTable, again.varTable);
    EXPECT_EQ(t.tikanTable, again.tikanTable);
    EXPECT_EQ(t.mainTable[0][distX], "0");
}

// No missing, empty or cut-off file makes the reader fail: each gives a state and tables of NUL
// cells.
TEST_F(TemplateFileTest, MissingEmptyAndShortFilesNeverFail) {
    const fs::path missing = dir / "none.lay";
    const TemplateRead m = readTemplateFile(missing);
    EXPECT_EQ(m.state, TemplateFileState::missing);
    EXPECT_FALSE(fs::exists(missing)) << "the reader must not create the file";
    EXPECT_EQ(m.tables.mainTable[0][rowCode], nuls(2));
    EXPECT_EQ(m.tables.varTable[0][valueText], nuls(11));
    EXPECT_EQ(readTemplateFile(dir).state, TemplateFileState::missing);  // a folder

    const fs::path empty = dir / "empty.lay";
    // An empty file is reported as short, and its tables equal those of a missing file.
    std::ofstream(empty).close();
    const TemplateRead e = readTemplateFile(empty);
    EXPECT_EQ(e.state, TemplateFileState::shortFile);
    EXPECT_EQ(e.tables.mainTable, m.tables.mainTable);

    // The file ends in the middle of the first main record's exprX: what is there is read,
    // the rest of the record is zero bytes.
    LayBytes cut(300, 50, 50);
    cut.mainRecord(2, "56", "3", "1+2", "4");
    // Record 2 starts at byte 285; keeping nine of its bytes leaves the code at offsets 2 and 3,
    // the option at 4 to 6, and "1+" at 7 and 8, with no blank left to cut at.
    cut.bytes.resize(285 + 9);
    const fs::path shortFile = dir / "short.lay";
    cut.writeTo(shortFile);
    const TemplateRead s = readTemplateFile(shortFile);
    EXPECT_EQ(s.state, TemplateFileState::shortFile);
    EXPECT_EQ(s.tables.mainTable[0][rowCode], "56");
    EXPECT_EQ(s.tables.mainTable[0][exprX], std::string("1+") + nuls(38));
    EXPECT_EQ(s.tables.mainTable[0][exprY], nuls(40));
    EXPECT_EQ(s.tables.varTable[49][labelText], nuls(11));
}

// Default tables built the same way as the shared fixture's zeroTables.
TemplateTables zeroTables() {
    return blankTemplateTables();
}

TEST_F(TemplateFileTest, WriterRoundTripsEveryCellAndWritesTheStandardArrangement) {
    TemplateTables t = zeroTables();
    t.mainTable[0] = {"a6", "10", "x1", "0", "0", "0", "0", "0"};
    t.mainTable[299][exprX] = std::string(40, '7');
    t.mainTable[5][rowOption] = "";
    t.varTable[0] = {"200", "板の幅"};
    // A caption of eleven NUL bytes is written as they are and must read back unchanged.
    t.varTable[49] = {"5", std::string(11, '\0')};
    t.tikanTable[0] = {"200/2", "100"};
    t.tikanTable[49][exprText] = std::string(108, '1');
    const fs::path p = dir / "round.lay";
    const TemplateWriteResult w = writeTemplateFile(p, t);
    ASSERT_TRUE(w.ok()) << w.message;
    // The writer always writes the standard arrangement of 401 records: header, 300 main, 50
    // parameter and 50 replacement.
    EXPECT_EQ(fs::file_size(p), 401u * 285u);

    const TemplateRead r = readTemplateFile(p);
    EXPECT_EQ(r.state, TemplateFileState::complete);
    EXPECT_EQ(r.tables.mainTable, t.mainTable);
    EXPECT_EQ(r.tables.varTable, t.varTable);
    EXPECT_EQ(r.tables.tikanTable, t.tikanTable);

    const std::string bytes = testing::readFile(p);
    // The counts 300, 50 and 50, each as a little-endian 16-bit value.
    EXPECT_EQ(bytes.substr(17, 6), std::string("\x2c\x01\x32\x00\x32\x00", 6));
    // The caption in Shift-JIS, padded with blanks, in record 302.
    EXPECT_EQ(bytes.substr(301 * 285 + 13, 11), sjis("板の幅") + "     ");
}

// Every refusal must name the table, row, column and error, give a message, and leave the existing
// file exactly as it was.
TEST_F(TemplateFileTest, WriterRefusesCellsThatCannotBeReadBackAndKeepsTheOldFile) {
    const fs::path p = dir / "keep.lay";
    std::ofstream(p) << "old";
    struct Case {
        const char* why;
        int table;  // 0 main, 1 var, 2 tikan
        int row, col;
        std::string cell;
        TemplateWriteError error;
    };
    const Case cases[] = {
        {"41 bytes in a 40-byte field", 0, 3, exprX, std::string(41, '1'), TemplateWriteError::cellTooLong},
        {"six double-byte characters need 12 of 11 bytes", 1, 0, labelText, "一二三四五六", TemplateWriteError::cellTooLong},
        {"an emoji has no Shift-JIS form", 2, 1, exprText, "1+\xF0\x9F\x98\x80", TemplateWriteError::cellNotSjis},
        {"a blank would cut the cell", 0, 0, exprY, "1 + 2", TemplateWriteError::cellHasBlank},
    };
    for (const auto& c : cases) {
        TemplateTables t = zeroTables();
        // Picks the case's cell in the table numbered the same way as the result's table.
        std::string* cell = c.table == 0 ? &t.mainTable[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)]
                            : c.table == 1 ? &t.varTable[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)]
                                           : &t.tikanTable[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)];
        *cell = c.cell;
        const TemplateWriteResult w = writeTemplateFile(p, t);
        EXPECT_EQ(w.error, c.error) << c.why;
        EXPECT_EQ(w.row, c.row) << c.why;
        EXPECT_EQ(w.column, c.col) << c.why;
        EXPECT_EQ(static_cast<int>(w.table), c.table) << c.why;
        EXPECT_FALSE(w.message.empty()) << c.why;
    }
    std::ifstream in(p);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "old");
    // Only keep.lay remains in the folder, so no refused write leaves a temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";

    // A folder that does not exist is reported as cannotWrite, not as a cell error.
    const TemplateWriteResult noFolder = writeTemplateFile(dir / "no" / "such.lay", zeroTables());
    EXPECT_EQ(noFolder.error, TemplateWriteError::cannotWrite);
}

}  // namespace
}  // namespace pendrake
