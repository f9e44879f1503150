// Screenshots of the three windows for the documentation; runs only when asked for.
//
// docs/screenshots/take.sh runs it under Xvfb on the built catalogue.
#include "ui_fixture.h"

#include <QApplication>
#include <QProcess>
#include <QEnterEvent>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ui/window_place.h"

namespace pendrake::uitest {
namespace {

void settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(25);
    }
}

// The X screen's part under the window, taken with ImageMagick's import.
void capture(QWidget& w, const QString& file) {
    settle();
    const QRect r = w.frameGeometry();
    const QString crop = QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    const int rc = QProcess::execute(QStringLiteral("import"),
                                     {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"), crop, file});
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
    ui::QtSettingsStore settings(work.filePath(QStringLiteral("settings.ini")));
    // A parameter window tall enough for all twenty rows.
    ui::writeWindowPlace(settings, {0, 0, 15600, 11400});
    ui::Session s(ui::SessionFolders{QDir(app).absolutePath(), work.path()}, messages, settings, dialog);
    s.setEndProgram([] {});
    s.start();

    ui::FrmOpen& open = s.frmOpen();
    open.move(0, 0);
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
    main.move(0, 0);
    settle();
    capture(main, outDir + QStringLiteral("/frmMain.png"));

    main.command1[1]->click();
    ui::FrmView& view = s.frmView();
    ASSERT_TRUE(view.isVisible());
    view.move(0, 0);
    view.resize(1000, 700);
    settle();
    capture(view, outDir + QStringLiteral("/frmView.png"));
    EXPECT_TRUE(messages.shown.empty());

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
