// The parameter window as a new user meets it: it fits its screen, every box stays reachable,
// boxes of unused rows are out of the way, Enter walks the boxes, typed values are kept.
#include "ui_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/pattern_name.h"
#include "ui/twips.h"
#include "ui/window_place.h"

namespace pendrake::uitest {
namespace {

void openPlates(Workbench& wb) {
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    wb.choosePattern(QStringLiteral("dat_01"));
    wb.session->frmOpen().command1->click();
    ASSERT_TRUE(wb.session->frmMain().isVisible());
}

void pressKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// The widget lies wholly inside the window's inner area.
bool insideWindow(QWidget& window, QWidget* w) {
    return window.rect().contains(QRect(w->mapTo(&window, QPoint(0, 0)), w->size()));
}

TEST(WindowFit, APlaceIsShrunkAndMovedOntoTheFreeArea) {
    const QRect free(0, 0, 1000, 600);  // pixels; 15 twips a pixel
    struct Case {
        ui::TwipsPlace place, fitted;
    };
    const Case cases[] = {
        {{0, 0, 9000, 6000}, {0, 0, 9000, 6000}},               // fits: unchanged
        {{3000, 3000, 14700, 11100}, {300, 0, 14700, 9000}},    // too low: shrunk, moved up and left
        {{-4000, 200, 30000, 3000}, {0, 200, 15000, 3000}},     // too wide, left of the screen
        {{12000, 8000, 6000, 3000}, {9000, 6000, 6000, 3000}},  // hanging over the corner
    };
    for (const Case& c : cases) {
        const ui::TwipsPlace got = ui::fitInto(c.place, free);
        EXPECT_DOUBLE_EQ(got.left, c.fitted.left);
        EXPECT_DOUBLE_EQ(got.top, c.fitted.top);
        EXPECT_DOUBLE_EQ(got.width, c.fitted.width);
        EXPECT_DOUBLE_EQ(got.height, c.fitted.height);
    }
}

// A place saved on a larger screen (or at a smaller scale factor) opens whole on this one,
// for both windows that keep places.
TEST(WindowFit, ASavedPlaceLargerThanTheScreenOpensWhole) {
    QTemporaryDir keep;
    const QString ini = keep.filePath(QStringLiteral("pendrake.ini"));
    {
        ui::QtSettingsStore s(ini);
        ui::writeWindowPlace(s, {3000, 6000, 40000, 30000});
    }
    Workbench wb(ini);
    openPlates(wb);
    settleFrames();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(free.contains(wb.session->frmMain().frameGeometry()));
    wb.session->frmMain().close();
    wb.session->showWindow(ViewWindow::layout);
    settleFrames();
    EXPECT_TRUE(free.contains(wb.session->frmView().frameGeometry()));
}

// However low or narrow the user makes the window, every box can be scrolled to and typed
// into, and the buttons, "ライブ表示" and "初期値に戻す" stay inside the window.
TEST(WindowFit, EveryBoxStaysReachableAtAnySize) {
    Workbench wb;
    openPlates(wb);
    ui::FrmMain& main = wb.session->frmMain();
    const QSize sizes[] = {{980, 780}, {700, 400}, {500, 300}, {200, 100}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        main.resize(size);
        settleFrames();
        QTest::qWait(20);
        for (QWidget* w : {static_cast<QWidget*>(main.command1[0]), static_cast<QWidget*>(main.command1[1]),
                           static_cast<QWidget*>(main.command5), static_cast<QWidget*>(main.command2),
                           static_cast<QWidget*>(main.live->toggle), static_cast<QWidget*>(main.resetDefaults),
                           static_cast<QWidget*>(main.frame1)})
            EXPECT_TRUE(insideWindow(main, w)) << w->objectName().toStdString() << " in " << main.width() << "x" << main.height();
        // The rows' frame and the view port do not overlap.
        EXPECT_LE(main.frame1->geometry().right(), main.pane.picture1->geometry().left());
        QWidget* port = main.rowsScroll->viewport();

        for (int i = 0; i < ui::FrmMain::kRows; ++i) {
            // The scroll range reaches every box: scrolled to just above it, it shows whole.
            main.rowsScroll->verticalScrollBar()->setValue(main.label2[i]->y());
            const QRect box(main.text1[i]->mapTo(port, QPoint(0, 0)), main.text1[i]->size());
            EXPECT_TRUE(port->rect().contains(box))
                << "box " << i + 1 << " at " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height()
                << " in " << port->width() << "x" << port->height();
        }
    }
}

TEST(Rows, CaptionsAreNotCoveredAndTheFrameIsOffTheEdge) {
    Workbench wb;
    openPlates(wb);
    ui::FrmMain& main = wb.session->frmMain();
    for (int i = 0; i < ui::FrmMain::kRows; ++i) {
        EXPECT_LT(main.label2[i]->geometry().bottom(), main.text1[i]->geometry().top()) << i;
        EXPECT_GE(main.label2[i]->height(), main.label2[i]->fontMetrics().height()) << i;
        if (i > 0) {
            EXPECT_LT(main.text1[i - 1]->geometry().bottom(), main.label2[i]->geometry().top()) << i;
        }
    }
    EXPECT_GT(main.frame1->x(), 0);
}

// Boxes of rows without a parameter are disabled and the Tab key passes them; Enter goes
// to the next box in use and, after the last, starts the run.
TEST(Rows, UnusedBoxesAreDisabledAndEnterWalksTheBoxes) {
    Workbench wb;
    openPlates(wb);
    ui::FrmMain& main = wb.session->frmMain();
    EXPECT_TRUE(main.text1[0]->isEnabled());
    EXPECT_TRUE(main.text1[1]->isEnabled());
    for (int i = 2; i < ui::FrmMain::kRows; ++i) {
        EXPECT_FALSE(main.text1[i]->isEnabled()) << i;
        EXPECT_EQ(main.text1[i]->focusPolicy(), Qt::NoFocus) << i;
    }
    main.activateWindow();
    main.text1[1]->setFocus();
    QCoreApplication::processEvents();
    pressKey(main.text1[1], Qt::Key_Tab);
    QCoreApplication::processEvents();
    for (int i = 2; i < ui::FrmMain::kRows; ++i) EXPECT_FALSE(main.text1[i]->hasFocus()) << i;

    main.text1[0]->setFocus();
    pressKey(main.text1[0], Qt::Key_Return);
    EXPECT_TRUE(main.text1[1]->hasFocus());
    EXPECT_EQ(main.text1[1]->selectedText(), main.text1[1]->text());
    EXPECT_FALSE(wb.session->frmView().isVisible());
    pressKey(main.text1[1], Qt::Key_Enter);  // the last box in use: the run
    EXPECT_TRUE(wb.messages.shown.empty());
    EXPECT_TRUE(wb.session->frmView().isVisible());
    EXPECT_FALSE(main.isVisible());
}

TEST(PatternName, CaptionAndKey) {
    EXPECT_EQ(ui::patternCaption("/opt/pd/temp/曲げ展開/L曲げ展開/dat_02.lay"), QStringLiteral("L曲げ展開 dat_02"));
    EXPECT_EQ(ui::patternCaption("C:\\pd\\temp\\板\\角板\\dat_03.lay"), QStringLiteral("角板 dat_03"));
    EXPECT_EQ(ui::patternKey(QStringLiteral("/opt/pd"), "/opt/pd/temp/板/角板/dat_01.lay"), "temp|板|角板|dat_01");
    EXPECT_EQ(ui::patternKey(QStringLiteral("/opt/pd"), "/home/u/x/dat_01.lay"), "|home|u|x|dat_01");
}

// A pattern the catalogue names (its dat_NN.name beside the template) is called by that name.
TEST(PatternName, TheCatalogueNameComesFirst) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile name(dir.filePath(QStringLiteral("dat_04.name")));
    ASSERT_TRUE(name.open(QIODevice::WriteOnly));
    name.write(QStringLiteral("L曲げ展開穴付き\n").toUtf8());
    name.close();
    EXPECT_EQ(ui::patternCaption(dir.filePath(QStringLiteral("dat_04.lay")).toStdString()),
              QStringLiteral("L曲げ展開穴付き dat_04"));
}

// The values typed for a pattern and "ライブ表示" come back at the next start; another
// pattern keeps its own; "初期値に戻す" gives the pattern's own values and forgets the kept.
TEST(KeptValues, TypedValuesAndTheLiveToggleOutliveARestart) {
    QTemporaryDir keep;
    const QString ini = keep.filePath(QStringLiteral("pendrake.ini"));
    {
        Workbench wb(ini);
        openPlates(wb);
        ui::FrmMain& main = wb.session->frmMain();
        EXPECT_FALSE(main.live->isOn());
        main.text1[0]->setText(QStringLiteral("120"));
        main.text1[1]->setText(QStringLiteral("40"));
        main.live->toggle->setChecked(true);
        main.command1[1]->click();  // the run keeps them
        ASSERT_TRUE(wb.session->frmView().isVisible());
    }
    {
        Workbench wb(ini);
        openPlates(wb);
        ui::FrmMain& main = wb.session->frmMain();
        EXPECT_TRUE(main.live->isOn());
        EXPECT_EQ(main.text1[0]->text(), QStringLiteral("120"));
        EXPECT_EQ(main.text1[1]->text(), QStringLiteral("40"));
        EXPECT_EQ(main.text1[2]->text(), QString());
        // Another pattern of the group: its own defaults.
        main.text1[0]->setText(QStringLiteral("130"));
        main.command1[0]->click();  // "<<　戻る" keeps them too
        wb.choosePattern(QStringLiteral("dat_03"));
        wb.session->frmOpen().command1->click();
        EXPECT_EQ(main.text1[0]->text(), QStringLiteral("30"));
        main.close();
        wb.choosePattern(QStringLiteral("dat_01"));
        wb.session->frmOpen().command1->click();
        EXPECT_EQ(main.text1[0]->text(), QStringLiteral("130"));
        main.resetDefaults->click();
        EXPECT_EQ(main.text1[0]->text(), QStringLiteral("100"));
        EXPECT_EQ(main.text1[1]->text(), QStringLiteral("50"));
        main.live->toggle->setChecked(false);
    }
    Workbench wb(ini);
    openPlates(wb);
    EXPECT_FALSE(wb.session->frmMain().live->isOn());
    EXPECT_EQ(wb.session->frmMain().text1[0]->text(), QStringLiteral("100"));
}

}  // namespace
}  // namespace pendrake::uitest
