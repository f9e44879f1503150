// The checks file under bad input: odd files and links, huge files, foreign templates, unknown names, the build's pair.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "pipeline/generation_run.h"
#include "pipeline/template_build.h"
#include "pipeline/template_check.h"
#include "pipeline/template_file_writer.h"
#include "pipeline/template_text.h"
#include "pipeline/value_checks.h"
#include "pipeline_fixtures.h"
#include "model/message_presenter.h"
#include "support/fake_ports.h"
#include "support/template_text.h"

namespace pendrake {
namespace {

namespace fs = std::filesystem;
using testing::setMain;
using testing::tablesFromText;
using testing::zeroTables;

// Each test works in its own fresh directory made by mkdtemp under the system temp path.
class ChecksFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pd_checks_file.XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the created
        // directory's name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Tests leave the directory or files without permissions, so owner access is restored before
    // remove_all. Errors go to ec so teardown never throws.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto& e : fs::recursive_directory_iterator(dir, ec))
            if (!fs::is_symlink(e.symlink_status())) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    // Binary mode writes CR and LF bytes exactly as given, which the line-end tests depend on.
    void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Matches a substring, because each error starts with the path and a line:column prefix.
    static bool has(const std::vector<std::string>& errors, const std::string& part) {
        for (const auto& e : errors)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    fs::path dir;
};

// Every path that exists but cannot be read as a regular file must come back as present, with an
// error at 1:1. None of them may be taken as "no checks".
TEST_F(ChecksFileTest, WhatIsNoReadableFileIsAnErrorNeverNoChecks) {
    const fs::path chk = dir / "t.chk";
    struct Case {
        const char* why;
        void (*make)(const fs::path&);
        const char* error;
    };
    // The expected parts are the system error texts for a missing target and for a symlink loop.
    // The FIFO must be refused by its type, not opened, or the read would wait for a writer.
    const Case cases[] = {
        {"a link that leads nowhere", [](const fs::path& p) { fs::create_symlink("gone.chk", p); }, "No such file"},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, "Too many levels"},
        {"a FIFO, not waited on", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, "is not a regular file"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is a folder, not a file"},
        {"a file that cannot be read", [](const fs::path& p) {
             // A valid check line, so the only reason to fail is the missing permission.
             std::ofstream(p) << "10\t<\t20\tm\n";
             fs::permissions(p, fs::perms::none);
         }, "Permission denied"},
    };
    for (const auto& c : cases) {
        fs::remove_all(chk);
        c.make(chk);
        // Root ignores permission bits, so the unreadable case is skipped there. The remove_all at
        // the loop top still clears it.
        if (std::string(c.why) == "a file that cannot be read" && ::geteuid() == 0) continue;  // root reads it
        const ChecksFile f = readChecksFile(chk);
        EXPECT_TRUE(f.present) << c.why;
        EXPECT_FALSE(f.ok()) << c.why;
        EXPECT_TRUE(has(f.errors, "t.chk:1:1: ")) << c.why;
        EXPECT_TRUE(has(f.errors, c.error)) << c.why << ": " << (f.errors.empty() ? "" : f.errors[0]);
        std::error_code ec;
        // Owner access is restored so the next remove_all and the next case start clean. Links are
        // skipped because permissions would act on their target.
        if (!fs::is_symlink(fs::symlink_status(chk))) fs::permissions(chk, fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(chk);
    // Only a path with nothing there means a template without checks: present is false and ok() is
    // true.
    EXPECT_FALSE(readChecksFile(chk).present);  // nothing there: a template without checks
    EXPECT_TRUE(readChecksFile(chk).ok());
}

TEST_F(ChecksFileTest, LineEndsOfEveryKindAndAFirstCommentLineKeepTheChecks) {
    const std::string lines[] = {"# checks of a plate", "10\t<\t20\tm1", "x1\t>\t0\tm2"};
    // LF, CR LF and a lone CR must each end a line and give the same two checks.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const auto& l : lines) text += l + end;
        write(dir / "t.chk", text);
        const ChecksFile f = readChecksFile(dir / "t.chk");
        ASSERT_TRUE(f.ok()) << f.errors[0];
        // The first line is a comment, so three lines give two checks.
        ASSERT_EQ(f.checks.size(), 2u) << "line end " << (end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : "LF");
        EXPECT_EQ(f.checks[1].message, "m2");
    }
    // A lone CR inside a line ends it there, as an editor shows it: a half line is refused.
    write(dir / "t.chk", "10\t<\r20\tm\n");
    EXPECT_FALSE(readChecksFile(dir / "t.chk").ok());
}

TEST_F(ChecksFileTest, HugeFilesLinesAndFloodsOfProblemsAreBounded) {
    // More than a checks file may hold: refused unread.
    write(dir / "big.chk", std::string(kMaxChecksFileBytes + 1, '#'));
    const ChecksFile big = readChecksFile(dir / "big.chk");
    ASSERT_EQ(big.errors.size(), 1u);
    EXPECT_TRUE(has(big.errors, "big.chk:1:1: is 1048577 bytes; a checks file may have at most 1048576"));
    // One line past the bound, then many bad lines: the long line is not looked into, and
    // after 100 problems the rest is not read.
    std::string text = std::string(kMaxCheckLineBytes + 1, 'x') + "\n";
    for (int i = 0; i < 20000; ++i) text += "bad line\n";
    write(dir / "many.chk", text);
    const ChecksFile many = readChecksFile(dir / "many.chk");
    ASSERT_EQ(many.errors.size(), kMaxCheckFileErrors + 1);
    EXPECT_EQ(many.errors[0], (dir / "many.chk").string() + ":1:1: the line is 4097 bytes long; a line may have at most 4096");
    EXPECT_EQ(many.errors.back(), (dir / "many.chk").string() + ":100:1: too many problems; the rest of the file was not read");
    // A file with errors gives no checks at all, even from lines that might have parsed.
    EXPECT_TRUE(many.checks.empty());
}

TEST_F(ChecksFileTest, AMarkOfAnotherTemplateIsRefusedAMissingMarkIsTakenAsBefore) {
    const fs::path lay = dir / "dat_01.lay";
    const std::vector<ValueCheck> checks = {{"10", CheckOp::less, "20", "m"}};
    write(lay, "the bytes of a template");
    // Given the template bytes, writeChecksFile records a mark of them. readTemplateChecks
    // compares that mark with the .lay beside it.
    ASSERT_TRUE(writeChecksFile(dir / "dat_01.chk", checks, std::string("the bytes of a template")).ok);
    const ChecksFile own = readTemplateChecks(lay);
    ASSERT_TRUE(own.ok()) << own.errors[0];
    EXPECT_EQ(own.checks, checks);

    write(lay, "the bytes of another template");
    const ChecksFile foreign = readTemplateChecks(lay);
    EXPECT_TRUE(foreign.checks.empty());
    ASSERT_EQ(foreign.errors.size(), 1u);
    EXPECT_TRUE(has(foreign.errors, "dat_01.chk:3:1: these checks were built with another template than"));

    // With the template gone, the mark cannot be compared, and that is an error too, not a pass.
    fs::remove(lay);
    EXPECT_TRUE(has(readTemplateChecks(lay).errors, "they were built with cannot read the file"));

    // Written by a build before the mark: taken as it is.
    ASSERT_TRUE(writeChecksFile(dir / "dat_01.chk", checks).ok);
    write(lay, "any template");
    EXPECT_TRUE(readTemplateChecks(lay).ok());
    // A mark that is not one, or two marks: refused.
    for (const char* bad : {"#! lay fnv1a64 12\n", "#! lay md5 0123456789abcdef\n", "#! lay ", "#! lay  \t\n",
                            "#! lay fnv1a64 0123456789abcdef\n#! lay fnv1a64 0123456789abcdef\n"}) {
        write(dir / "dat_01.chk", bad);
        EXPECT_FALSE(readChecksFile(dir / "dat_01.chk").ok()) << bad;
    }
}

TEST(CheckNames, NamesThatARunWouldTakeAsZeroAreRefused) {
    // One parameter row and two replacement rows, so only x1 and x2 are filled names.
    const TemplateTables t = tablesFromText("[parameters]\n120\t全幅W\n[replacements]\n120/2\nx1*2\n");
    struct Case { const char* expression; const char* problem; };
    // Accepted: numbers, x1 and x2, lowercase functions even with no space before a row name
    // ("sinx1"), and exponents written with E and a sign. Refused: uppercase function or row
    // names, pi, x0, x01, a row past x2, and "1e9" with a lowercase e. An expression holding "<"
    // is quoted whole.
    const Case cases[] = {
        {"120-x1*2", nullptr}, {"-x2", nullptr}, {"sin(30)*sqr(x2)", nullptr}, {"sinx1", nullptr},
        {"1E+13", nullptr}, {"1.5E-3", nullptr}, {"(120)", nullptr}, {"atn(1)^2/log(10)", nullptr},
        {"x3", "'x3' names a replacement row that no run fills (rows x1 to x2 are filled)"},
        {"x9<10", "'x9<10'"},  // not even an operator
        {"X1", "unknown name 'X1'"}, {"foo", "unknown name 'foo'"}, {"2*pi", "unknown name 'pi'"},
        {"x0", "unknown name 'x0'"}, {"x01", "unknown name 'x01'"}, {"x1x2", "unknown name 'x1x2'"},
        {"1e9", "unknown name '1e9'"}, {"SIN(30)", "unknown name 'SIN'"}, {"x", "unknown name 'x'"},
    };
    for (const auto& c : cases) {
        const auto problem = unknownNameIn(t, c.expression);
        if (!c.problem) {
            EXPECT_FALSE(problem) << c.expression << ": " << *problem;
        } else {
            ASSERT_TRUE(problem) << c.expression;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
    // With no replacement rows, even x1 is unknown, and the message says the template has none.
    EXPECT_NE(unknownNameIn(zeroTables(), "x1")->find("the template has none"), std::string::npos);

    // The build refuses them with the check's line, `template check` names the check, and a
    // run stops with the message of an unusable checks file instead of passing every value.
    const auto built = parseTemplateText("[checks]\nx9\t<\t10\tm\n[parameters]\n120\tW\n[main]\n56\t0\t120\t0\n", "t.lay.txt");
    ASSERT_EQ(built.errors.size(), 1u);
    EXPECT_EQ(formatTextError(built.errors[0]).substr(0, 31), "t.lay.txt:2:1: 'x9' names a rep");
    const std::vector<ValueCheck> checks = {{"x9", CheckOp::less, "10", "m"}};
    // checkTemplate names check problems by their 1-based position, "check 1".
    const auto problems = checkTemplate(t, checks);
    ASSERT_FALSE(problems.empty());
    EXPECT_EQ(problems.back().where, "check 1");
    testing::RecordingMessages messages;
    RunObserver quiet;
    // A run handed the same checks refuses to prepare instead of skipping the bad check. Its
    // findings come out as one load-error message that quotes the check problem.
    GenerationRun run(t, quiet);
    ChecksFile file;
    file.checks = checks;
    run.setChecks(file);
    EXPECT_FALSE(run.prepareRun({"120"}));
    showRunMessages(messages, run.findings());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "読み込みエラー");
    EXPECT_NE(messages.shown[0].text.find("check 1: 'x9' names a replacement row"), std::string::npos);
}

// Each of these colour texts must be refused in three places: by the text parser, by checkTemplate
// on tables set directly, and as an error naming the 2nd main row.
TEST(ColourCells, AColourThatIsNoNumberIsRefusedAtBuildCheckAndRun) {
    for (const char* colour : {"表", "A", "1.5", "+1", "-"}) {
        const auto built = parseTemplateText(std::string("[main]\n06\t0\t10\t0\n56\t") + colour + "\t10\t0\n", "t");
        ASSERT_EQ(built.errors.size(), 1u) << colour;
        // Only the first byte of the colour is compared, so a multibyte colour such as "表" still
        // matches the start of the quoted text.
        EXPECT_EQ(formatTextError(built.errors[0]).substr(0, 16), "t:3:4: colour '" + std::string(colour).substr(0, 1))
            << formatTextError(built.errors[0]);
        TemplateTables t = tablesFromText("[main]\n06\t0\t10\n");
        // setMain writes the row straight into the tables, so checkTemplate sees a colour the
        // parser would never let through.
        setMain(t, 1, "56", colour, "10", "0");  // the text form refuses these colours (above)
        const auto problems = checkTemplate(t);
        ASSERT_FALSE(problems.empty()) << colour;
        EXPECT_EQ(problems[0].where, "main row 2");
        EXPECT_EQ(problems[0].text, "入力エラー 2行目の色の指定が番号ではありません。");
    }
    // On these rows the parser accepts integers with an optional minus, with no upper bound (256),
    // leading zeros, and "\"\"".
    for (const char* colour : {"0", "2", "-1", "256", "00", "\"\""}) {
        const auto built = parseTemplateText(std::string("[main]\n06\t0\t10\t0\nl0\t") + colour + "\n", "t");
        EXPECT_TRUE(built.ok()) << colour;
    }
    // The option of an arc, circle or copy row is no colour.
    EXPECT_TRUE(parseTemplateText("[parameters]\n10\tR\n[main]\na6\t10\t20\t0\n56\t0\t0\t0\nc6\t5\t0\t0\np1\t00\t1\t1\n", "t").ok());
}

// The same rows end with LF, CR LF or a lone CR. Each form must give both tables filled, not one
// long line or nothing.
TEST(TemplateTextLines, CrOnlyTextIsReadAsLinesNeverAsAnEmptyTemplate) {
    const std::string rows[] = {"# a plate saved by an old editor", "[parameters]", "120\t全幅W", "[main]",
                                "56\t0\t120\t0", "0"};
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const auto& r : rows) text += r + end;
        const auto parsed = parseTemplateText(text, "t");
        ASSERT_TRUE(parsed.ok()) << formatTextError(parsed.errors[0]);
        EXPECT_EQ(parsed.tables.varTable[0][0], "120");
        EXPECT_EQ(parsed.tables.mainTable[0][2], "120");
    }
}

TEST_F(ChecksFileTest, TheBuildWritesTheTemplateAndItsChecksBothOrNeither) {
    // The main row's 120 equals W's default.
    TemplateTables t = tablesFromText("[parameters]\n120\tW\n[main]\n56\t0\t120\n");
    const std::vector<ValueCheck> checks = {{"120", CheckOp::greater, "0", "m"}};
    const fs::path lay = dir / "dat_01.lay", chk = dir / "dat_01.chk";
    ASSERT_TRUE(writeTemplateWithChecks(lay, t, checks).ok());
    const ChecksFile first = readTemplateChecks(lay);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.checks, checks);
    // The first successful build leaves both files. Their bytes are kept to prove later failed
    // builds leave them as they were.
    const std::string oldLay = read(lay), oldChk = read(chk);

    t = tablesFromText("[parameters]\n120\tW\n[main]\n56\t0\t121\n");
    const std::vector<ValueCheck> newChecks = {{"120", CheckOp::less, "0", "new"}};
    // A read-only template: its checks file is put back as it was.
    fs::permissions(lay, fs::perms::owner_read);
    TemplateWriteResult r = writeTemplateWithChecks(lay, t, newChecks);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("the checks file was put back as it was"), std::string::npos) << r.message;
    EXPECT_EQ(read(lay), oldLay);
    EXPECT_EQ(read(chk), oldChk);
    fs::permissions(lay, fs::perms::owner_all);
    // A read-only checks file: nothing is written.
    fs::permissions(chk, fs::perms::owner_read);
    r = writeTemplateWithChecks(lay, t, newChecks);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message.find("nothing written"), std::string::npos) << r.message;
    EXPECT_EQ(read(lay), oldLay);
    EXPECT_EQ(read(chk), oldChk);
    fs::permissions(chk, fs::perms::owner_all);
    // A template without a checks file before: the new one is taken away again.
    fs::remove(chk);
    fs::permissions(lay, fs::perms::owner_read);
    EXPECT_FALSE(writeTemplateWithChecks(lay, t, newChecks).ok());
    EXPECT_FALSE(fs::exists(chk));
    fs::permissions(lay, fs::perms::owner_all);
    // Two builds that crossed: the template of one beside the checks of the other.
    ASSERT_TRUE(writeTemplateWithChecks(lay, t, newChecks).ok());
    std::ofstream(lay, std::ios::binary | std::ios::trunc) << oldLay;
    EXPECT_FALSE(readTemplateChecks(lay).ok());
}

}  // namespace
}  // namespace pendrake
