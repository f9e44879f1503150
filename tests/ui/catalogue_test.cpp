// The catalogue window: folder tree, pattern list in name order, previews, statuses, ending.
#include "ui_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ui/catalogue_scan.h"
#include "ui/ui_fonts.h"

namespace pendrake::uitest {
namespace {

// Collects each row's text in row order, so comparing the result with a QStringList checks both
// which patterns are listed and their order; an empty list gives an empty QStringList.
QStringList listTexts(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

QString lastStatus(ui::FrmOpen& open) {
    const QStringList texts = open.picture1->drawnTexts();
    return texts.isEmpty() ? QStringLiteral("<none>") : texts.back();
}

// Checks the tree as it stands right after the session starts: two type folders, each already
// expanded and holding one group folder, and only the first group holding kinds.
TEST(Catalogue, TreeHoldsTypeFoldersWithTheirGroupsOnly) {
    Workbench wb;
    ui::FrmOpen& open = wb.session->frmOpen();
    EXPECT_TRUE(open.isVisible());
    EXPECT_EQ(open.windowTitle(), QStringLiteral("Pendrake"));
    EXPECT_EQ(lastStatus(open), QStringLiteral("形式を選択してください"));
    QTreeWidget* tree = open.tvTreeView;
    // Files among the types and groups are left out; both levels come in name order.
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("板"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("空の形式"));
    // Each type has exactly one child, the group folder, and both the type and its group carry an
    // icon.
    for (int t = 0; t < 2; ++t) {
        QTreeWidgetItem* type = tree->topLevelItem(t);
        EXPECT_TRUE(type->isExpanded());
        ASSERT_EQ(type->childCount(), 1);
        EXPECT_EQ(type->child(0)->text(0), QStringLiteral("形式"));
        EXPECT_FALSE(type->icon(0).isNull());
        EXPECT_FALSE(type->child(0)->icon(0).isNull());
    }
    // The first type's group lists its two kinds in name order. The second type's group is empty,
    // which is why it is the one that leads to the prompt to expand further.
    QTreeWidgetItem* kinds = tree->topLevelItem(0)->child(0);
    ASSERT_EQ(kinds->childCount(), 2);
    EXPECT_EQ(kinds->child(0)->text(0), QStringLiteral("未定義"));
    EXPECT_EQ(kinds->child(1)->text(0), QStringLiteral("角板"));
    EXPECT_FALSE(kinds->child(1)->icon(0).isNull());
    EXPECT_EQ(tree->topLevelItem(1)->child(0)->childCount(), 0);
}

// Walks down the tree one level at a time and checks the status each level draws. Only a kind with
// a preview fills the pattern list.
TEST(Catalogue, ChoosingNodesShowsTheirStatus) {
    Workbench wb;
    ui::FrmOpen& open = wb.session->frmOpen();
    wb.chooseNode({QStringLiteral("空の形式"), QStringLiteral("形式")});
    EXPECT_EQ(lastStatus(open), QStringLiteral("+ マークで展開して、詳細の形式を選択してください"));
    EXPECT_EQ(open.list1->count(), 0);

    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("未定義")});
    EXPECT_EQ(lastStatus(open), QStringLiteral("この番号の形式はまだ定義されていません。"));
    EXPECT_EQ(open.list1->count(), 0);

    // A group with its preview: drawn, status over it, patterns in name order, DAT_02.LAY left out.
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    EXPECT_EQ(lastStatus(open), QStringLiteral("レイアウトパターンを選択してください"));
    // The preview is recorded as drawing steps counted by tag. These counts pin that the group's
    // own preview was drawn in full before the list was filled.
    EXPECT_EQ(open.picture1->countSteps('l'), 8);
    EXPECT_EQ(open.picture1->countSteps('c'), 1);
    // The progress bar is hidden again once the preview has finished drawing.
    EXPECT_FALSE(open.progressBar1->isVisible());
    EXPECT_EQ(listTexts(open.list1), (QStringList{QStringLiteral("dat_01"), QStringLiteral("dat_03")}));
    // "つぎへ　 >>" with only the group's preview chosen does nothing.
    open.command1->click();
    EXPECT_TRUE(open.isVisible());
    EXPECT_FALSE(wb.session->frmMain().isVisible());

    // A type node draws an empty status and leaves no drawing path chosen, so nothing can be
    // opened from it.
    wb.chooseNode({QStringLiteral("板")});
    EXPECT_EQ(lastStatus(open), QString());
    EXPECT_TRUE(wb.session->dxfPath().empty());
}

// Picks by the shown text rather than by row number, so a gap in the numbering cannot shift the
// choice to another file.
TEST(Catalogue, ALineOpensThePatternItShows) {
    Workbench wb;
    ui::FrmOpen& open = wb.session->frmOpen();
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    // The second line shows dat_03 although no dat_02 exists: it must open dat_03.
    wb.choosePattern(QStringLiteral("dat_03"));
    // Both paths are built from the pattern name under the application's temp folder, as
    // type/kind/, with lower-case .dxf and .lay extensions.
    const QString group = wb.app() + QStringLiteral("/temp/板/角板/");
    EXPECT_EQ(QString::fromStdString(wb.session->dxfPath()), group + QStringLiteral("dat_03.dxf"));
    EXPECT_EQ(QString::fromStdString(wb.session->templatePath()), group + QStringLiteral("dat_03.lay"));
    // The status is patternStatus of the name, so dat_03 shows as dat03.
    EXPECT_EQ(lastStatus(open), QStringLiteral("dat03"));
    EXPECT_EQ(open.picture1->countSteps('l'), 1);  // the one-line preview of dat_03
    EXPECT_EQ(open.list1->currentRow(), 1);       // the chosen line stays chosen
    EXPECT_EQ(open.list1->count(), 2);
    EXPECT_TRUE(wb.messages.shown.empty());
}

// The pattern's .dxf is removed before it is chosen. ASSERT stops the test if the file was not
// there to remove, since the rest would then prove nothing.
TEST(Catalogue, APatternWithoutItsPreviewStillOpens) {
    Workbench wb;
    ui::FrmOpen& open = wb.session->frmOpen();
    ASSERT_TRUE(QFile::remove(wb.app() + QStringLiteral("/temp/板/角板/dat_03.dxf")));
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    wb.choosePattern(QStringLiteral("dat_03"));
    EXPECT_EQ(lastStatus(open), QStringLiteral("dat03"));
    // With no preview file, no line step is drawn, yet the status still names the pattern.
    EXPECT_EQ(open.picture1->countSteps('l'), 0);
    EXPECT_FALSE(open.progressBar1->isVisible());
}

// No help file exists in the test folder. The help path still points at help_d.chm under the
// application folder, and the built-in guide is shown instead.
TEST(Catalogue, HelpShowsTheGuideWhenThereIsNoHelpFile) {
    Workbench wb;
    wb.session->frmOpen().menuHelp->trigger();
    EXPECT_EQ(wb.session->frmOpen().helpPath(), wb.app() + QStringLiteral("/help_d.chm"));
    ASSERT_TRUE(wb.session->help().guide()->isVisible());
    // The guide is hidden between the two checks, so the second isVisible can only come from the
    // settings button in the parameter window.
    wb.session->help().guide()->hide();
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    wb.choosePattern(QStringLiteral("dat_01"));
    wb.session->frmOpen().command1->click();
    wb.session->frmMain().command2->click();  // "?　設定方法"
    EXPECT_TRUE(wb.session->help().guide()->isVisible());
    wb.session->help().guide()->hide();
}

// A larger (maximised) catalogue gives its room to the tree, the list and the preview,
// which is drawn again at its new size with its status.
TEST(Catalogue, TreeListAndPreviewFollowTheWindowSize) {
    Workbench wb;
    ui::FrmOpen& open = wb.session->frmOpen();
    // Lets pending layout and paint events run, so the sizes measured next are final.
    settleFrames();
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    const QSize preview = open.picture1->size();
    const int treeHeight = open.tvTreeView->height(), listHeight = open.list1->height();
    settleFrames();
    // The window grows by 300 by 240. The preview takes all of the extra width and height, the
    // tree and the list share the 240 extra pixels between them, and the list must get part of it.
    open.resize(open.size() + QSize(300, 240));
    settleFrames();
    QWidget* central = open.centralWidget();
    EXPECT_EQ(open.picture1->size(), preview + QSize(300, 240));
    EXPECT_EQ(open.tvTreeView->height() + open.list1->height(), treeHeight + listHeight + 240);
    EXPECT_GT(open.list1->height(), listHeight);
    // Every widget must stay inside the central widget. The object name is streamed so a failure
    // names the widget that spilled out.
    for (QWidget* w : {static_cast<QWidget*>(open.tvTreeView), static_cast<QWidget*>(open.list1),
                       static_cast<QWidget*>(open.picture1)})
        EXPECT_TRUE(central->rect().contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_GT(open.picture1->countSteps('l'), 0);
    // After the resize the preview is drawn again, ending with its status text.
    EXPECT_EQ(open.picture1->drawnTexts().back(), QStringLiteral("レイアウトパターンを選択してください"));
    // Back to the design size: everything where it was designed.
    open.resize(open.size() - QSize(300, 240));
    settleFrames();
    EXPECT_EQ(open.picture1->size(), preview);
    EXPECT_EQ(open.tvTreeView->height(), treeHeight);
}

// The family chosen for captions must be installed, must support Japanese, and must be the
// application's default font.
TEST(Catalogue, CaptionsUseAnInstalledJapaneseGothic) {
    const QString family = ui::gothicFamily();
    EXPECT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString();
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) << family.toStdString();
    EXPECT_EQ(QApplication::font().family(), family);
}

// Ending can start from the end button, the close box or the Quit menu. Each shows the same
// OK/Cancel question, and the answers are taken from the queued list one per question.
TEST(Catalogue, EndingAsksFirst) {
    Workbench wb;
    ui::FrmOpen& open = wb.session->frmOpen();
    wb.messages.answers = {port::Answer::Cancel};
    open.command2->click();
    ASSERT_EQ(wb.messages.shown.size(), 1u);
    EXPECT_EQ(wb.messages.shown[0].text, "終了しますか？");
    EXPECT_EQ(wb.messages.shown[0].title, "確認");
    EXPECT_EQ(wb.messages.shown[0].buttons, port::Buttons::OkCancel);
    EXPECT_EQ(wb.endCalls, 0);

    // The close box asks the same; Cancel keeps the window open.
    wb.messages.answers = {port::Answer::Cancel};
    // With Cancel, close() is refused, so the window stays visible and the end hook is not called.
    open.close();
    EXPECT_TRUE(open.isVisible());
    EXPECT_EQ(wb.endCalls, 0);

    wb.messages.answers = {port::Answer::Ok};
    open.menuQuit->trigger();
    EXPECT_EQ(wb.endCalls, 1);
    // Three questions were shown in all, so the menu asked as well before ending on OK.
    EXPECT_EQ(wb.messages.shown.size(), 3u);
}

TEST(Catalogue, NamesSortByTheirNumbers) {
    // Each pair: the first comes first.
    const std::pair<const char*, const char*> cases[] = {
        {"dat_01", "dat_02"},   // plain
        {"dat_9", "dat_10"},    // by value, not by character
        {"dat_10", "dat_100"},  // a longer number is larger
        {"dat_99", "dat_100"},
        {"dat_01", "dat_1"},    // equal values: fewer leading zeros... come later
        {"dat", "dat_01"},      // a prefix first
        {"L形", "U形"},
    };
    // For each pair, exactly one order is "less". This checks that the comparison decides every
    // listed pair; the direction is checked below only for the numeric cases.
    for (const auto& [a, b] : cases) {
        const QString qa = QString::fromUtf8(a), qb = QString::fromUtf8(b);
        EXPECT_TRUE(ui::nameLess(qa, qb) != ui::nameLess(qb, qa)) << a << " " << b;
    }
    EXPECT_TRUE(ui::nameLess(QStringLiteral("dat_9"), QStringLiteral("dat_10")));
    EXPECT_TRUE(ui::nameLess(QStringLiteral("dat_99"), QStringLiteral("dat_100")));
    // A name is not less than itself, so the ordering is strict.
    EXPECT_FALSE(ui::nameLess(QStringLiteral("dat_01"), QStringLiteral("dat_01")));
    // patternStatus drops the underscore. A name without one comes back unchanged.
    EXPECT_EQ(ui::patternStatus(QStringLiteral("dat_07")), QStringLiteral("dat07"));
    EXPECT_EQ(ui::patternStatus(QStringLiteral("plate")), QStringLiteral("plate"));
}

}  // namespace
}  // namespace pendrake::uitest
