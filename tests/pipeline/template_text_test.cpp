// The text form of templates: authoring errors with their place, and the round trip through the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "pipeline/template_check.h"
#include "pipeline/template_file.h"
#include "pipeline/template_file_writer.h"
#include "pipeline/template_text.h"

namespace pendrake {
namespace {

namespace fs = std::filesystem;

// A small template that several tests share. It has a comment line and two parameter rows; the
// second row has a run of tabs and a trailing comment. Then come a blank line, one replacement
// row, and four main rows closed by the end row "0". checkTemplate finds no problem in it.
const char* kSmallTemplate =
    "# a plate\n"
    "[parameters]\n"
    "120\t全幅W\n"
    "80\t\t\t高さH\t# columns may be lined up with several tabs\n"
    "\n"
    "[replacements]\n"
    "120/2\n"
    "[main]\n"
    "56\t0\t120\t0\n"
    "58\t0\t0\t80\n"
    "54\t0\t120\n"
    "52\t0\t0\t80\n"
    "0\n";

// Parameter rows put their first cell in valueText and their second in labelText. Every row up to
// the 300th that the text leaves out is filled with "0" cells.
TEST(TemplateText, ReadsSectionsCellsAndDefaults) {
    const auto r = parseTemplateText(kSmallTemplate, "plate.lay.txt");
    // The streamed text is built only when the assertion fails, so errors[0] is read only after a
    // failed parse.
    ASSERT_TRUE(r.ok()) << formatTextError(r.errors[0]);
    const auto& t = r.tables;
    EXPECT_EQ(t.varTable[0][valueText], "120");
    EXPECT_EQ(t.varTable[1][labelText], "高さH");
    EXPECT_EQ(t.varTable[2][valueText], "0") << "rows not given are 0 cells";
    EXPECT_EQ(t.tikanTable[0][exprText], "120/2");
    EXPECT_EQ(t.tikanTable[0][resultText], "0");
    // The third main row "54\t0\t120" has three cells, so exprY and every later cell, posY
    // included, read as "0".
    EXPECT_EQ(t.mainTable[2][exprY], "0") << "cells left off at the end of a row are 0";
    EXPECT_EQ(t.mainTable[2][posY], "0");
    EXPECT_EQ(t.mainTable[4][rowCode], "0");
    EXPECT_EQ(t.mainTable[299][rowCode], "0");
    EXPECT_EQ(t.mainTable[300][rowCode], "") << "row 300 is never part of a file";
}

TEST(TemplateText, EmptyCellsCrLfAndByteOrderMark) {
    // A leading UTF-8 byte order mark is skipped, and CR LF ends a line just as LF does. The pair
    // "" writes an empty cell; an omitted cell instead reads as "0". posY is the eighth cell, here
    // "4".
    const auto r = parseTemplateText("\xEF\xBB\xBF[main]\r\n56\t\"\"\t10\t0\t1\t2\t3\t4\r\n", "x");
    ASSERT_TRUE(r.ok()) << formatTextError(r.errors[0]);
    EXPECT_EQ(r.tables.mainTable[0][rowOption], "");
    EXPECT_EQ(r.tables.mainTable[0][posY], "4");
}

// One refused text: why labels the trace, line and column give the 1-based place of the first
// error, and says is a fragment its message must contain.
struct ErrorCase {
    const char* why;
    std::string text;
    int line, column;
    const char* says;
};

// Columns count characters, not bytes: in "120\t幅" plus an emoji, 幅 is column 5 and the emoji
// column 6. Field sizes count Shift-JIS bytes, so ten full-width characters take 20 bytes of an
// 11-byte caption. Invalid UTF-8 is placed at column 1 of its line. A missing direction or copy
// digit is placed at column 2, the code's second character.
TEST(TemplateText, AuthoringErrorsNameFileLineAndColumn) {
    const std::string fortyOne(41, '1');
    const ErrorCase cases[] = {
        {"an expression longer than its 40-byte field", "[main]\n56\t0\t" + fortyOne + "\t0\n", 2, 6, "41 bytes"},
        {"a caption of ten full-width characters in an 11-byte field", "[parameters]\n120\t長い名前のパラメータ\n", 2, 5,
         "20 bytes"},
        {"a default that does not fit its field", "[parameters]\n123456789012\tW\n", 2, 1, "field holds 11"},
        {"a code longer than its two bytes", "[main]\n566\t0\t1\t0\n", 2, 1, "field holds 2"},
        {"a character that has no Shift-JIS form", "[parameters]\n120\t幅\xF0\x9F\x98\x80\n", 2, 6, "no Shift-JIS form"},
        {"an accented letter, not in code page 932", "[parameters]\n120\tcafé\n", 2, 8, "no Shift-JIS form"},
        {"a blank inside an expression, cut by the file", "[main]\n56\t0\t100 +2\t0\n", 2, 9, "blank"},
        {"a leading blank before the code", "[main]\n 56\t0\t1\t0\n", 2, 1, "blank"},
        {"an unknown row kind", "[main]\n56\t0\t1\t0\nx6\t0\t1\t0\n", 3, 1, "unknown row kind 'x6'"},
        {"an empty code", "[main]\n\"\"\t0\t1\t0\n", 2, 1, "unknown row kind"},
        {"a line row without a direction", "[main]\n55\t0\t1\t0\n", 2, 2, "direction digit"},
        {"a copy row with code 0", "[main]\np0\t0\t1\t2\n", 2, 2, "copy code"},
        {"a block marker other than l0 and l5", "[main]\nl3\n", 2, 1, "block marker"},
        {"a ninth cell in a main row", "[main]\n56\t0\t1\t0\t0\t0\t0\t0\t9\n", 2, 18, "too many cells"},
        {"a third cell in a parameter row", "[parameters]\n120\tW\textra\n", 2, 7, "too many cells"},
        {"a row before any section", "56\t0\t1\t0\n", 1, 1, "before any section"},
        {"an unknown section", "[mian]\n", 1, 1, "unknown section"},
        {"a section given twice", "[main]\n[main]\n", 2, 1, "twice"},
        {"a control character", "[main]\n56\t0\t1\x01\t0\n", 2, 7, "control character U+0001"},
        {"bytes that are not UTF-8", "[parameters]\n120\t\x95\x9D\n", 2, 1, "not valid UTF-8"},
    };
    // SCOPED_TRACE tags each failure with the case's why. The ASSERT_FALSE ends the whole test at
    // the first case that parses.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto r = parseTemplateText(c.text, "src/dat_01.lay.txt");
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.errors[0].file, "src/dat_01.lay.txt");
        EXPECT_EQ(r.errors[0].line, c.line);
        EXPECT_EQ(r.errors[0].column, c.column);
        EXPECT_NE(r.errors[0].message.find(c.says), std::string::npos) << r.errors[0].message;
    }
}

TEST(TemplateText, TooManyRowsAndEveryProblemOfATextAreReported) {
    std::string text = "[main]\n";
    for (int i = 0; i < 301; ++i) text += "56\t0\t1\t0\n";
    auto r = parseTemplateText(text, "long");
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0].line, 302);
    EXPECT_NE(r.errors[0].message.find("more than 300 main rows"), std::string::npos);

    // Parsing goes on after an error, so three faulty lines give three errors in line order.
    // formatTextError prints each as "file:line:column: ". For example, "56\t0\t1 0" has its blank
    // at column 7.
    r = parseTemplateText("[parameters]\n120\tcafé\n[main]\nx6\n56\t0\t1 0\n", "many");
    ASSERT_EQ(r.errors.size(), 3u);
    EXPECT_EQ(formatTextError(r.errors[0]).substr(0, 9), "many:2:8:");
    EXPECT_EQ(formatTextError(r.errors[1]).substr(0, 9), "many:4:1:");
    EXPECT_EQ(formatTextError(r.errors[2]).substr(0, 10), "many:5:7: ");
}

// The limits themselves are accepted: 11 digits for a default, 40 characters for an expression,
// and 11 digits in the fifth main cell. The label "全幅ＷＸＹZ" is five full-width characters at 2
// bytes each plus one at 1 byte, exactly 11 Shift-JIS bytes.
TEST(TemplateText, CellsThatFillTheirFieldExactlyAreAccepted) {
    const std::string forty(40, '9');
    const auto r = parseTemplateText(
        "[parameters]\n12345678901\t全幅ＷＸＹZ\n[main]\na6\t100\t" + forty + "\t0\t12345678901\n", "x");
    ASSERT_TRUE(r.ok()) << formatTextError(r.errors[0]);
    EXPECT_EQ(r.tables.varTable[0][labelText], "全幅ＷＸＹZ");
    EXPECT_EQ(r.tables.mainTable[0][exprX], forty);
}

// A scratch file name that no other test uses.
fs::path scratch(const std::string& name) {
    // The process id keeps names apart between test processes running at the same time, and the
    // given name keeps files of one process apart.
    return fs::temp_directory_path() / ("pendrake-text-" + std::to_string(::getpid()) + "-" + name);
}

// Encodes the tables to file bytes in memory. A failed encode records a test failure but still
// returns whatever bytes were produced.
std::string bytesOf(const TemplateTables& t) {
    std::string bytes;
    EXPECT_TRUE(encodeTemplateFile(t, bytes).ok());
    return bytes;
}

// Text -> file; the file dumped and built again gives the same bytes.
void expectRoundTrip(const std::string& text) {
    const auto first = parseTemplateText(text, "a");
    ASSERT_TRUE(first.ok()) << formatTextError(first.errors[0]);
    const fs::path lay = scratch("roundtrip.lay");
    ASSERT_TRUE(writeTemplateFile(lay, first.tables).ok());
    const auto read = readTemplateFile(lay);
    // The file is removed before the assertions below, because a failed ASSERT returns from this
    // function and would leave it in the temporary folder.
    fs::remove(lay);
    ASSERT_EQ(read.state, TemplateFileState::complete);
    // The tables read from the file are printed back to text, and that text must report no cell it
    // could not carry.
    const auto printed = printTemplateText(read.tables);
    EXPECT_TRUE(printed.problems.empty());
    const auto second = parseTemplateText(printed.text, "b");
    ASSERT_TRUE(second.ok()) << formatTextError(second.errors[0]) << "\n" << printed.text;
    // The two parses are compared by their encoded bytes. The next line checks that printing the
    // rebuilt tables gives the same text again.
    EXPECT_EQ(bytesOf(second.tables), bytesOf(first.tables)) << printed.text;
    EXPECT_EQ(printTemplateText(second.tables).text, printed.text);
}

TEST(TemplateText, DumpOfABuiltFileBuildsToTheSameBytes) {
    expectRoundTrip(kSmallTemplate);
    // Cells a dump must carry although no run reads them: distances and positions as
    // stored, empty cells, rows after the end row, parameter rows past a gap, full fields.
    expectRoundTrip(
        "[parameters]\n120\t全幅W\n0\t0\n0\t説明だけ\n\"\"\t\"\"\n[replacements]\n0\n1+1\t2\n"
        "[main]\n06\t3\t0\t0\t12.5\t-7\t100\t200\n"
        "56\t\"\"\t120\t0\n0\n0\nc8\t5\t0\t10\n"  // rows after the end row
        "a9\t100\t" + std::string(40, '1') + "\t" + std::string(40, '2') + "\n");
    // Block markers l0 and l5 and a copy row whose second cell is "00" survive the round trip. So
    // does the empty text.
    expectRoundTrip("[main]\nl0\nl5\np9\t00\t1\t1\n");
    expectRoundTrip("");
}

// A first cell starting with "[" is printed after a tab, so the line is not read as a section.
TEST(TemplateText, AFirstCellThatLooksLikeASectionRoundTrips) {
    // A line that starts with a tab reads its first cell after the tab. So "[g(a1" becomes the
    // value of parameter 2, and "\t[main]\t3" is a replacement row, not a section header.
    const auto r = parseTemplateText("[parameters]\n5\twi\n\t[g(a1\n[replacements]\n\t[main]\t3\n", "brackets");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.tables.varTable[1][valueText], "[g(a1");
    const auto printed = printTemplateText(r.tables);
    EXPECT_TRUE(printed.problems.empty());
    const auto again = parseTemplateText(printed.text, "printed");
    ASSERT_TRUE(again.ok()) << printed.text;
    // Only parameters and replacements are compared, the two sections this text fills.
    EXPECT_EQ(again.tables.varTable, r.tables.varTable);
    EXPECT_EQ(again.tables.tikanTable, r.tables.tikanTable);
}

TEST(TemplateText, PrintingReportsCellsTheTextFormCannotCarry) {
    TemplateTables t;
    // Every cell is set to "0", so only the two cells set below can be ones the text form cannot
    // carry.
    for (auto& row : t.mainTable) row.fill("0");
    for (auto& row : t.varTable) row.fill("0");
    for (auto& row : t.tikanTable) row.fill("0");
    // Eleven NUL bytes fill the label field. Printing reports this as "parameter 1", counting rows
    // from 1.
    t.varTable[0][labelText] = std::string(11, '\0');  // a row the file's counts left unread
    // A cell starting with "#" would read back as a comment. Index 3 is reported as main row 4,
    // after the parameter's problem.
    t.mainTable[3][exprX] = "#1";
    const auto printed = printTemplateText(t);
    ASSERT_EQ(printed.problems.size(), 2u);
    EXPECT_NE(printed.problems[0].find("parameter 1"), std::string::npos);
    EXPECT_NE(printed.problems[1].find("main row 4"), std::string::npos);
}

// Texts made of the pieces that trouble a reader (tabs, blanks, brackets, cut multi-byte
// characters, section names) are either read or refused with a place, never more.
TEST(TemplateText, ArbitraryTextIsReadOrRefusedWithAPlace) {
    const char* pieces[] = {"\t", " ", "\n", "\r\n", "[main]", "[parameters]", "[replacements]", "\"\"", "#", "0",
                            "56", "a6", "p1", "l0", "x1", "120", "幅", "\xE5", "\xA4", "é", "(", "\x01", "[", "]"};
    // A fixed seed makes the same 500 texts on every run, so a failure can be reproduced.
    unsigned seed = 12345;
    for (int n = 0; n < 500; ++n) {
        std::string text;
        // One linear congruential step; its upper bits, taken modulo 80, give a piece count of 1
        // to 80.
        const int count = 1 + static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % 80;
        for (int k = 0; k < count; ++k) text += pieces[((seed = seed * 1103515245u + 12345u) >> 16) % std::size(pieces)];
        const auto r = parseTemplateText(text, "random");
        // Every error carries a line and column of at least 1 and a nonempty message, whether or
        // not the text is accepted.
        for (const auto& e : r.errors) {
            EXPECT_GE(e.line, 1);
            EXPECT_GE(e.column, 1);
            EXPECT_FALSE(e.message.empty());
        }
        // An accepted text must print to a text that parses again to tables with the same encoded
        // bytes.
        if (r.ok()) {
            const auto printed = printTemplateText(r.tables);
            const auto again = parseTemplateText(printed.text, "printed");
            ASSERT_TRUE(again.ok()) << text << "\n--\n" << printed.text;
            EXPECT_EQ(bytesOf(again.tables), bytesOf(r.tables));
        }
    }
}

TEST(TemplateCheck, ReportsEveryProblemWithItsRowInsteadOfStoppingAtTheFirst) {
    const auto r = parseTemplateText(
        "[parameters]\n120\tW\n120\tH\n[replacements]\n1/0\n(2\n"
        "[main]\n56\t0\t120\t5\n"     // row 1: a rightward line with a y expression
        "58\t0\t3\t80\n"              // row 2: an upward line with an x expression
        "a6\t0\t10\n"                 // row 3: an arc without a radius
        "p1\t0\t0\t2\n"               // row 4: a copy row without a first row
        "56\t0\t1/0\n"                // row 5: division by zero
        "a6\t5\t10\n"                 // row 6: an arc row right before the end row
        "0\n",
        "bad");
    // The text form accepts this template. Every problem below comes from checkTemplate, which
    // keeps going after each one.
    ASSERT_TRUE(r.ok());
    const auto problems = checkTemplate(r.tables);
    std::vector<std::string> where;
    for (const auto& p : problems) where.push_back(p.where);
    // Authoring findings first (row 3's arc is followed by a copy row, row 6's by the end
    // row), then the evaluation, then the row checks.
    const std::vector<std::string> expected{"parameter 2",       "main row 3", "main row 6", "replacement row 1",
                                            "replacement row 2", "main row 5", "main row 1", "main row 2",
                                            "main row 3",        "main row 4"};
    EXPECT_EQ(where, expected);
    // where is compared first, so a mismatch shows the whole list. The size assertion then guards
    // the indexed reads below.
    ASSERT_EQ(problems.size(), expected.size());
    // The indices follow the expected order: 3 and 4 are the replacement rows, 6 is main row 1, 8
    // is the second finding for main row 3, and 9 is main row 4.
    EXPECT_NE(problems[3].text.find("0で割っているものがあります・・置換の表の 1行目"), std::string::npos);
    EXPECT_NE(problems[4].text.find("()の使い方を調べてみてください"), std::string::npos);
    EXPECT_NE(problems[6].text.find("1行目に入力ミスがあります。"), std::string::npos);
    EXPECT_NE(problems[8].text.find("3行目に円弧の半径が設定されていません"), std::string::npos);
    EXPECT_NE(problems[9].text.find("4行目に複写開始位置が設定されていません"), std::string::npos);
}

TEST(TemplateCheck, ASoundTemplateHasNoProblemAndIsDrawn) {
    const auto r = parseTemplateText(kSmallTemplate, "plate");
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(checkTemplate(r.tables).empty());
}

}  // namespace
}  // namespace pendrake
