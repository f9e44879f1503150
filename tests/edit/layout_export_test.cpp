// Saving the layout: entity records, the dialog and folder setting, overwriting, whole-file writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dxf/dxf_writer.h"
#include "dxf/layout_writer.h"
#include "edit/layout_export.h"
#include "edit_fakes.h"
#include "model/message_presenter.h"
#include "support/files.h"

namespace pendrake {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Each line is followed by "\r\n", the last one included, so lines({"A", "B"}) is "A\r\nB\r\n".
std::string lines(std::initializer_list<const char*> ls) {
    std::string s;
    for (const char* l : ls) s.append(l).append("\r\n");
    return s;
}

using pendrake::testing::readFile;

// Each group code sits on its own line, followed by its value. Coordinates have six decimals, and
// the record ends with the "  0" code that opens the next entity.
TEST(LayoutEntities, LineRecordExactly) {
    std::string out;
    appendLineEntity(out, lineElm(0, 0, 12.5, 100, editPen(1000, 3)));
    EXPECT_EQ(out, lines({"LINE", "  8", "1", "  6", "CONTINUOUS", " 62", "3", " 10", "0.000000", " 20", "0.000000",
                          " 11", "12.500000", " 21", "100.000000", "  0"}));
    out.clear();
    // A zero-length line is written, not dropped.
    appendLineEntity(out, lineElm(5, 5, 5, 5, editPen()));  // length 0 is written like any other
    EXPECT_NE(out.find("LINE"), std::string::npos);
}

TEST(LayoutEntities, ArcAnglesInDegrees) {
    std::string out;
    // The record holds the angles in degrees, even though the element stores them in radians.
    appendArcEntity(out, readArcElm(10, 20, 5, 0, 90, editPen(1000, 7)));
    EXPECT_EQ(out, lines({"ARC", "  8", "1", "  6", "CONTINUOUS", " 62", "7", " 10", "10.000000", " 20", "20.000000",
                          " 40", "5.000000", " 50", "0.000000", " 51", "90.000000", "  0"}));
    out.clear();
    // An arc read as 350 to 10 is written with start -10 and end 10, not 350 to 10.
    appendArcEntity(out, readArcElm(0, 0, 1, 350, 10, editPen()));  // across direction 0: negative start
    EXPECT_NE(out.find(" 50\r\n-10.000000\r\n 51\r\n10.000000\r\n"), std::string::npos) << out;
}

TEST(LayoutEntities, CircleRecord) {
    std::string out;
    appendCircleEntity(out, circleElm(1.5, 2.25, 3, editPen(1000, 5)));
    EXPECT_EQ(out, lines({"CIRCLE", "  8", "1", "  6", "CONTINUOUS", " 62", "5", " 10", "1.500000", " 20", "2.250000",
                          " 40", "3.000000", "  0"}));
}

// Only the entity-name lines are collected, so the test checks which records appear and in what
// order. The reference point at index 0, the removed line and the stray point all must be left
// out.
TEST(Kakidasi, PresentLinesArcsAndCirclesInIndexOrder) {
    ViewSlot s;
    s.elms.push_back(referencePoint());
    s.elms.push_back(circleElm(5, 5, 1, editPen()));
    s.elms.push_back(lineElm(0, 0, 1, 1, editPen(1100)));
    s.elms.back().removed = true;
    s.elms.push_back(readArcElm(0, 0, 2, 0, 90, editPen()));
    elmRecord point = referencePoint();
    s.elms.push_back(point);  // a stray point is never saved
    s.elms.push_back(lineElm(0, 0, 2, 2, editPen()));
    std::string out;
    Kakidasi(s, out);
    std::vector<std::string> names;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l == "LINE" || l == "ARC" || l == "CIRCLE" || l == "POINT") names.push_back(l);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"CIRCLE", "ARC", "LINE"}));
}

// The only element besides the reference point is removed. The text must then be exactly the
// header followed by the footer.
TEST(Kakidasi, EmptyLayoutIsHeaderAndFooterOnly) {
    ViewSlot s;
    s.elms.push_back(referencePoint());
    s.elms.push_back(lineElm(0, 0, 1, 1, editPen()));
    s.elms.back().removed = true;
    EXPECT_EQ(layoutDxfText(s), dxfHeaderText() + dxfFooterText());
}

// The folder is everything up to and including the last '\' or '/', or up to a drive's colon. A
// bare name gives "".
TEST(FolderOfFileName, LastSeparatorOrDrive) {
    struct Case {
        const char* name;
        const char* folder;
        const char* why;
    };
    const Case cases[] = {
        {"C:\\work\\plan.dxf", "C:\\work\\", "with its final backslash"},
        {"/home/u/plans/plan.dxf", "/home/u/plans/", "slashes of this platform's dialogs"},
        {"C:plan.dxf", "C:", "a drive and no folder"},
        {"plan.dxf", "", "neither: the previous folder stays"},
    };
    for (const auto& c : cases) EXPECT_EQ(folderOfFileName(c.name), c.folder) << c.why;
}

struct ExportFixture : ::testing::Test {
    fs::path dir;
    ViewSlot slot;
    RecordingMessages messages;
    MemorySettings settings;
    ScriptedSaveDialog dialog;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("pendrake_export_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers from an earlier run under the same name are cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        slot.elms.push_back(referencePoint());
        slot.elms.push_back(lineElm(0, 0, 100, 0, editPen()));
    }
    void TearDown() override {
        std::error_code ec;
        // Write permission is given back before removal because some tests make the folder
        // read-only. The error_code overloads keep TearDown from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    // Scripts the dialog's next answer with filter 0, the system's form.
    void choose(const fs::path& p) { dialog.next = port::SaveChoice{p.string(), 0}; }
    // exportLayout with its finding shown, as the programs do.
    ExportResult exportShown(const std::string& path, LayoutFormat format = LayoutFormat::systemDxf) {
        const ExportOutcome outcome = exportLayout(slot, path, format);
        if (outcome.finding) showRunMessage(messages, *outcome.finding);
        return outcome.result;
    }
    std::size_t filesIn(const fs::path& d) const {
        // Counting the folder's entries proves that no temporary file was left beside the saved
        // one.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(d), fs::directory_iterator()));
    }
};

// With no scripted answer the dialog cancels. It must still have opened at the remembered folder
// and offered three filters. The setting and the folder stay untouched.
TEST_F(ExportFixture, CancelWritesNothingAndKeepsTheFolder) {
    settings.values["Folder/save_Drive"] = "/old/";
    EXPECT_EQ(dataWrite(slot, dialog, settings, messages), ExportResult::cancelled);
    ASSERT_EQ(dialog.requests.size(), 1u);
    EXPECT_EQ(dialog.requests[0].initialDir, "/old/");
    // The system's own form stays the first filter and the default; the cutting forms follow.
    ASSERT_EQ(dialog.requests[0].filters.size(), 3u);
    EXPECT_EQ(dialog.requests[0].filters[0], "Quorvelファイル (*.dxf)");
    EXPECT_EQ(settings.values["Folder/save_Drive"], "/old/");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(filesIn(dir), 0u);
}

TEST_F(ExportFixture, SavesUnderTheExactNameAndRemembersTheFolder) {
    // The name "plan" has no extension, so filter 0 turns it into plan.dxf. The folder is
    // remembered with a trailing "/".
    choose(dir / "plan");  // the chosen form's extension is added
    EXPECT_EQ(dataWrite(slot, dialog, settings, messages), ExportResult::written);
    EXPECT_EQ(readFile(dir / "plan.dxf"), layoutDxfText(slot));
    EXPECT_EQ(settings.values["Folder/save_Drive"], dir.string() + "/");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(filesIn(dir), 1u);  // no temporary file left beside it
    // The next export opens the dialog there.
    dialog.next.reset();
    (void)dataWrite(slot, dialog, settings, messages);
    EXPECT_EQ(dialog.requests.back().initialDir, dir.string() + "/");
}

// The system's form is written in pieces: the same text as the records made one after
// the other.
TEST_F(ExportFixture, LargeLayoutIsWrittenWholeInPieces) {
    // This adds 10000 elements to the fixture's two. The group number changes every 50 elements
    // and the arcs use colour 2.
    for (int i = 0; i < 5000; ++i) {
        slot.elms.push_back(lineElm(i, 0, i + 0.5, 7.25, editPen(1000 + 100 * (i / 50))));
        slot.elms.push_back(readArcElm(i, 3, 2.5, 10, 200, editPen(1000 + 100 * (i / 50), 2)));
    }
    slot.elms[7].removed = true;
    // The slot has 10002 elements, so indices 5000 to 5002 are removed. This puts skipped records
    // in the middle of the text as well as near its start.
    for (std::size_t i = slot.elms.size() / 2 - 1; i <= slot.elms.size() / 2 + 1; ++i) slot.elms[i].removed = true;
    ASSERT_EQ(exportShown((dir / "big.dxf").string()), ExportResult::written);
    const std::string text = readFile(dir / "big.dxf");
    // 4 << 16 is 262144 bytes. The test requires the text to be at least that long.
    EXPECT_GT(text.size(), std::size_t{4} << 16);
    std::string records;
    Kakidasi(slot, records);
    EXPECT_TRUE(text == dxfHeaderText() + records + dxfFooterText());
    EXPECT_EQ(text, layoutDxfText(slot));
    EXPECT_EQ(filesIn(dir), 1u);
    // The picture, also written in pieces, is the same text as made whole.
    ASSERT_EQ(exportShown((dir / "big.svg").string(), LayoutFormat::svg), ExportResult::written);
    const std::string svg = readFile(dir / "big.svg");
    EXPECT_GT(svg.size(), std::size_t{4} << 16);
    EXPECT_EQ(svg, layoutText(slot, LayoutFormat::svg));
}

// A value that would not read back stops the system's form as it is made, wherever it is:
// our message, the old file intact and no temporary file left.
TEST_F(ExportFixture, AValueThatWouldNotReadBackStopsTheSave) {
    // The slot then holds 5003 elements: the reference point, the fixture's line, 5000 lines and
    // one arc. Index 2 is the first added line.
    for (int i = 0; i < 5000; ++i) slot.elms.push_back(lineElm(i, 0, i + 1, 0, editPen()));
    slot.elms.push_back(readArcElm(0, 0, 1, 0, 90, editPen()));
    struct Case { std::size_t at; double elmRecord::*field; const char* why; };
    const Case cases[] = {
        {2, &elmRecord::endX, "an early line, in the first piece"},
        {slot.elms.size() - 2, &elmRecord::startY, "the last line, after many pieces"},
        {slot.elms.size() - 1, &elmRecord::radius, "an arc's radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case works on a copy, so the large value never reaches the fixture's slot or the
        // next case.
        ViewSlot wide = slot;
        wide.elms[c.at].*c.field = 1.5e12;
        // The old file is written again each time, so every case can check that a failed save
        // leaves it as it was.
        std::ofstream(dir / "plan.dxf", std::ios::binary) << "old";
        const ExportOutcome outcome = exportLayout(wide, (dir / "plan.dxf").string());
        EXPECT_EQ(outcome.result, ExportResult::failed);
        ASSERT_TRUE(outcome.finding.has_value());
        EXPECT_EQ(outcome.finding->kind, RunMessageKind::coordinatesTooLarge);
        EXPECT_EQ(readFile(dir / "plan.dxf"), "old");
        EXPECT_EQ(filesIn(dir), 1u);
        // A removed element is not saved, so its values do not matter.
        wide.elms[c.at].removed = true;
        EXPECT_EQ(exportLayout(wide, (dir / "plan.dxf").string()).result, ExportResult::written);
    }
}

// A text made piece by piece replaces the file only when every piece was written.
TEST_F(ExportFixture, StreamedFileIsReplacedOnlyWhenWhole) {
    const fs::path p = dir / "kept.dxf";
    std::ofstream(p, std::ios::binary) << "old";
    // The writer accepts one piece and then reports failure. The file must keep "old", a reason
    // must be given, and no extra file may remain.
    const auto halfThenFail = [](const FileSink& sink) { return sink("new, ") && false; };
    const FileWriteResult failed = writeFileStreamed(p, halfThenFail);
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.reason.empty());
    EXPECT_EQ(readFile(p), "old");
    EXPECT_EQ(filesIn(dir), 1u);
    // When both pieces succeed, the file holds them joined in order.
    const auto twoPieces = [](const FileSink& sink) { return sink("new, ") && sink("whole"); };
    EXPECT_TRUE(writeFileStreamed(p, twoPieces).ok);
    EXPECT_EQ(readFile(p), "new, whole");
}

// Each case chooses a filter and looks for a mark that only that form's text contains.
TEST_F(ExportFixture, TheChosenFilterPicksTheForm) {
    struct Case { std::size_t filter; const char* name; const char* mark; const char* why; };
    const Case cases[] = {
        {0, "a.dxf", "AC1006", "the system's own form"},
        {1, "b.dxf", "AC1015", "R2000 with joined contours"},
        {2, "c.svg", "<svg", "a picture"},
        {7, "d.dxf", "AC1006", "an unknown filter falls back to the system's form"},
    };
    for (const auto& c : cases) {
        dialog.next = port::SaveChoice{(dir / c.name).string(), c.filter};
        EXPECT_EQ(dataWrite(slot, dialog, settings, messages), ExportResult::written) << c.why;
        EXPECT_NE(readFile(dir / c.name).find(c.mark), std::string::npos) << c.why;
    }
}

// The optional out-parameter receives the path that was actually written. An extension is added
// only when the file name itself has none.
TEST_F(ExportFixture, ANameWithoutExtensionGetsTheFormsAndTheFormIsRemembered) {
    struct Case { std::size_t filter; const char* typed; const char* saved; const char* why; };
    const Case cases[] = {
        {2, "pic", "pic.svg", "a picture"},
        {1, "cut", "cut.dxf", "R2000"},
        {0, "own", "own.dxf", "the system's form"},
        {2, "named.txt", "named.txt", "an extension of its own is kept"},
        {0, "v1.2/x", "v1.2/x.dxf", "a point in a folder's name does not count"},
    };
    fs::create_directories(dir / "v1.2");
    // Starts at 0 because the settings hold no remembered form before the first save.
    std::size_t shownFilter = 0;
    for (const auto& c : cases) {
        dialog.next = port::SaveChoice{(dir / c.typed).string(), c.filter};
        std::string saved;
        EXPECT_EQ(dataWrite(slot, dialog, settings, messages, &saved), ExportResult::written) << c.why;
        EXPECT_EQ(saved, (dir / c.saved).string()) << c.why;
        EXPECT_TRUE(fs::exists(dir / c.saved)) << c.why;
        // The dialog opened on the form chosen the time before.
        EXPECT_EQ(dialog.requests.back().filterIndex, shownFilter) << c.why;
        // Each request must show the filter chosen in the previous case, so the value is carried
        // into the next pass.
        shownFilter = c.filter;
    }
    // The last chosen filter is stored as decimal text.
    EXPECT_EQ(settings.values["Folder/save_Type"], std::to_string(shownFilter));
    EXPECT_TRUE(messages.shown.empty());
}

// The answers are consumed in order. First No leaves the file alone and returns declined. Then Yes
// replaces it with the layout text.
TEST_F(ExportFixture, ExistingFileIsReplacedOnlyAfterYes) {
    std::ofstream(dir / "plan.dxf") << "old";
    choose(dir / "plan.dxf");
    messages.answers.push_back(port::Answer::No);
    EXPECT_EQ(dataWrite(slot, dialog, settings, messages), ExportResult::declined);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The question names the file before its own words.
    EXPECT_EQ(messages.shown[0].text, (dir / "plan.dxf").string() + "\r\n上書きしますか？");
    EXPECT_EQ(messages.shown[0].title, "同じファイルがあります。");
    EXPECT_EQ(messages.shown[0].buttons, port::Buttons::YesNo);
    EXPECT_EQ(readFile(dir / "plan.dxf"), "old");
    EXPECT_EQ(settings.values["Folder/save_Drive"], dir.string() + "/");  // saved before the question

    messages.answers.push_back(port::Answer::Yes);
    EXPECT_EQ(dataWrite(slot, dialog, settings, messages), ExportResult::written);
    EXPECT_EQ(readFile(dir / "plan.dxf"), layoutDxfText(slot));
}

// The folder is made read-only while the file stays, so replacing it fails after the overwrite
// question is asked.
TEST_F(ExportFixture, ReadOnlyFolderShowsOurMessageAndKeepsTheOldFile) {
    std::ofstream(dir / "plan.dxf") << "old";
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    choose(dir / "plan.dxf");
    EXPECT_EQ(dataWrite(slot, dialog, settings, messages), ExportResult::failed);
    ASSERT_EQ(messages.shown.size(), 2u);  // the overwrite question, then ours
    EXPECT_EQ(messages.shown[1].title, "出力エラー");
    EXPECT_NE(messages.shown[1].text.find("ファイルを保存できませんでした。\r\n"), std::string::npos);
    EXPECT_NE(messages.shown[1].text.find("plan.dxf"), std::string::npos);
    // Write permission is given back before the file is read and the entries counted.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(readFile(dir / "plan.dxf"), "old");
    EXPECT_EQ(filesIn(dir), 1u);
}

// exportShown goes straight to the path, so no dialog or overwrite question comes first. The only
// message is the error.
TEST_F(ExportFixture, ReadOnlyFileIsNotReplaced) {
    std::ofstream(dir / "plan.dxf") << "old";
    fs::permissions(dir / "plan.dxf", fs::perms::owner_read);
    EXPECT_EQ(exportShown((dir / "plan.dxf").string()), ExportResult::failed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "出力エラー");
    EXPECT_EQ(readFile(dir / "plan.dxf"), "old");
    EXPECT_EQ(filesIn(dir), 1u);
}

// A path in a missing folder fails, and so does a path where a folder has the file's name. Each
// failure shows one message, and the folder in the way is not removed.
TEST_F(ExportFixture, MissingFolderOrAFolderInTheWayFails) {
    EXPECT_EQ(exportShown((dir / "nowhere" / "plan.dxf").string()), ExportResult::failed);
    fs::create_directory(dir / "plan.dxf");
    EXPECT_EQ(exportShown((dir / "plan.dxf").string()), ExportResult::failed);
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(fs::is_directory(dir / "plan.dxf"));
}

// The replaced file must keep the owner read-write, group read mode set on the old one, not take a
// default mode.
TEST_F(ExportFixture, ReplacingKeepsTheOldFilesPermissions) {
    std::ofstream(dir / "real.dxf") << "old";
    fs::permissions(dir / "real.dxf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(exportShown((dir / "real.dxf").string()), ExportResult::written);
    EXPECT_EQ(readFile(dir / "real.dxf"), layoutDxfText(slot));
    EXPECT_EQ(fs::status(dir / "real.dxf").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A link of the saved name (planted in a shared folder) is replaced by the file; what it
// named, here a file outside the folder, keeps its bytes. In every form.
TEST_F(ExportFixture, ALinkOfTheSavedNameIsReplacedAndItsTargetIsUntouched) {
    // The target lies beside the test folder, not inside it. It is written again for each case, so
    // every case checks that its bytes survive.
    const fs::path outside = dir.parent_path() / (dir.filename().string() + "_outside.txt");
    struct Case { const char* name; LayoutFormat format; };
    for (const Case c : {Case{"link.dxf", LayoutFormat::systemDxf}, Case{"link.svg", LayoutFormat::svg},
                         Case{"link_2000.dxf", LayoutFormat::dxf2000}}) {
        const char* name = c.name;
        SCOPED_TRACE(name);
        std::ofstream(outside, std::ios::binary) << "precious";
        // Each case uses its own name, so the link is new and the earlier cases' saved files do
        // not get in its way.
        fs::create_symlink(outside, dir / name);
        EXPECT_EQ(exportShown((dir / name).string(), c.format), ExportResult::written);
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(dir / name)));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name)));
        EXPECT_EQ(readFile(outside), "precious");
    }
    // TearDown removes only the test folder, so the outside file is removed here.
    fs::remove(outside);
}

}  // namespace
}  // namespace pendrake
