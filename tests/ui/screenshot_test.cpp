// Screenshots of the three windows for the documentation; runs only when asked for.
//
// docs/screenshots/take.sh runs it under Xvfb on the built catalogue.
#include "ui_fixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QProcess>
#include <QEnterEvent>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ui/order_line_dialog.h"
#include "ui/window_place.h"

namespace pendrake::uitest {
namespace {

void settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(25);
    }
}

// The X screen's part under the window and its frame, taken with ImageMagick's import.
void capture(QWidget& w, const QString& file) {
    settle();
    // The X screen counts device pixels; under a scale factor the frame is that much larger.
    const qreal dpr = w.devicePixelRatioF();
    const QRect g = w.frameGeometry();
    const QRect r(qRound(g.x() * dpr), qRound(g.y() * dpr), qRound(g.width() * dpr), qRound(g.height() * dpr));
    const QString crop = QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    const int rc = QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                                QStringLiteral("-crop"), crop, QStringLiteral("+repage"), file});
    EXPECT_EQ(rc, 0) << file.toStdString();
}

QTreeWidgetItem* child(QTreeWidgetItem* parent, QTreeWidget* tree, const QString& text) {
    const int n = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem* c = parent ? parent->child(i) : tree->topLevelItem(i);
        if (c->text(0) == text) return c;
    }
    return nullptr;
}

TEST(Screenshots, ThreeWindows) {
    const QString outDir = qEnvironmentVariable("PENDRAKE_SCREENSHOT_DIR");
    const QString app = qEnvironmentVariable("PENDRAKE_SCREENSHOT_APP");
    if (outDir.isEmpty() || app.isEmpty()) GTEST_SKIP() << "set PENDRAKE_SCREENSHOT_DIR and PENDRAKE_SCREENSHOT_APP";

    QTemporaryDir work;
    testing::RecordingMessages messages;
    testing::ScriptedSaveDialog dialog;
    // No saved places: every window opens at its first-start place and size.
    ui::QtSettingsStore settings(work.filePath(QStringLiteral("settings.ini")));
    ui::Session s(ui::SessionFolders{QDir(app).absolutePath(), work.path()}, messages, settings, dialog);
    s.setEndProgram([] {});
    s.start();

    ui::FrmOpen& open = s.frmOpen();
    QTreeWidget* tree = open.tvTreeView;
    QTreeWidgetItem* type = child(nullptr, tree, QStringLiteral("プレート"));
    ASSERT_NE(type, nullptr);
    QTreeWidgetItem* kinds = child(type, tree, QStringLiteral("形式"));
    kinds->setExpanded(true);
    QTreeWidgetItem* group = child(kinds, tree, QStringLiteral("穴あきプレート"));
    ASSERT_NE(group, nullptr);
    tree->setCurrentItem(group);
    open.list1->setCurrentRow(1);
    settle();
    QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), open.command1->mapToGlobal(QPointF(3, 3)));
    QCoreApplication::sendEvent(open.command1, &enter);
    capture(open, outDir + QStringLiteral("/frmOpen.png"));

    open.command1->click();
    ui::FrmMain& main = s.frmMain();
    settle();
    capture(main, outDir + QStringLiteral("/frmMain.png"));

    // "注文に追加": its dialog, then the order window after writing two good lines and one
    // that cannot be drawn.
    {
        OrderLine line;
        line.name = "穴あきプレート_dat_02";
        line.quantity = "4";
        ui::OrderLineDialog details(line);
        details.material->setText(QStringLiteral("SS400"));
        details.thickness->setText(QStringLiteral("3.2"));
        details.move(0, 0);
        details.show();
        capture(details, outDir + QStringLiteral("/orderLine.png"));
        details.hide();
    }
    ui::OrderWindow& order = s.orderWindow();
    int added = 0;
    order.askDetails = [&added](QWidget*, OrderLine& line) {
        line.quantity = std::to_string(2 * ++added);
        line.material = "SS400";
        line.thickness = "3.2";
        return true;
    };
    const QString width = main.text1[0]->text();
    main.addToOrder->click();
    main.text1[0]->setText(QStringLiteral("2") + width);
    main.addToOrder->click();
    main.text1[0]->setText(QStringLiteral("(") + width);
    main.addToOrder->click();
    main.text1[0]->setText(width);
    order.askFolder = [&work](QWidget*, const QString&) { return work.filePath(QStringLiteral("注文")); };
    order.writeButton->click();
    order.move(0, 0);
    capture(order, outDir + QStringLiteral("/frmOrder.png"));
    order.hide();

    // The live preview on: the pattern drawn from the boxes, then a value that cannot be
    // computed, named in the status line.
    main.live->toggle->setChecked(true);
    settle();
    const QString first = main.text1[0]->text();
    main.text1[0]->setText(QStringLiteral("(") + first);
    QTest::qWait(2 * ui::LivePreview::kDelayMs);
    capture(main, outDir + QStringLiteral("/frmMainLive.png"));
    main.text1[0]->setText(first);
    main.live->toggle->setChecked(false);

    main.command1[1]->click();
    ui::FrmView& view = s.frmView();
    ASSERT_TRUE(view.isVisible());
    settle();
    capture(view, outDir + QStringLiteral("/frmView.png"));
    EXPECT_TRUE(messages.shown.empty());

    // The toolkit's own save dialog, in Japanese.
    view.hide();
    QFileDialog saveAs(nullptr, QString(), work.path());
    saveAs.setOption(QFileDialog::DontUseNativeDialog);
    saveAs.setAcceptMode(QFileDialog::AcceptSave);
    saveAs.setNameFilters({QStringLiteral("DXF ファイル (*.dxf)")});
    saveAs.move(0, 0);
    saveAs.show();
    capture(saveAs, outDir + QStringLiteral("/saveDialog.png"));
    saveAs.hide();

    // The built-in guide, shown where no compiled help file can be opened.
    view.hide();
    s.help().setViewerFinder([] { return QString(); });
    s.openHelp(nullptr);
    s.help().guide()->move(0, 0);
    s.help().guide()->resize(760, 900);
    capture(*s.help().guide(), outDir + QStringLiteral("/help.png"));
    s.help().guide()->hide();
}

}  // namespace
}  // namespace pendrake::uitest
