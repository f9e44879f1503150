// The whole workflow through the real windows: catalogue, parameters, run, layout, save.
#include "ui_fixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace pendrake::uitest {
namespace {

QString labelText(ui::Session& s, const char* name) {
    QLabel* l = s.frmView().valueLabel(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<no label>");
}

// Screen midpoint of the first line element of a group in the last drawing of slot 50.
QPointF lineOfGroup(ui::Session& s, int group) {
    const ViewSlot& slot = s.store().slot(kLayoutSlot);
    for (std::size_t i = 1; i < slot.elms.size(); ++i) {
        if (slot.elms[i].grpNo == group && slot.elms[i].elmKind == elmLine && !slot.elms[i].removed) {
            const ScrGeomRow& g = s.store().scrGeom.at(i);
            return {(g[1] + g[3]) / 2, (g[2] + g[4]) / 2};
        }
    }
    return {-1, -1};
}

QPointF circleCentre(ui::Session& s) {
    const ViewSlot& slot = s.store().slot(kLayoutSlot);
    for (std::size_t i = 1; i < slot.elms.size(); ++i)
        if (slot.elms[i].elmKind == elmCircle) return {s.store().scrGeom.at(i)[5], s.store().scrGeom.at(i)[6]};
    return {-1, -1};
}

std::vector<QString> visibleButtons(ui::FrmView& v) {
    std::vector<QString> out;
    for (QPushButton* b : v.command1)
        if (b->isVisible()) out.push_back(b->text());
    return out;
}

void expectLayout(ui::Session& s, const char* x, const char* y, const char* lines, const char* lineLen,
                  const char* circles, const char* total, const char* totalLen) {
    EXPECT_EQ(labelText(s, "Label10"), QString::fromUtf8(x));
    EXPECT_EQ(labelText(s, "Label11"), QString::fromUtf8(y));
    EXPECT_EQ(labelText(s, "Label16"), QString::fromUtf8(lines));
    EXPECT_EQ(labelText(s, "Label15"), QString::fromUtf8(lineLen));
    EXPECT_EQ(labelText(s, "Label19"), QStringLiteral("0 個"));
    EXPECT_EQ(labelText(s, "Label23"), QStringLiteral("0 ミリ"));
    EXPECT_EQ(labelText(s, "Label25"), QString::fromUtf8(circles));
    EXPECT_EQ(labelText(s, "Label28"), QString::fromUtf8(total));
    EXPECT_EQ(labelText(s, "Label22"), QString::fromUtf8(totalLen));
}

// Chooses dat_01 and takes it to the parameter window.
void openPlates(Workbench& wb) {
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    wb.choosePattern(QStringLiteral("dat_01"));
    wb.session->frmOpen().command1->click();
}

TEST(Workflow, FromCatalogueToSavedFile) {
    Workbench wb;
    ui::Session& s = *wb.session;
    ui::FrmOpen& open = s.frmOpen();
    ui::FrmMain& main = s.frmMain();
    ui::FrmView& view = s.frmView();

    openPlates(wb);
    ASSERT_TRUE(main.isVisible());
    EXPECT_FALSE(open.isVisible());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("パラメータ設定"));
    EXPECT_EQ(main.text1[0]->text(), QStringLiteral("100"));
    EXPECT_EQ(main.label2[0]->text(), QStringLiteral("幅"));
    EXPECT_EQ(main.text1[1]->text(), QStringLiteral("50"));
    EXPECT_EQ(main.label2[1]->text(), QStringLiteral("高さ"));
    EXPECT_EQ(main.text1[2]->text(), QString());  // "0" shows as an empty box
    EXPECT_EQ(main.label2[2]->text(), QString());
    EXPECT_GT(main.pane.picture2->countSteps('l'), 0);  // the preview of slot 49

    // Full-width digits typed into a box arrive as ASCII.
    main.text1[0]->clear();
    QKeyEvent one(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("１"));
    QCoreApplication::sendEvent(main.text1[0], &one);
    QInputMethodEvent commit;  // as an input method hands over its text
    commit.setCommitString(QStringLiteral("２０"));
    QCoreApplication::sendEvent(main.text1[0], &commit);
    EXPECT_EQ(main.text1[0]->text(), QStringLiteral("120"));
    main.text1[1]->setText(QStringLiteral("60"));

    main.command1[1]->click();  // "つぎへ　 >>": the run
    ASSERT_TRUE(view.isVisible());
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Pendrake"));
    EXPECT_FALSE(main.progressBar1->isVisible());
    EXPECT_TRUE(wb.messages.shown.empty());
    EXPECT_TRUE(QFileInfo::exists(wb.app() + QStringLiteral("/default.dxf")));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("レイアウト設定"));
    expectLayout(s, "320 ミリ", "60 ミリ", "8 個", "720 ミリ", "1 個", "9 個", "782.83 ミリ");
    EXPECT_EQ(labelText(s, "Label26"), QStringLiteral("62.83 ミリ"));
    EXPECT_EQ(visibleButtons(view), (std::vector<QString>{QStringLiteral("<< 戻る"), QStringLiteral("つぎへ >>"),
                                                          QStringLiteral("やり直し"), QStringLiteral("トリミング")}));

    // Picking a line of rectangle A removes its whole group; the rest moves to the origin.
    ui::PictureBox* pic = view.pane.picture2;
    const QPointF onA = lineOfGroup(s, 1000);
    mouse(pic, QEvent::MouseButtonPress, Qt::LeftButton, onA);
    mouse(pic, QEvent::MouseButtonRelease, Qt::LeftButton, onA);
    expectLayout(s, "160 ミリ", "60 ミリ", "4 個", "360 ミリ", "1 個", "5 個", "422.83 ミリ");

    // "トリミング", then a rectangle round the circle's centre removes the circle's group.
    view.command1[7]->click();
    EXPECT_EQ(pic->cursor().shape(), Qt::CrossCursor);
    const QPointF c = circleCentre(s);
    drag(pic, Qt::LeftButton, c - QPointF(6, 6), c + QPointF(6, 6));
    expectLayout(s, "120 ミリ", "60 ミリ", "4 個", "360 ミリ", "0 個", "4 個", "360 ミリ");
    EXPECT_NE(pic->cursor().shape(), Qt::CrossCursor);

    // "やり直し" brings both groups back.
    view.command1[4]->click();
    expectLayout(s, "320 ミリ", "60 ミリ", "8 個", "720 ミリ", "1 個", "9 個", "782.83 ミリ");

    // Remove the circle again, then on to the second stage.
    view.command1[7]->click();
    const QPointF c2 = circleCentre(s);
    drag(pic, Qt::LeftButton, c2 - QPointF(6, 6), c2 + QPointF(6, 6));
    expectLayout(s, "280 ミリ", "60 ミリ", "8 個", "720 ミリ", "0 個", "8 個", "720 ミリ");
    view.command1[3]->click();
    EXPECT_EQ(visibleButtons(view), (std::vector<QString>{QStringLiteral("出力 >>"), QStringLiteral("<< 戻る"),
                                                          QStringLiteral("90度回転"), QStringLiteral("反転")}));

    view.command1[5]->click();  // "90度回転": width and height change places
    EXPECT_EQ(labelText(s, "Label10"), QStringLiteral("60 ミリ"));
    EXPECT_EQ(labelText(s, "Label11"), QStringLiteral("280 ミリ"));
    view.command1[6]->click();  // "反転": the size stays
    EXPECT_EQ(labelText(s, "Label10"), QStringLiteral("60 ミリ"));
    EXPECT_EQ(labelText(s, "Label11"), QStringLiteral("280 ミリ"));

    // "出力 >>" through the save dialog.
    const QString saved = wb.dir.filePath(QStringLiteral("out/plan.dxf"));
    QDir().mkpath(wb.dir.filePath(QStringLiteral("out")));
    wb.saveDialog.next = port::SaveChoice{saved.toStdString(), 0};
    view.command1[0]->click();
    ASSERT_EQ(wb.saveDialog.requests.size(), 1u);
    EXPECT_EQ(wb.saveDialog.requests[0].filters.front(), "Quorvelファイル (*.dxf)");
    EXPECT_EQ(wb.saveDialog.requests[0].initialDir, "");
    EXPECT_EQ(wb.settings->read("Folder", "save_Drive", ""), wb.dir.filePath(QStringLiteral("out/")).toStdString());

    // Turning then mirroring transposes the drawing: (x, y) ends at (y, x).
    const DxfSummary file = readDxfSummary(saved);
    EXPECT_TRUE(file.startsWithHeader);
    EXPECT_TRUE(file.endsWithEof);
    EXPECT_EQ(file.circles, 0);
    EXPECT_EQ(file.points, 0);
    const std::vector<Segment> expected = {
        {0, 0, 60, 0},     {60, 0, 60, 120},   {60, 120, 0, 120}, {0, 120, 0, 0},
        {0, 160, 60, 160}, {60, 160, 60, 280}, {60, 280, 0, 280}, {0, 280, 0, 160},
    };
    EXPECT_TRUE(sameSegments(file.lines, expected)) << file.lines.size() << " lines";

    // Saving again over the same file asks first; "No" leaves the file alone.
    QFile::resize(saved, 10);
    wb.saveDialog.requests.clear();
    wb.messages.answers.push_back(port::Answer::No);
    view.command1[0]->click();
    ASSERT_EQ(wb.saveDialog.requests.size(), 1u);
    EXPECT_EQ(wb.saveDialog.requests[0].initialDir, wb.dir.filePath(QStringLiteral("out/")).toStdString());
    ASSERT_EQ(wb.messages.shown.size(), 1u);
    EXPECT_EQ(wb.messages.shown[0].text, saved.toStdString() + "\r\n上書きしますか？");
    EXPECT_EQ(wb.messages.shown[0].title, "同じファイルがあります。");
    EXPECT_EQ(QFileInfo(saved).size(), 10);

    // "<< 戻る" of the second stage loads default.dxf again: all groups, not turned.
    view.command1[1]->click();
    expectLayout(s, "320 ミリ", "60 ミリ", "8 個", "720 ミリ", "1 個", "9 個", "782.83 ミリ");
    EXPECT_EQ(visibleButtons(view).size(), 4u);
    EXPECT_TRUE(view.command1[7]->isVisible());

    // "<< 戻る" of the first stage: the parameter window shows the generated drawing.
    view.command1[2]->click();
    EXPECT_FALSE(view.isVisible());
    ASSERT_TRUE(main.isVisible());
    EXPECT_EQ(main.text1[0]->text(), QStringLiteral("120"));
    EXPECT_EQ(s.store().slot(kParameterSlot).elmCount(), 10);  // reference point, 8 lines, 1 circle
    EXPECT_EQ(main.pane.picture2->countSteps('c'), 1);

    // A second run from the same window with new values.
    main.text1[0]->setText(QStringLiteral("80"));
    main.command1[1]->click();
    ASSERT_TRUE(view.isVisible());
    expectLayout(s, "320 ミリ", "60 ミリ", "8 個", "560 ミリ", "1 個", "9 個", "622.83 ミリ");
}

TEST(Workflow, FailedRunKeepsTheParameterWindowWithItsCaption) {
    Workbench wb;
    ui::Session& s = *wb.session;
    // A good run first, so that default.dxf exists and must stay as it is.
    openPlates(wb);
    s.frmMain().command1[1]->click();
    ASSERT_TRUE(s.frmView().isVisible());
    const QString out = wb.app() + QStringLiteral("/default.dxf");
    QFile before(out);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    before.close();

    s.frmView().close();  // the close box returns to the catalogue
    EXPECT_TRUE(s.frmOpen().isVisible());
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    wb.choosePattern(QStringLiteral("dat_03"));
    s.frmOpen().command1->click();
    ASSERT_TRUE(s.frmMain().isVisible());
    s.frmMain().command1[1]->click();

    ASSERT_EQ(wb.messages.shown.size(), 1u);
    EXPECT_EQ(wb.messages.shown[0].title, "入力エラー");
    EXPECT_EQ(wb.messages.shown[0].text, "2行目に入力ミスがあります。");
    EXPECT_TRUE(s.frmMain().isVisible());
    EXPECT_FALSE(s.frmView().isVisible());
    // The pattern as the catalogue shows it, not the template's file.
    EXPECT_EQ(s.frmMain().windowTitle(), QStringLiteral("パラメータ設定　　角板 dat_03"));
    EXPECT_FALSE(s.frmMain().progressBar1->isVisible());
    QFile after(out);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), content);
}

// The run leaves "Pendrake" on the hidden window; shown again, by the layout window's
// "<< 戻る" or from the catalogue, it reads "パラメータ設定" again.
TEST(Workflow, ShownAgainAfterARunTheParameterWindowHasItsOwnCaption) {
    Workbench wb;
    ui::Session& s = *wb.session;
    openPlates(wb);
    s.frmMain().command1[1]->click();
    ASSERT_TRUE(s.frmView().isVisible());
    EXPECT_EQ(s.frmMain().windowTitle(), QStringLiteral("Pendrake"));
    s.frmView().command1[2]->click();  // "<< 戻る"
    ASSERT_TRUE(s.frmMain().isVisible());
    EXPECT_EQ(s.frmMain().windowTitle(), QStringLiteral("パラメータ設定"));
    s.frmMain().command1[0]->click();  // "<<　戻る" also ends with "Pendrake"
    EXPECT_EQ(s.frmMain().windowTitle(), QStringLiteral("Pendrake"));
    s.frmOpen().command1->click();
    EXPECT_EQ(s.frmMain().windowTitle(), QStringLiteral("パラメータ設定"));
}

TEST(Workflow, ZoomInTheParameterWindowAndBack) {
    Workbench wb;
    ui::Session& s = *wb.session;
    openPlates(wb);
    ui::FrmMain& main = s.frmMain();
    ui::PictureBox* pic = main.pane.picture2;
    const QSize port = main.pane.picture1->size();
    ASSERT_EQ(pic->size(), port);

    main.command5->click();
    EXPECT_EQ(main.command5->text(), QStringLiteral("戻す"));
    EXPECT_EQ(pic->cursor().shape(), Qt::CrossCursor);
    // A rectangle a quarter of the view port across zooms by about four.
    const QPointF from(port.width() * 0.25, port.height() * 0.25);
    mouse(pic, QEvent::MouseButtonPress, Qt::LeftButton, from);
    mouse(pic, QEvent::MouseMove, Qt::LeftButton, from + QPointF(20, 20));
    mouse(pic, QEvent::MouseMove, Qt::LeftButton, from + QPointF(40, 30));
    EXPECT_TRUE(pic->bandVisible());
    mouse(pic, QEvent::MouseButtonRelease, Qt::LeftButton, from + QPointF(port.width() / 4.0, port.height() / 4.0));
    EXPECT_GT(pic->width(), 3 * port.width());
    EXPECT_GT(main.pane.hScroll1->maximum(), 0);
    EXPECT_FALSE(pic->bandVisible());
    EXPECT_LE(pic->x(), 0);
    EXPECT_EQ(main.pane.hScroll1->value(), -pic->x());
    EXPECT_EQ(main.pane.vScroll1->value(), -pic->y());

    // The scroll bars move the enlarged surface inside the view port and draw it again.
    main.pane.hScroll1->setValue(main.pane.hScroll1->maximum());
    EXPECT_EQ(pic->x(), -main.pane.hScroll1->maximum());
    main.pane.vScroll1->setValue(0);
    EXPECT_EQ(pic->y(), 0);
    EXPECT_GT(pic->countSteps('l'), 0);

    // A right click while "戻す" shows restores the whole view.
    mouse(pic, QEvent::MouseButtonPress, Qt::RightButton, QPointF(10, 10));
    EXPECT_EQ(main.command5->text(), QStringLiteral("拡大"));
    EXPECT_EQ(pic->size(), port);
    EXPECT_EQ(main.pane.hScroll1->maximum(), 0);
}

}  // namespace
}  // namespace pendrake::uitest
