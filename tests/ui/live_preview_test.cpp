// The parameter window's live preview: off at first, a redraw soon after a change, failures
// in the status line instead of a message box, and default.dxf left alone.
#include "ui_fixture.h"

#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace pendrake::uitest {
namespace {

void openPattern(Workbench& wb, const char* pattern) {
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    wb.choosePattern(QString::fromUtf8(pattern));
    wb.session->frmOpen().command1->click();
    ASSERT_TRUE(wb.session->frmMain().isVisible());
}

// dat_01 is 50 high at its defaults; the second box (高さ) sets the height.
double previewHeight(Workbench& wb) { return wb.session->store().slot(kParameterSlot).sizeY; }

TEST(LivePreview, OffByDefaultSoTheWindowOpensAsBefore) {
    Workbench wb;
    openPattern(wb, "dat_01");
    ui::FrmMain& main = wb.session->frmMain();
    EXPECT_FALSE(main.live->isOn());
    EXPECT_EQ(main.live->toggle->text(), QStringLiteral("ライブ表示"));
    EXPECT_TRUE(main.live->toggle->isVisible());
    EXPECT_FALSE(main.live->statusLine->isVisible());
    const double before = previewHeight(wb);
    main.text1[1]->setText(QStringLiteral("300"));
    QTest::qWait(2 * ui::LivePreview::kDelayMs);
    EXPECT_EQ(previewHeight(wb), before);  // the pattern's preview stays
    EXPECT_FALSE(main.live->pending());
}

TEST(LivePreview, AChangeRedrawsWithinASecondWithoutWritingTheDrawingFile) {
    Workbench wb;
    openPattern(wb, "dat_01");
    ui::FrmMain& main = wb.session->frmMain();
    main.live->toggle->setChecked(true);
    EXPECT_TRUE(main.live->statusLine->isVisible());
    // The view port makes room for the status line below it.
    EXPECT_LE(main.pane.hScroll1->geometry().bottom(), main.live->statusLine->geometry().top());
    EXPECT_EQ(wb.session->store().slot(kParameterSlot).canvasH, main.pane.picture1->height());
    ASSERT_TRUE(QTest::qWaitFor([&] { return previewHeight(wb) == 50; }, 1000));
    main.text1[1]->setText(QStringLiteral("80"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return previewHeight(wb) == 80; }, 1000)) << previewHeight(wb);
    EXPECT_GT(main.pane.picture2->countSteps('l'), 0);
    EXPECT_TRUE(main.live->statusLine->text().isEmpty());
    EXPECT_TRUE(wb.messages.shown.empty());
    EXPECT_FALSE(QFileInfo::exists(wb.session->outputFile()));
    // The template's tables are the window's own run's, untouched by the preview.
    EXPECT_EQ(wb.session->tables().varTable[1][labelText], "高さ");

    // Off again: the pattern's preview comes back and the status line goes.
    main.live->toggle->setChecked(false);
    EXPECT_EQ(previewHeight(wb), 50);
    EXPECT_FALSE(main.live->statusLine->isVisible());
    EXPECT_EQ(wb.session->store().slot(kParameterSlot).canvasH, main.pane.picture1->height());
}

TEST(LivePreview, AFailingValueShowsItsMessageInTheStatusLine) {
    Workbench wb;
    openPattern(wb, "dat_01");
    ui::FrmMain& main = wb.session->frmMain();
    main.live->toggle->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return previewHeight(wb) == 50; }, 1000));
    // A text that is no number gets the box check's words, naming the box.
    main.text1[1]->setText(QStringLiteral("(100"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main.live->statusLine->text().isEmpty(); }, 1000));
    EXPECT_TRUE(main.live->statusLine->text().contains(QStringLiteral("2 高さ: 数値を入力してください。")))
        << main.live->statusLine->text().toStdString();
    EXPECT_TRUE(wb.messages.shown.empty());  // no message box
    EXPECT_EQ(previewHeight(wb), 50);         // the last good drawing stays
    main.text1[1]->setText(QStringLiteral("120"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return main.live->statusLine->text().isEmpty(); }, 1000));
    EXPECT_EQ(previewHeight(wb), 120);

    // A row the check refuses, whatever the values: the check's own words.
    Workbench other;
    openPattern(other, "dat_03");
    ui::FrmMain& faulty = other.session->frmMain();
    faulty.live->toggle->setChecked(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !faulty.live->statusLine->text().isEmpty(); }, 1000));
    EXPECT_EQ(faulty.live->statusLine->text(), QStringLiteral("入力エラー  2行目に入力ミスがあります。"));
    EXPECT_TRUE(other.messages.shown.empty());
}

}  // namespace
}  // namespace pendrake::uitest
