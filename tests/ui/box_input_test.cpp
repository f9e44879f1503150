// The parameter window's boxes: a run after a failed one uses the new values, texts that are
// no numbers are refused before drawing, and boxes of unused rows take no typing.
#include "ui_fixture.h"

#include "pipeline/template_file_writer.h"
#include "pipeline/value_checks.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace pendrake::uitest {
namespace {

// A plate 100 by 50 whose four corners are rounded with 角R 8; box 3 empty stops the run.
TemplateTables roundedPlate() {
    // Every cell of the three tables starts as "0", so rows the plate does not use still hold a
    // value.
    TemplateTables t;
    for (auto& row : t.mainTable) row.fill("0");
    for (auto& row : t.varTable) row.fill("0");
    for (auto& row : t.tikanTable) row.fill("0");
    // Each variable row holds a value and then a name. The messages number the boxes from 1, so
    // varTable[2] and box text1[2] appear as "3 角R".
    t.varTable[0] = {"100", "幅"};
    t.varTable[1] = {"50", "高さ"};
    t.varTable[2] = {"8", "角R"};
    // Six main rows. The last three columns of each row hold texts as given (for example "100-8"),
    // and the remaining four columns are filled with "0" below.
    const char* rows[][4] = {{"06", "0", "8", "0"},   {"a6", "8", "100-8", "0"}, {"a8", "8", "0", "50"},
                             {"a4", "8", "100", "0"}, {"a2", "8", "0", "50"},    {"56", "0", "8", "0"}};
    // std::size on the two-dimensional array counts its six rows.
    for (std::size_t i = 0; i < std::size(rows); ++i)
        t.mainTable[i] = {rows[i][0], rows[i][1], rows[i][2], rows[i][3], "0", "0", "0", "0"};
    return t;
}

// Opens the rounded plate as dat_04 of the fixture's group.
void openRoundedPlate(Workbench& wb) {
    const QString group = wb.app() + QStringLiteral("/temp/板/角板/");
    // Writes the template as dat_04 and gives it a copy of the dat_01 .dxf already in the group,
    // so dat_04 has both files when it is chosen.
    ASSERT_TRUE(writeTemplateFile((group + QStringLiteral("dat_04.lay")).toStdString(), roundedPlate()).ok());
    ASSERT_TRUE(QFile::copy(group + QStringLiteral("dat_01.dxf"), group + QStringLiteral("dat_04.dxf")));
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    wb.choosePattern(QStringLiteral("dat_04"));
    // Clicking command1 on the open window with a pattern chosen brings up the parameter window,
    // which the next line requires.
    wb.session->frmOpen().command1->click();
    ASSERT_TRUE(wb.session->frmMain().isVisible());
}

// Returns an empty array when the file cannot be opened, so the counts below come out as 0 rather
// than failing.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BoxInput, AnEmptyBoxFilledAfterAFailedRunIsUsed) {
    Workbench wb;
    ui::Session& s = *wb.session;
    openRoundedPlate(wb);
    // Clears box 3, whose written value is 8, before the first run.
    s.frmMain().text1[2]->clear();
    s.frmMain().command1[1]->click();
    // The refused run shows exactly one message and leaves the parameter window open.
    ASSERT_EQ(wb.messages.shown.size(), 1u);
    // The empty box is named: at its written meaning (0) the corners have no radius.
    EXPECT_EQ(wb.messages.shown[0].text, "3 角R: 空欄のままでは図形を描けません。数値を入力してください。");
    ASSERT_TRUE(s.frmMain().isVisible());

    wb.messages.shown.clear();
    s.frmMain().text1[2]->setText(QStringLiteral("5"));
    s.frmMain().command1[1]->click();
    // With 5 typed into the box, the second click runs without any message, so the earlier failure
    // holds nothing back.
    EXPECT_TRUE(wb.messages.shown.empty());
    ASSERT_TRUE(s.frmView().isVisible());
    const QByteArray dxf = fileBytes(s.outputFile());
    // The patterns include the CR LF line ends, so they match only in a file written with CR LF.
    EXPECT_EQ(dxf.count("ARC\r\n"), 4);
    EXPECT_EQ(dxf.count(" 40\r\n5.000000\r\n"), 4);  // every corner with the radius typed
}

TEST(BoxInput, ATextThatIsNoNumberIsNamedAndNothingIsDrawn) {
    Workbench wb;
    ui::Session& s = *wb.session;
    openRoundedPlate(wb);
    struct Case { const char* typed; const char* message; };
    // Letters, an exponent form and a comma decimal are all refused with the same message.
    const Case cases[] = {{"abc", "3 角R: 数値を入力してください。"},
                          {"1e9", "3 角R: 数値を入力してください。"},
                          {"120,5", "3 角R: 数値を入力してください。"}};
    for (const auto& c : cases) {
        wb.messages.shown.clear();
        s.frmMain().text1[2]->setText(QString::fromUtf8(c.typed));
        s.frmMain().command1[1]->click();
        ASSERT_EQ(wb.messages.shown.size(), 1u) << c.typed;
        EXPECT_EQ(wb.messages.shown[0].text, c.message);
        EXPECT_EQ(wb.messages.shown[0].title, "入力エラー");
        EXPECT_TRUE(s.frmMain().isVisible());
        EXPECT_FALSE(s.frmView().isVisible());
        // No output file exists, which shows the text was refused before any drawing was written.
        EXPECT_FALSE(QFile::exists(s.outputFile()));
    }
}

TEST(BoxInput, AFailedTemplateCheckIsShownAndNothingIsDrawn) {
    Workbench wb;
    ui::Session& s = *wb.session;
    const QString group = wb.app() + QStringLiteral("/temp/板/角板/");
    const std::vector<ValueCheck> checks = {{"8*2", CheckOp::lessEqual, "50", "3 角R は 2 高さ の半分以下にしてください。"}};
    // The check file is written before the pattern is opened.
    ASSERT_TRUE(writeChecksFile((group + QStringLiteral("dat_04.chk")).toStdString(), checks).ok);
    openRoundedPlate(wb);
    // 26 is refused by this check and 25 below is accepted, so the limit lies between the two.
    s.frmMain().text1[2]->setText(QStringLiteral("26"));
    s.frmMain().command1[1]->click();
    ASSERT_EQ(wb.messages.shown.size(), 1u);
    EXPECT_EQ(wb.messages.shown[0].text, "3 角R は 2 高さ の半分以下にしてください。");
    EXPECT_EQ(wb.messages.shown[0].title, "入力エラー");
    EXPECT_FALSE(s.frmView().isVisible());
    EXPECT_FALSE(QFile::exists(s.outputFile()));
    // After a refused run the window title still starts with its prefix.
    EXPECT_TRUE(s.frmMain().windowTitle().startsWith(QStringLiteral("パラメータ設定　　")));

    wb.messages.shown.clear();
    s.frmMain().text1[2]->setText(QStringLiteral("25"));
    s.frmMain().command1[1]->click();
    EXPECT_TRUE(wb.messages.shown.empty());
    EXPECT_TRUE(s.frmView().isVisible());
}

TEST(BoxInput, BoxesOfUnusedRowsTakeNoTyping) {
    Workbench wb;
    ui::Session& s = *wb.session;
    openRoundedPlate(wb);
    ui::FrmMain& main = s.frmMain();
    EXPECT_FALSE(main.text1[0]->isReadOnly());
    EXPECT_FALSE(main.text1[2]->isReadOnly());
    // Boxes from index 3 upward are read-only, because the rounded plate defines only three
    // variables.
    for (std::size_t i = 3; i < ui::FrmMain::kRows; ++i) EXPECT_TRUE(main.text1[i]->isReadOnly()) << i;
    // The key press is sent straight to each box with sendEvent, so no focus is needed.
    QKeyEvent seven(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    QCoreApplication::sendEvent(main.text1[3], &seven);
    EXPECT_EQ(main.text1[3]->text(), QString());
    QCoreApplication::sendEvent(main.text1[0], &seven);
    // Box 0 holds "100" and the 7 lands after it, giving "1007".
    EXPECT_EQ(main.text1[0]->text(), QStringLiteral("1007"));
}

// A template check that an empty box breaks names another box; the run names the empty one.
// With "ライブ表示" on, the box is marked and the stale drawing greyed until a good value.
TEST(BoxInput, AnEmptyBoxIsNamedNotTheBoxItsCheckNames) {
    Workbench wb;
    ui::Session& s = *wb.session;
    const QString group = wb.app() + QStringLiteral("/temp/板/角板/");
    const std::vector<ValueCheck> checks = {{"8*2", CheckOp::lessEqual, "50", "3 角R は 2 高さ の半分以下にしてください。"}};
    ASSERT_TRUE(writeChecksFile((group + QStringLiteral("dat_04.chk")).toStdString(), checks).ok);
    openRoundedPlate(wb);
    ui::FrmMain& main = s.frmMain();
    // Empties box 2 (高さ). The check's message names box 3, but the empty box is the one reported.
    main.text1[1]->clear();
    main.command1[1]->click();
    ASSERT_EQ(wb.messages.shown.size(), 1u);
    EXPECT_EQ(wb.messages.shown[0].text, "2 高さ: 空欄のままでは図形を描けません。数値を入力してください。");
    EXPECT_EQ(wb.messages.shown[0].title, "入力エラー");
    EXPECT_FALSE(s.frmView().isVisible());
    // The exact title shows that the refused run left the window on the same pattern.
    EXPECT_EQ(main.windowTitle(), QStringLiteral("パラメータ設定　　角板 dat_04"));

    // A value the check refuses is still the check's own message.
    wb.messages.shown.clear();
    // 10 is a filled value that the check refuses, so the check's own message comes back.
    main.text1[1]->setText(QStringLiteral("10"));
    main.command1[1]->click();
    ASSERT_EQ(wb.messages.shown.size(), 1u);
    EXPECT_EQ(wb.messages.shown[0].text, "3 角R は 2 高さ の半分以下にしてください。");

    main.live->toggle->setChecked(true);
    struct Step {
        int box;
        const char* typed;
        std::optional<int> marked;
    };
    // Each step gives the box index, the text typed and the box expected to be marked. An empty
    // box and a non-number ("x" in box 0) mark their own box; {1, "10", 2} marks box 3, the box
    // the check names; a good value marks nothing.
    const Step steps[] = {{1, "", 1}, {1, "50", std::nullopt}, {1, "10", 2}, {1, "50", std::nullopt}, {0, "x", 0}};
    for (const Step& step : steps) {
        main.text1[step.box]->setText(QString::fromUtf8(step.typed));
        // Waits twice the preview delay so the delayed check has run before the marks are read.
        QTest::qWait(2 * ui::LivePreview::kDelayMs);
        EXPECT_EQ(main.live->markedBox(), step.marked) << step.typed;
        EXPECT_EQ(main.live->staleShown(), step.marked.has_value()) << step.typed;
        // The badValue property must be set on the marked box alone; with no box marked,
        // step.marked == i is false for every box.
        for (int i = 0; i < ui::FrmMain::kRows; ++i)
            EXPECT_EQ(main.text1[i]->property("badValue").toBool(), step.marked == i) << step.typed << " box " << i;
    }
    // The veil that greys the stale drawing covers exactly the picture's rectangle.
    EXPECT_EQ(main.live->veil->geometry(), main.pane.picture1->rect());
    main.live->toggle->setChecked(false);  // off: nothing stays marked
    // markedBox gives an optional, so false here means no box is marked.
    EXPECT_FALSE(main.live->markedBox());
    EXPECT_FALSE(main.live->staleShown());
}

}  // namespace
}  // namespace pendrake::uitest
