// Window places in the settings store, kept across a restart, and the hint labels.
#include "ui_fixture.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <gtest/gtest.h>

#include "ui/twips.h"
#include "ui/window_place.h"

namespace pendrake::uitest {
namespace {

void openPlates(Workbench& wb) {
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    wb.choosePattern(QStringLiteral("dat_01"));
    wb.session->frmOpen().command1->click();
}

QRect pxRect(double l, double t, double w, double h) { return ui::twipsRect(l, t, w, h); }

// Every control of a window lies inside its inner area; what the view port clips (the
// drawing surface) does not count.
void expectEveryControlShown(QWidget& window, QWidget* viewPort) {
    settleFrames();
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || (viewPort && viewPort->isAncestorOf(w))) continue;
        if (w->parentWidget() && w->parentWidget()->inherits("QAbstractScrollArea")) continue;
        const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
        EXPECT_TRUE(window.rect().contains(r)) << window.objectName().toStdString() << " cuts "
                                               << w->objectName().toStdString() << " " << r.x() << "," << r.y()
                                               << " " << r.width() << "x" << r.height();
    }
}

QRect pxRect(const ui::TwipsPlace& p) { return pxRect(p.left, p.top, p.width, p.height); }

TEST(WindowSettings, FirstStartOpensEachWindowLargeEnoughForAllItsControls) {
    Workbench wb;
    openPlates(wb);
    ui::FrmMain& main = wb.session->frmMain();
    settleFrames();
    EXPECT_EQ(main.frameGeometry(), pxRect(ui::fitOnScreen(ui::FrmMain::kFirstStartPlace)));
    expectEveryControlShown(main, main.pane.picture1);
    EXPECT_EQ(ui::twipsToPx(1500), 100);  // 15 twips a pixel at the test screen's 96 dpi
    // Nothing saved yet until a button or the close box.
    EXPECT_EQ(wb.settings->read("Form", "z_width", "none"), "none");
    main.command1[0]->click();  // "<<　戻る"
    EXPECT_EQ(wb.settings->read("Position", "z_xposition", ""), ui::singleText(main.frameGeometry().x() * 15.0));
    EXPECT_EQ(wb.settings->read("Form", "z_width", ""), ui::singleText(main.frameGeometry().width() * 15.0));
    EXPECT_TRUE(wb.session->frmOpen().isVisible());

    Workbench other;
    other.session->showWindow(ViewWindow::layout);
    ui::FrmView& view = other.session->frmView();
    view.showButtons(1);
    settleFrames();
    EXPECT_EQ(view.frameGeometry(), pxRect(ui::fitOnScreen(ui::FrmView::kFirstStartPlace)));
    expectEveryControlShown(view, view.pane.picture1);
    view.showButtons(0);
    expectEveryControlShown(view, view.pane.picture1);
}

// Moved and sized, closed by the close box, started again three times: the frames of
// both windows come back to the pixel, and so do the saved numbers.
TEST(WindowSettings, FramesStayPutOverRestarts) {
    QTemporaryDir keep;
    const QString ini = keep.filePath(QStringLiteral("pendrake.ini"));
    QRect mainFrame, viewFrame;
    {
        Workbench wb(ini);
        openPlates(wb);
        ui::FrmMain& main = wb.session->frmMain();
        settleFrames();
        main.move(37, 41);
        main.resize(901, 655);
        settleFrames();
        mainFrame = main.frameGeometry();
        ASSERT_EQ(mainFrame.topLeft(), QPoint(37, 41));
        main.close();
    }
    for (int restart = 1; restart <= 3; ++restart) {
        SCOPED_TRACE(restart);
        {
            Workbench wb(ini);
            openPlates(wb);
            ui::FrmMain& main = wb.session->frmMain();
            settleFrames();
            EXPECT_EQ(main.frameGeometry(), mainFrame);
            const std::string width = wb.settings->read("Form", "z_width", "");
            main.command1[1]->click();  // saves, runs, opens the layout window where main was
            ui::FrmView& view = wb.session->frmView();
            ASSERT_TRUE(view.isVisible());
            settleFrames();
            EXPECT_EQ(view.frameGeometry(), mainFrame);
            EXPECT_EQ(wb.settings->read("Form", "z_width", ""), width);
            view.move(120, 90);
            view.resize(990, 600);
            settleFrames();
            if (restart == 1) viewFrame = view.frameGeometry();
            EXPECT_EQ(view.frameGeometry(), viewFrame);
            view.close();  // saves the layout window's place
        }
        {
            Workbench wb(ini);
            wb.session->showWindow(ViewWindow::layout);
            settleFrames();
            EXPECT_EQ(wb.session->frmView().frameGeometry(), viewFrame);
            wb.session->frmView().close();
        }
        // The parameter window's frame again for the next round.
        ui::QtSettingsStore s(ini);
        ui::writeWindowPlace(s, {mainFrame.x() * 15.0, mainFrame.y() * 15.0, mainFrame.width() * 15.0,
                                 mainFrame.height() * 15.0});
    }
}

TEST(WindowSettings, PlacesPersistAcrossARestart) {
    QTemporaryDir keep;
    const QString ini = keep.filePath(QStringLiteral("pendrake.ini"));
    QRect viewFrame;
    {
        Workbench wb(ini);
        openPlates(wb);
        ui::FrmMain& main = wb.session->frmMain();
        settleFrames();  // framed first, as a user finds it
        main.move(40, 30);
        main.resize(900, 640);
        settleFrames();
        const QRect frame = main.frameGeometry();
        ASSERT_EQ(frame.topLeft(), QPoint(40, 30));
        // "つぎへ　 >>" saves the place before the run; the layout window, loaded for the
        // first time, opens there.
        main.command1[1]->click();
        ASSERT_TRUE(wb.session->frmView().isVisible());
        settleFrames();
        EXPECT_EQ(wb.session->frmView().frameGeometry(), frame);
        EXPECT_EQ(wb.settings->read("Position", "z_xposition", ""), "600");
        EXPECT_EQ(wb.settings->read("Position", "z_yposition", ""), "450");
        EXPECT_EQ(wb.settings->read("Form", "z_width", ""), ui::singleText(frame.width() * 15.0));
        EXPECT_EQ(wb.settings->read("Form", "z_height", ""), ui::singleText(frame.height() * 15.0));
        // The layout window's close box saves its own place.
        wb.session->frmView().move(70, 80);
        wb.session->frmView().resize(500, 400);
        settleFrames();
        viewFrame = wb.session->frmView().frameGeometry();
        wb.session->frmView().close();
        EXPECT_TRUE(wb.session->frmOpen().isVisible());
    }
    Workbench again(ini);
    openPlates(again);
    settleFrames();
    // Whichever window saved last decides; 500 pixels (7500 twips and more) is wide enough.
    EXPECT_EQ(again.session->frmMain().frameGeometry(), viewFrame);
    EXPECT_EQ(again.settings->read("Form", "z_width", ""), ui::singleText(viewFrame.width() * 15.0));
}

TEST(WindowSettings, NarrowPlacesAreWidenedOnlyForTheParameterWindow) {
    QTemporaryDir keep;
    const QString ini = keep.filePath(QStringLiteral("pendrake.ini"));
    {
        ui::QtSettingsStore s(ini);
        ui::writeWindowPlace(s, {300, 450, 6000, 4999});
    }
    Workbench wb(ini);
    openPlates(wb);
    settleFrames();
    EXPECT_EQ(wb.session->frmMain().frameGeometry(), pxRect(300, 450, 15000, 11000));
    // The layout window takes them as they are.
    wb.session->showWindow(ViewWindow::layout);
    settleFrames();
    EXPECT_EQ(wb.session->frmView().frameGeometry(), pxRect(300, 450, 6000, 4999));
}

TEST(WindowSettings, ValuesThatAreNoNumbersGiveTheDefaults) {
    QTemporaryDir keep;
    const QString ini = keep.filePath(QStringLiteral("pendrake.ini"));
    {
        ui::QtSettingsStore s(ini);
        s.write("Position", "z_xposition", "abc");
        s.write("Form", "z_width", "");
        s.write("Form", "z_height", "8000");
    }
    Workbench wb(ini);
    wb.session->showWindow(ViewWindow::layout);
    settleFrames();
    // Without a usable width the window counts as never saved: the roomy first-start place.
    ui::TwipsPlace expected = ui::FrmView::kFirstStartPlace;
    expected.height = 8000;
    EXPECT_EQ(wb.session->frmView().frameGeometry(), pxRect(ui::fitOnScreen(expected)));
}

// Places no screen can show: far off, or larger than the screens; the window opens as on
// its first start, whichever of the values is absurd.
TEST(WindowSettings, PlacesThatDoNotFitTheScreensCountAsMissing) {
    const ui::TwipsPlace cases[] = {
        {1e9, 450, 6000, 5000},  {-1e9, 450, 6000, 5000}, {300, 1e9, 6000, 5000}, {300, -1e9, 6000, 5000},
        {300, 450, 1e9, 5000},   {300, 450, 6000, 1e9},   {300, 450, 1e300, 1e300}, {300, 450, -1, 5000},
    };
    for (const auto& place : cases) {
        SCOPED_TRACE(ui::singleText(place.left) + " " + ui::singleText(place.top) + " " + ui::singleText(place.width) +
                     " " + ui::singleText(place.height));
        EXPECT_FALSE(ui::fitsTheScreens(place));
        QTemporaryDir keep;
        const QString ini = keep.filePath(QStringLiteral("pendrake.ini"));
        {
            // As text, not through the single-precision writer, which would turn 1e300 into inf.
            auto text = [](double v) { return QString::number(v, 'g', 17).toStdString(); };
            ui::QtSettingsStore s(ini);
            s.write("Position", "z_xposition", text(place.left));
            s.write("Position", "z_yposition", text(place.top));
            s.write("Form", "z_width", text(place.width));
            s.write("Form", "z_height", text(place.height));
        }
        Workbench wb(ini);
        wb.session->showWindow(ViewWindow::layout);
        settleFrames();
        EXPECT_EQ(wb.session->frmView().frameGeometry(), pxRect(ui::fitOnScreen(ui::FrmView::kFirstStartPlace)));
    }
    EXPECT_TRUE(ui::fitsTheScreens({300, 450, 6000, 5000}));
}

TEST(Hints, ShowWhileThePointerIsOverTheirButton) {
    Workbench wb;
    ui::FrmOpen& open = wb.session->frmOpen();
    auto enter = [](QWidget* w) {
        QEnterEvent e(QPointF(3, 3), QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)));
        QCoreApplication::sendEvent(w, &e);
    };
    auto moveOver = [](QWidget* w) { mouse(w, QEvent::MouseMove, Qt::NoButton, QPointF(2, 2)); };
    EXPECT_FALSE(open.label3[0]->isVisible());
    EXPECT_FALSE(open.label3[1]->isVisible());
    enter(open.command1);
    EXPECT_TRUE(open.label3[0]->isVisible());
    EXPECT_EQ(open.label3[0]->text(), QStringLiteral("パラメ変換フォームへ "));
    EXPECT_FALSE(open.label3[1]->isVisible());
    moveOver(open.command2);
    EXPECT_TRUE(open.label3[1]->isVisible());
    EXPECT_EQ(open.label3[1]->text(), QStringLiteral("作業を終わります"));
    EXPECT_FALSE(open.label3[0]->isVisible());
    moveOver(open.centralWidget());
    EXPECT_FALSE(open.label3[0]->isVisible());
    EXPECT_FALSE(open.label3[1]->isVisible());

    openPlates(wb);
    ui::FrmMain& main = wb.session->frmMain();
    EXPECT_TRUE(main.label3[0]->isVisible());  // both show when the window opens
    EXPECT_TRUE(main.label3[1]->isVisible());
    EXPECT_EQ(main.label3[0]->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    enter(main.command1[0]);
    EXPECT_TRUE(main.label3[1]->isVisible());
    EXPECT_EQ(main.label3[1]->text(), QStringLiteral("選択フォームへ"));
    EXPECT_FALSE(main.label3[0]->isVisible());
    enter(main.command1[1]);
    EXPECT_TRUE(main.label3[0]->isVisible());
    EXPECT_EQ(main.label3[0]->text(), QStringLiteral("レイアウト設定へ "));
    EXPECT_FALSE(main.label3[1]->isVisible());
    moveOver(&main);
    EXPECT_FALSE(main.label3[0]->isVisible());
    EXPECT_FALSE(main.label3[1]->isVisible());
}

}  // namespace
}  // namespace pendrake::uitest
