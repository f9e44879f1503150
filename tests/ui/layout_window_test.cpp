// The layout window's additions: undo and redo, the wheel, the cut figures, saving, the reference dot, legend and icon.
#include "ui_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "edit/layout_export.h"
#include "model/drawing_store.h"

namespace pendrake::uitest {
namespace {

// Reads the text of the window's value label found by its object name, which is given as a Latin-1
// C string.
QString value(ui::Session& s, const char* name) { return s.frmView().valueLabel(QString::fromLatin1(name))->text(); }

// dat_01 run at its defaults: the layout window in its first stage.
void runPlates(Workbench& wb) {
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    wb.choosePattern(QStringLiteral("dat_01"));
    // Opens the chosen pattern's parameter window, then command1[1] runs it and brings up the
    // layout window.
    wb.session->frmOpen().command1->click();
    wb.session->frmMain().command1[1]->click();
    ASSERT_TRUE(wb.session->frmView().isVisible());
    // Lets queued events run so the layout window is drawn before the caller reads its geometry.
    QCoreApplication::processEvents();

}

// Finds the first line of the given group that has not been removed, starting from record 1
// because record 0 is the reference dot. It returns the midpoint of that line's screen
// coordinates, where columns 1 and 3 are x and 2 and 4 are y: {_,10,20,30,40} gives (20,30). If no
// such line exists it returns (-1,-1), which lies outside the picture.
QPointF onLineOfGroup(ui::Session& s, int group) {
    const ViewSlot& slot = s.store().slot(kLayoutSlot);
    for (std::size_t i = 1; i < slot.elms.size(); ++i)
        if (slot.elms[i].grpNo == group && slot.elms[i].elmKind == elmLine && !slot.elms[i].removed) {
            const ScrGeomRow& g = s.store().scrGeom.at(i);
            return {(g[1] + g[3]) / 2, (g[2] + g[4]) / 2};
        }
    return {-1, -1};
}

// Press and release at the same point, with no move between them, so the window sees a click and
// not a drag.
void click(QWidget* w, QPointF p) {
    mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, p);
    mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, p);
}

// Ctrl is the default modifier, for the undo and redo shortcuts. processEvents lets the shortcut's
// work finish before the caller checks.
void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
    QTest::keyClick(w, k, m);
    QCoreApplication::processEvents();
}

// What the window shows of the layout: size, counts and one record's place.
struct Shown {
    QString x, y, total;
    double firstX;
    bool operator==(const Shown&) const = default;
};

// Label10 and Label11 hold the layout's size (a turn swaps them), Label28 holds the total count,
// and firstX is the start x of record 1.
Shown shown(ui::Session& s) {
    return {value(s, "Label10"), value(s, "Label11"), value(s, "Label28"), s.store().slot(kLayoutSlot).elms[1].startX};
}

TEST(LayoutUndo, RemovalsTurnsAndMirrorsGoBackStepByStep) {
    Workbench wb;
    runPlates(wb);
    ui::Session& s = *wb.session;
    ui::FrmView& view = s.frmView();
    view.activateWindow();
    // The window must be active for the Ctrl shortcuts to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    EXPECT_FALSE(view.undoButton->isEnabled());
    EXPECT_FALSE(view.redoButton->isEnabled());
    // states[k] is the display after k removals.
    std::vector<Shown> states{shown(s)};
    EXPECT_EQ(states[0].total, QStringLiteral("9 個"));

    // Clicking a line of group 1000 removes that group, taking the count from 9 to 5.
    click(view.pane.picture2, onLineOfGroup(s, 1000));
    states.push_back(shown(s));
    EXPECT_EQ(states[1].total, QStringLiteral("5 個"));
    EXPECT_TRUE(view.undoButton->isEnabled());
    click(view.pane.picture2, onLineOfGroup(s, 1100));
    states.push_back(shown(s));
    EXPECT_EQ(states[2].total, QStringLiteral("1 個"));
    // A click beside every line removes nothing and is no step.
    click(view.pane.picture2, QPointF(2, 2));

    // Ctrl+Z and the undo button each step back one removal. At the bottom of the history undo is
    // disabled and redo is enabled, and Ctrl+Y steps forward again.
    key(&view, Qt::Key_Z);
    EXPECT_EQ(shown(s), states[1]);
    view.undoButton->click();
    EXPECT_EQ(shown(s), states[0]);
    EXPECT_FALSE(view.undoButton->isEnabled());
    EXPECT_TRUE(view.redoButton->isEnabled());
    key(&view, Qt::Key_Y);
    EXPECT_EQ(shown(s), states[1]);

    // "やり直し" still brings everything back, and is a step of its own.
    view.command1[4]->click();
    EXPECT_EQ(shown(s), states[0]);
    // Undoing the restore-all returns to one removal, so it was recorded as a single step.
    view.undoButton->click();
    EXPECT_EQ(shown(s), states[1]);

    // Second stage: a turn and a mirror, each undone on its own.
    view.command1[3]->click();
    view.command1[5]->click();
    const Shown turned = shown(s);
    EXPECT_EQ(turned.x, states[1].y);
    EXPECT_EQ(turned.y, states[1].x);
    view.command1[6]->click();
    EXPECT_NE(shown(s).firstX, turned.firstX);
    // Each Ctrl+Z undoes one operation: first the mirror, then the turn.
    key(&view, Qt::Key_Z);
    EXPECT_EQ(shown(s), turned);
    key(&view, Qt::Key_Z);
    EXPECT_EQ(shown(s), states[1]);

    // "<< 戻る" loads default.dxf again: nothing of the old drawing is left to undo.
    view.command1[1]->click();
    EXPECT_FALSE(view.undoButton->isEnabled());
    EXPECT_FALSE(view.redoButton->isEnabled());
}

TEST(LayoutUndo, ATrimmingRectangleIsOneStep) {
    Workbench wb;
    runPlates(wb);
    ui::Session& s = *wb.session;
    ui::FrmView& view = s.frmView();
    const Shown whole = shown(s);
    // Puts the window into trimming mode, where a left drag draws the trimming rectangle.
    view.command1[7]->click();  // "トリミング"
    const ViewSlot& slot = s.store().slot(kLayoutSlot);
    QPointF centre(-1, -1);
    for (std::size_t i = 1; i < slot.elms.size(); ++i)
        if (slot.elms[i].elmKind == elmCircle) centre = {s.store().scrGeom.at(i)[5], s.store().scrGeom.at(i)[6]};
    // A 12 by 12 rectangle around the centre trims away the circle, so Label25 goes from 1 to 0.
    // One undo must then restore everything.
    drag(view.pane.picture2, Qt::LeftButton, centre - QPointF(6, 6), centre + QPointF(6, 6));
    EXPECT_EQ(value(s, "Label25"), QStringLiteral("0 個"));
    ASSERT_TRUE(view.undoButton->isEnabled());
    view.undoButton->click();
    EXPECT_EQ(shown(s), whole);
    EXPECT_EQ(value(s, "Label25"), QStringLiteral("1 個"));
}

// Sends one wheel event with 120 units of angle delta per notch, positive for up, to the widget
// directly and synchronously.
void wheel(QWidget* w, QPointF pos, int notches) {
    QWheelEvent e(pos, w->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

TEST(LayoutWheel, ZoomsAboutThePointerAndBackToTheWholeDrawing) {
    Workbench wb;
    runPlates(wb);
    ui::Session& s = *wb.session;
    ui::FrmView& view = s.frmView();
    ui::PictureBox* pic = view.pane.picture2;
    // The enlarged picture2 sits inside picture1, the view port, and starts at the same size.
    const QSize port = view.pane.picture1->size();
    ASSERT_EQ(pic->size(), port);

    const QPointF at(port.width() * 0.3, port.height() * 0.6);
    const QPointF inView = at + QPointF(pic->pos());
    wheel(pic, at, 2);
    // Two notches give 1.5625 = 1.25 × 1.25, so each notch scales by 1.25; a width of 400 becomes
    // 625. The zoom button then reads as "return".
    EXPECT_EQ(pic->width(), qRound(port.width() * 1.5625));
    EXPECT_EQ(view.command5->text(), QStringLiteral("戻す"));
    // The drawing point under the pointer is still under it.
    const double k = pic->width() / static_cast<double>(port.width());
    EXPECT_NEAR(pic->x() + at.x() * k, inView.x(), 1.0);
    EXPECT_NEAR(pic->y() + at.y() * (pic->height() / static_cast<double>(port.height())), inView.y(), 1.0);
    // The slot's canvas width follows the zoom, which is what keeps hit-testing by screen geometry
    // correct.
    EXPECT_EQ(s.store().slot(kLayoutSlot).canvasW, pic->width());
    // Picking still works on the enlarged drawing.
    click(pic, onLineOfGroup(s, 1000));
    EXPECT_EQ(value(s, "Label28"), QStringLiteral("5 個"));

    // Two notches down return to the port's size at the origin, and the button text changes back.
    wheel(pic, QPointF(10, 10), -2);
    EXPECT_EQ(pic->size(), port);
    EXPECT_EQ(pic->pos(), QPoint(0, 0));
    EXPECT_EQ(view.command5->text(), QStringLiteral("拡大"));
}

TEST(LayoutCutFigures, ShownInTheWindowAndFollowEveryStep) {
    Workbench wb;
    runPlates(wb);
    ui::Session& s = *wb.session;
    ui::FrmView& view = s.frmView();
    QCoreApplication::processEvents();
    // The cut-figure label reports closed outlines. Removing group 1000 leaves two of the three,
    // and an undo brings the third back.
    EXPECT_TRUE(view.labelCut->isVisible());
    EXPECT_TRUE(view.labelCut->text().contains(QStringLiteral("閉じた輪郭 3 個"))) << view.labelCut->text().toStdString();
    click(view.pane.picture2, onLineOfGroup(s, 1000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.labelCut->text().contains(QStringLiteral("閉じた輪郭 2 個"))) << view.labelCut->text().toStdString();
    view.undoButton->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.labelCut->text().contains(QStringLiteral("閉じた輪郭 3 個")));
}

TEST(LayoutSave, TheWindowSaysWhereTheFormIsRememberedAndTheQuestionNamesTheFile) {
    Workbench wb;
    runPlates(wb);
    ui::Session& s = *wb.session;
    ui::FrmView& view = s.frmView();
    // Saving is done in the second stage. The fake dialog returns the typed base name with filter
    // 1, and the .dxf extension is added to it.
    view.command1[3]->click();
    const QString typed = wb.dir.filePath(QStringLiteral("cut"));
    wb.saveDialog.next = port::SaveChoice{typed.toStdString(), 1};
    view.command1[0]->click();
    EXPECT_TRUE(QFileInfo::exists(typed + QStringLiteral(".dxf")));
    // The status shows only the file name, while its tooltip holds the full path.
    EXPECT_EQ(view.label1->text(), QStringLiteral("保存しました: cut.dxf"));
    EXPECT_EQ(view.label1->toolTip(), typed + QStringLiteral(".dxf"));
    // The next dialog opens on the cutting form; saving over the file names it.
    wb.messages.answers.push_back(port::Answer::No);
    view.command1[0]->click();
    ASSERT_EQ(wb.saveDialog.requests.size(), 2u);
    EXPECT_EQ(wb.saveDialog.requests[1].filterIndex, 1u);
    ASSERT_EQ(wb.messages.shown.size(), 1u);
    EXPECT_EQ(wb.messages.shown[0].text, (typed + QStringLiteral(".dxf")).toStdString() + "\r\n上書きしますか？");
    // Any other button first shows the whole view, which empties the status.
    view.command1[5]->click();
    EXPECT_EQ(view.label1->text(), QString());
}

// After each of turn, mirror and turn, the reference dot in record 0 must stay inside the layout's
// size in both axes, with 1e-9 allowed for rounding.
TEST(LayoutTurn, TheReferenceDotStaysOnThePart) {
    Workbench wb;
    runPlates(wb);
    ui::Session& s = *wb.session;
    ui::FrmView& view = s.frmView();
    view.command1[3]->click();
    for (int step : {5, 6, 5}) {
        view.command1[step]->click();
        const ViewSlot& slot = s.store().slot(kLayoutSlot);
        const elmRecord& dot = slot.elms[0];
        EXPECT_GE(dot.startX, -1e-9) << step;
        EXPECT_LE(dot.startX, slot.sizeX + 1e-9) << step;
        EXPECT_GE(dot.startY, -1e-9) << step;
        EXPECT_LE(dot.startY, slot.sizeY + 1e-9) << step;
    }
}

TEST(LayoutOpen, ADrawingFromTheFileMenuAndTheRecentList) {
    Workbench wb;
    ui::Session& s = *wb.session;
    ui::FrmOpen& open = s.frmOpen();
    // A drawing saved in the cutting form, read back as the command line's layout reads it.
    runPlates(wb);
    s.frmView().command1[3]->click();
    // A file saved here in the cutting form is later read back through the recent list.
    const QString cut = wb.dir.filePath(QStringLiteral("plates_r2000.dxf"));
    wb.saveDialog.next = port::SaveChoice{cut.toStdString(), 1};
    s.frmView().command1[0]->click();
    ASSERT_TRUE(QFileInfo::exists(cut));
    s.frmView().close();
    ASSERT_TRUE(open.isVisible());

    // The pattern's own .dxf is read before opening so the test can show that opening it does not
    // rewrite it.
    const QString own = wb.app() + QStringLiteral("/temp/板/角板/dat_01.dxf");
    const QByteArray before = [&] {
        QFile f(own);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Replaces the file dialog with a lambda returning the chosen path, so menuOpen runs without
    // user input.
    open.askOpenPath = [&](QWidget*, const QString&) { return own; };
    open.menuOpen->trigger();
    ASSERT_TRUE(s.frmView().isVisible());
    EXPECT_FALSE(open.isVisible());
    EXPECT_EQ(value(s, "Label28"), QStringLiteral("9 個"));
    // A drawing opened from the file menu starts the layout window at stage 0.
    EXPECT_EQ(s.shared().layoutStage, 0);
    {
        QFile f(own);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);  // never changed
    }
    // Its "<< 戻る" goes back to the catalogue: there are no parameters behind it.
    const std::size_t previewSteps = s.frmMain().pane.picture2->stepCount();
    // command1[2] is the back button of a window opened from a file.
    s.frmView().command1[2]->click();
    EXPECT_TRUE(open.isVisible());
    EXPECT_FALSE(s.frmView().isVisible());
    EXPECT_EQ(s.frmMain().pane.picture2->stepCount(), previewSteps);  // nothing loaded into slot 49

    // The recent menu lists the newest file first, and each action's data holds the file's
    // absolute path.
    open.fillRecentMenu();
    const QList<QAction*> recent = open.menuRecent->actions();
    ASSERT_EQ(recent.size(), 2);
    EXPECT_EQ(recent[0]->data().toString(), QFileInfo(own).absoluteFilePath());
    EXPECT_EQ(recent[1]->data().toString(), QFileInfo(cut).absoluteFilePath());
    // Triggering the older entry opens it with no message box.
    recent[1]->trigger();
    ASSERT_TRUE(s.frmView().isVisible());
    EXPECT_EQ(value(s, "Label28"), QStringLiteral("9 個"));
    EXPECT_TRUE(wb.messages.shown.empty());

    // A file that is not there: said so, and the catalogue stays.
    s.frmView().close();
    // A missing file shows one message titled as a read error and leaves the catalogue up.
    open.askOpenPath = [&](QWidget*, const QString&) { return wb.dir.filePath(QStringLiteral("gone.dxf")); };
    open.menuOpen->trigger();
    EXPECT_TRUE(open.isVisible());
    EXPECT_FALSE(s.frmView().isVisible());
    ASSERT_EQ(wb.messages.shown.size(), 1u);
    EXPECT_EQ(wb.messages.shown[0].title, "読み込みエラー");

    // A drawing with entities but no line, arc or circle: said so as well.
    const QString points = wb.dir.filePath(QStringLiteral("points.dxf"));
    {
        QFile f(points);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A minimal DXF whose entities section holds a single POINT, written as CRLF-separated
        // group-code and value pairs, so it has entities but nothing the layout can use.
        f.write("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nPOINT\r\n8\r\n0\r\n10\r\n1.0\r\n20\r\n2.0\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    }
    open.askOpenPath = [&](QWidget*, const QString&) { return points; };
    open.menuOpen->trigger();
    EXPECT_TRUE(open.isVisible());
    EXPECT_FALSE(s.frmView().isVisible());
    ASSERT_EQ(wb.messages.shown.size(), 2u);
    EXPECT_EQ(wb.messages.shown[1].title, "読み込みエラー");
}

TEST(LayoutLegend, WholeTextsNumbersBesideTheirColoursAndCountsAtOneSize) {
    Workbench wb;
    runPlates(wb);
    ui::FrmView& view = wb.session->frmView();
    std::vector<QLabel*> legend;
    // The eight legend labels are found by the object names Legend0 to Legend7. Each must sit
    // inside frame1 and be no narrower than its size hint, so no text is clipped.
    for (int i = 0; i < 8; ++i) legend.push_back(view.frame1->findChild<QLabel*>(QStringLiteral("Legend%1").arg(i)));
    for (QLabel* l : legend) {
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(view.frame1->contentsRect().contains(l->geometry())) << l->text().toStdString();
        EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    }
    EXPECT_TRUE(QRect(QPoint(0, 0), view.size()).contains(view.frame1->geometry()));
    // Between two entries there is more room than inside one ("１番　（赤）").
    for (int i = 1; i + 1 < 8; ++i) {
        if (legend[i]->y() != legend[i + 1]->y()) continue;
        const int gap = legend[i + 1]->x() - legend[i]->geometry().right();
        EXPECT_GT(gap, QFontMetrics(legend[i]->font()).horizontalAdvance(QStringLiteral("　"))) << i;
    }
    // The count label adds lines and arcs, so 1200 + 34 shows as 1234. lineTotal does not appear
    // in that label.
    LayoutStats stats;
    stats.lineCount = 1200;
    stats.arcCount = 34;
    stats.lineTotal = 123456.78;
    view.showStats(stats);
    EXPECT_EQ(view.label28->text(), QStringLiteral("1234 個"));
    // The count label is drawn at the same point size as label16 and frame3.
    EXPECT_EQ(view.label28->font().pointSizeF(), view.label16->font().pointSizeF());
    EXPECT_EQ(view.label28->font().pointSizeF(), view.frame3->font().pointSizeF());
    EXPECT_FALSE(view.windowIcon().isNull());
    EXPECT_FALSE(wb.session->frmOpen().windowIcon().isNull());
}

}  // namespace
}  // namespace pendrake::uitest
