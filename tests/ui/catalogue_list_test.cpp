// The catalogue's pattern list as a list: names beside the numbers, a choice that stays, keys and double clicks.
#include "ui_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QStyleOption>
#include <QTreeWidget>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/catalogue_scan.h"

namespace pendrake::uitest {
namespace {

// Writes the bytes as they are. The ASSERT ends only this helper when the file cannot be opened.
void writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The trailing slash lets file names be appended directly.
QString group(const Workbench& wb) { return wb.app() + QStringLiteral("/temp/板/角板/"); }

// dat_01 is named by the build's name file, dat_03 by the source lying beside it.
void nameThePatterns(const Workbench& wb) {
    // The name file ends in a newline, which the list line does not show.
    writeText(group(wb) + QStringLiteral("dat_01.name"), QByteArray("角板二枚と丸穴\n"));
    // The source holds a comment line, "#! size" and "#! name" header lines and a parameters
    // section; the name shown for dat_03 is the one on its "#! name" line.
    writeText(group(wb) + QStringLiteral("dat_03.lay.txt"),
              QByteArray("# a refused row\n#! size\t30\t30\n#! name\t縦一本\n[parameters]\n30\t長さ\n"));
}

void openGroup(Workbench& wb) {
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
}

TEST(CatalogueList, EachLineShowsThePatternsNameBesideItsNumber) {
    Workbench wb;
    nameThePatterns(wb);
    openGroup(wb);
    QListWidget* list = wb.session->frmOpen().list1;
    // The group holds two patterns, dat_01 and dat_03.
    ASSERT_EQ(list->count(), 2);
    // Two spaces separate the number from the name.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("dat_01  角板二枚と丸穴"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("dat_03  縦一本"));
    // The tooltip is the whole line.
    EXPECT_EQ(list->item(1)->toolTip(), list->item(1)->text());
    // The line still opens the files of its number.
    wb.choosePattern(QStringLiteral("dat_03  縦一本"));
    // Choosing the full line still maps to the number's own template, dat_03.lay.
    EXPECT_EQ(QString::fromStdString(wb.session->templatePath()), group(wb) + QStringLiteral("dat_03.lay"));

    const struct {
        const char* stem;
        const char* title;
        const char* line;
    } cases[] = {{"dat_07", "", "dat_07"}, {"dat_07", "L曲げ展開", "dat_07  L曲げ展開"}};
    for (const auto& c : cases)
        EXPECT_EQ(ui::patternLine(QString::fromUtf8(c.stem), QString::fromUtf8(c.title)), QString::fromUtf8(c.line));
    // Without a name file or a source beside it there is no name.
    EXPECT_EQ(ui::patternTitle(group(wb), QStringLiteral("dat_09")), QString());
}

TEST(CatalogueList, TheChoiceStaysHighlightedAndTheArrowsWalkOn) {
    Workbench wb;
    ui::FrmOpen& open = wb.session->frmOpen();
    // The window is activated so that the key clicks below reach the list.
    open.activateWindow();
    openGroup(wb);
    QListWidget* list = open.list1;
    list->setFocus();
    wb.choosePattern(QStringLiteral("dat_01"));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(list->item(0)->isSelected());
    // The last text drawn in the preview belongs to the chosen pattern, here "dat01".
    EXPECT_EQ(open.picture1->drawnTexts().back(), QStringLiteral("dat01"));

    // Each arrow key moves the current row, and the chosen template follows without a click.
    QTest::keyClick(list, Qt::Key_Down);
    // Lets queued handlers run before the row and the template are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(list->item(1)->isSelected());
    EXPECT_EQ(QString::fromStdString(wb.session->templatePath()), group(wb) + QStringLiteral("dat_03.lay"));
    EXPECT_EQ(open.picture1->drawnTexts().back(), QStringLiteral("dat03"));
    QTest::keyClick(list, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(QString::fromStdString(wb.session->templatePath()), group(wb) + QStringLiteral("dat_01.lay"));

    // Tab away and back: the choice is the same.
    open.command1->setFocus();
    // Focus returning with the tab reason must leave row 0 and its template as they were.
    list->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(QString::fromStdString(wb.session->templatePath()), group(wb) + QStringLiteral("dat_01.lay"));
}

TEST(CatalogueList, EnterAndADoubleClickOpenTheParameterWindow) {
    // Two passes, Enter first and then a double click, each on a fresh Workbench so the first pass
    // does not affect the second.
    for (const bool byEnter : {true, false}) {
        Workbench wb;
        ui::FrmOpen& open = wb.session->frmOpen();
        openGroup(wb);
        QListWidget* list = open.list1;
        if (byEnter) {
            wb.choosePattern(QStringLiteral("dat_01"));
            QTest::keyClick(list, Qt::Key_Return);
        } else {
            const QRect r = list->visualItemRect(list->item(0));
            // A single click comes first and then the double click, on the centre of the first
            // line.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(wb.session->frmMain().isVisible()) << (byEnter ? "Enter" : "double click");
        EXPECT_FALSE(open.isVisible());
        EXPECT_EQ(QString::fromStdString(wb.session->templatePath()), group(wb) + QStringLiteral("dat_01.lay"));
        // An opened pattern raises no message.
        EXPECT_TRUE(wb.messages.shown.empty());
    }
}

TEST(CatalogueList, NextWithoutAPatternSaysWhatToChoose) {
    const struct {
        bool groupChosen;
        const char* text;
    } cases[] = {{false, "形式を選択してください"}, {true, "レイアウトパターンを選択してください"}};
    for (const auto& c : cases) {
        Workbench wb;
        ui::FrmOpen& open = wb.session->frmOpen();
        if (c.groupChosen) openGroup(wb);
        open.command1->click();
        EXPECT_TRUE(open.isVisible());
        EXPECT_FALSE(wb.session->frmMain().isVisible());
        ASSERT_EQ(wb.messages.shown.size(), 1u);
        EXPECT_EQ(wb.messages.shown[0].text, c.text);
        EXPECT_EQ(wb.messages.shown[0].buttons, port::Buttons::Ok);
    }
}

}  // namespace
}  // namespace pendrake::uitest

namespace pendrake::uitest {
namespace {

// The branch mark the tree draws at a node with children, closed or open.
QImage branchMark(QTreeWidget* tree, bool open) {
    // A white 20 by 20 image; the mark is painted with the tree's own style, so the test sees what
    // the tree would draw.
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QStyleOption o;
    o.rect = img.rect();
    // State_Children makes the style draw a mark at all, and State_Open marks it as open.
    o.state = QStyle::State_Children | QStyle::State_Enabled | (open ? QStyle::State_Open : QStyle::State_None);
    tree->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &o, &p, tree);
    return img;
}

TEST(CatalogueWindow, TheTreeShowsPlusMarksAsTheStatusSays) {
    Workbench wb;
    QTreeWidget* tree = wb.session->frmOpen().tvTreeView;
    // The tree uses the style named "plusMinusMarks".
    EXPECT_EQ(tree->style()->objectName(), QStringLiteral("plusMinusMarks"));
    const QImage closed = branchMark(tree, false), open = branchMark(tree, true);
    const QPoint c = closed.rect().center();
    // Both have the bar across; only the closed one has the bar down: a "+".
    EXPECT_NE(closed.pixel(c.x() - 2, c.y()), qRgb(255, 255, 255));
    EXPECT_NE(open.pixel(c.x() - 2, c.y()), qRgb(255, 255, 255));
    EXPECT_NE(closed.pixel(c.x(), c.y() - 2), qRgb(255, 255, 255));
    EXPECT_EQ(open.pixel(c.x(), c.y() - 2), qRgb(255, 255, 255));
}

TEST(CatalogueWindow, LongNamesFitAndTheStatusKeepsOffThePreview) {
    Workbench wb;
    ui::FrmOpen& open = wb.session->frmOpen();
    const QString longGroup = QStringLiteral("ハット・Z曲げ展開（長い名前）");
    // The long group is created as a folder, and load rescans the catalogue so the tree shows it.
    ASSERT_TRUE(QDir().mkpath(wb.app() + QStringLiteral("/temp/板/") + longGroup));
    open.load();
    QTreeWidget* tree = open.tvTreeView;
    tree->expandAll();
    QTreeWidgetItem* group = nullptr;
    // If the name matches more than once, the last match is kept.
    for (QTreeWidgetItem* it : tree->findItems(longGroup, Qt::MatchExactly | Qt::MatchRecursive)) group = it;
    ASSERT_NE(group, nullptr);
    const QRect r = tree->visualItemRect(group);
    // The text ends at the item's left edge plus the icon width, a 6-pixel gap and the width of
    // the name in the tree's font.
    const int textRight = r.left() + tree->iconSize().width() + 6 + QFontMetrics(tree->font()).horizontalAdvance(longGroup);
    EXPECT_LE(textRight, tree->viewport()->width());
    // The preview starts right of the tree and ends inside the central widget.
    EXPECT_GE(open.picture1->x(), tree->geometry().right());
    EXPECT_LT(open.picture1->geometry().right(), open.centralWidget()->width() + 1);

    // The status is printed in a band the preview drawing keeps clear of.
    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    const QString status = open.picture1->drawnTexts().back();
    const QSize ts = open.picture1->textSize(status, 15);
    // For example, with a picture 240 high and text 20 high the status ends at 30 - round(2.5) +
    // 20 = 47, so the band must reach at least 47 and stay under 80.
    const double statusBottom = open.picture1->height() / 8.0 - std::round(ts.height() / 8.0) + ts.height();
    EXPECT_GE(open.picture1->textBand(), statusBottom);
    EXPECT_LT(open.picture1->textBand(), open.picture1->height() / 3);
    // Nothing of the drawing is painted in the band, beside the status text.
    const QImage shot = open.picture1->snapshot();
    // The status starts at an eighth of the picture's width less an eighth of the text's width,
    // rounded.
    const double textLeft = open.picture1->width() / 8.0 - std::round(ts.width() / 8.0);
    int drawnInBand = 0, statusInk = 0;
    // Every non-white pixel above the band's edge is counted: pixels within 2 of the status text's
    // columns count as status ink, and all others count as drawing.
    for (int y = 0; y < open.picture1->textBand(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.pixel(x, y) == qRgb(255, 255, 255)) continue;
            if (x >= textLeft - 2 && x <= textLeft + ts.width() + 2) ++statusInk;
            else ++drawnInBand;
        }
    EXPECT_GT(statusInk, 0);
    EXPECT_EQ(drawnInBand, 0);
}

TEST(CatalogueWindow, PlaceAndSizeStayOverRestarts) {
    // The temporary folder holds the ini file across all the Workbench lifetimes and is removed
    // when the test ends.
    QTemporaryDir keep;
    const QString ini = keep.filePath(QStringLiteral("pendrake.ini"));
    QRect frame;
    {
        Workbench wb(ini);
        ui::FrmOpen& open = wb.session->frmOpen();
        // Frames are settled before the move and again after the resize, so the geometry read is
        // the final one.
        settleFrames();
        open.move(53, 61);
        open.resize(open.width() + 120, open.height() + 80);
        settleFrames();
        frame = open.frameGeometry();
        wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
        wb.choosePattern(QStringLiteral("dat_01"));
        open.command1->click();  // hidden: the place is kept
        // The width is already in the settings once the window has been hidden.
        EXPECT_FALSE(wb.settings->read("Catalogue", "o_width", "").empty());
    }
    // Two restarts: the first checks the place kept when the window was hidden, and the second
    // checks the place kept when it was closed through command2.
    for (int restart = 0; restart < 2; ++restart) {
        Workbench wb(ini);
        settleFrames();
        EXPECT_EQ(wb.session->frmOpen().frameGeometry(), frame) << restart;
        // An Ok is queued in case command2 asks for confirmation; an answer that is not used stays
        // in the queue.
        wb.messages.answers.push_back(port::Answer::Ok);
        wb.session->frmOpen().command2->click();  // "<< 　終了 ×" keeps it too
    }
}

}  // namespace
}  // namespace pendrake::uitest
