// The order window as a shop uses it: lines added from the parameter window, edited, saved,
// opened again and written into a folder byte for byte as the order command writes it.
#include "ui_fixture.h"

#include "order/order_file.h"
#include "support/cli_runner.h"
#include "support/files.h"

#include <QAction>
#include <QTableWidget>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace pendrake::uitest {
namespace {

namespace fs = std::filesystem;
using ui::OrderWindow;

std::map<std::string, std::string> folderFiles(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = testing::readFile(e.path());
    return files;
}

QString cellText(OrderWindow& w, int row, int column) { return w.table->item(row, column)->text(); }

TEST(OrderWindow, LinesAddedEditedSavedOpenedAndWrittenAsTheCommandWritesThem) {
    Workbench wb;
    OrderWindow& order = wb.session->orderWindow();
    ui::FrmOpen& open = wb.session->frmOpen();

    // The catalogue's "ファイル" menu opens the window.
    EXPECT_FALSE(order.isVisible());
    open.menuOrder->trigger();
    EXPECT_TRUE(order.isVisible());
    EXPECT_EQ(order.windowTitle(), QStringLiteral("注文リスト"));
    order.hide();

    wb.chooseNode({QStringLiteral("板"), QStringLiteral("形式"), QStringLiteral("角板")});
    wb.choosePattern(QStringLiteral("dat_01"));
    open.command1->click();
    ui::FrmMain& main = wb.session->frmMain();
    ASSERT_TRUE(main.isVisible());
    EXPECT_EQ(main.addToOrder->text(), QStringLiteral("注文に追加"));

    // The dialog's answers: quantity, material and thickness; the suggested names are noted.
    std::vector<std::string> suggested;
    bool cancel = false;
    order.askDetails = [&](QWidget*, OrderLine& line) {
        suggested.push_back(line.name);
        line.quantity = "3";
        line.material = "SS400";
        line.thickness = "1.6";
        return !cancel;
    };
    const auto addWith = [&](const QString& width) {
        main.text1[0]->setText(width);
        main.addToOrder->click();
    };
    addWith(QStringLiteral("120"));
    EXPECT_TRUE(order.isVisible());
    addWith(QStringLiteral("80"));
    cancel = true;
    addWith(QStringLiteral("70"));  // cancelled: no line
    cancel = false;
    addWith(QStringLiteral("90"));
    addWith(QStringLiteral("幅"));  // no number: refused when written
    ASSERT_EQ(order.lines().size(), 4u);
    ASSERT_EQ(suggested.size(), 5u);
    EXPECT_EQ(suggested[0], "角板_dat_01");
    EXPECT_EQ(suggested[1], "角板_dat_01_2");  // a name of the order is never suggested twice
    EXPECT_EQ(order.lines()[0].pattern, "板/角板/dat_01");
    EXPECT_EQ(order.lines()[0].values[0], "120");
    EXPECT_EQ(order.lines()[0].values[1], "50");
    EXPECT_EQ(order.lines()[0].values[2], "");  // a box not in use takes the pattern's own value
    EXPECT_EQ(cellText(order, 0, OrderWindow::colPattern), QStringLiteral("板/角板/dat_01"));
    EXPECT_EQ(cellText(order, 0, OrderWindow::colValues), QStringLiteral("1=120  2=50"));
    EXPECT_EQ(cellText(order, 1, OrderWindow::colQuantity), QStringLiteral("3"));
    EXPECT_EQ(cellText(order, 1, OrderWindow::colMaterial), QStringLiteral("SS400"));
    EXPECT_EQ(cellText(order, 1, OrderWindow::colThickness), QStringLiteral("1.6"));

    // Names and quantities edited in the table; the second line removed.
    order.table->item(0, OrderWindow::colName)->setText(QStringLiteral("板A"));
    order.table->item(0, OrderWindow::colQuantity)->setText(QStringLiteral("5"));
    order.table->item(2, OrderWindow::colName)->setText(QStringLiteral("板a"));  // the same as 板A but for case
    order.table->selectRow(1);
    order.removeButton->click();
    ASSERT_EQ(order.lines().size(), 3u);
    EXPECT_EQ(order.lines()[0].name, "板A");
    EXPECT_EQ(order.lines()[0].quantity, "5");
    EXPECT_EQ(order.lines()[1].name, "板a");
    EXPECT_EQ(order.lines()[1].values[0], "90");
    EXPECT_EQ(order.lines()[2].values[0], "幅");

    // Saved as an order file that reads back to the same lines.
    const fs::path root = wb.dir.path().toStdString();
    const QString csv = wb.dir.filePath(QStringLiteral("注文.csv"));
    order.askSavePath = [&](QWidget*, const QString&) { return csv; };
    order.saveButton->click();
    const OrderFile saved = readOrderFile(csv.toStdString());
    ASSERT_TRUE(saved.ok()) << saved.error;
    ASSERT_EQ(saved.lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(saved.lines[i].name, order.lines()[i].name) << i;
        EXPECT_EQ(saved.lines[i].quantity, order.lines()[i].quantity) << i;
        EXPECT_EQ(saved.lines[i].material, "SS400") << i;
        EXPECT_EQ(saved.lines[i].values, order.lines()[i].values) << i;
    }

    // Opened again, the file's lines replace those edited since.
    order.table->item(0, OrderWindow::colName)->setText(QStringLiteral("別名"));
    order.askOpenPath = [&](QWidget*, const QString&) { return csv; };
    order.openButton->click();
    ASSERT_EQ(order.table->rowCount(), 3);
    EXPECT_EQ(cellText(order, 0, OrderWindow::colName), QStringLiteral("板A"));
    EXPECT_EQ(cellText(order, 0, OrderWindow::colQuantity), QStringLiteral("5"));

    // Written: the same files, byte for byte, as the command writes for the saved file; the
    // refused lines listed in Japanese with their row in the window; the folder remembered.
    const QString uiOut = wb.dir.filePath(QStringLiteral("窓から"));
    order.askFolder = [&](QWidget*, const QString&) { return uiOut; };
    order.writeButton->click();
    const fs::path cliOut = root / "コマンドから";
    const testing::CliResult cli =
        testing::runCli({"order", csv.toStdString(), "-o", cliOut.string(), "--app-dir", root.string()});
    EXPECT_EQ(cli.status, 1) << cli.err;
    const auto written = folderFiles(uiOut.toStdString());
    EXPECT_EQ(written, folderFiles(cliOut));
    EXPECT_EQ(written.count("板A.dxf"), 1u);
    EXPECT_EQ(written.count("parts.csv"), 1u);
    EXPECT_EQ(written.size(), 2u);
    ASSERT_EQ(order.refused->count(), 2);
    EXPECT_TRUE(order.refused->item(0)->text().startsWith(QStringLiteral("2 番「板a」: 名前が 1 番の行と同じです")))
        << order.refused->item(0)->text().toStdString();
    EXPECT_TRUE(order.refused->item(1)->text().startsWith(QStringLiteral("3 番")));
    EXPECT_FALSE(order.progress->isVisible());
    EXPECT_EQ(wb.settings->read("Folder", "order_Drive", ""), uiOut.toStdString());
}

// Every kind of refusal has words of its own.
TEST(OrderWindow, EachRefusalIsToldApart) {
    const LineProblem kinds[] = {LineProblem::noName,       LineProblem::unsafeName,    LineProblem::hiddenName,
                                 LineProblem::longName,     LineProblem::duplicateName, LineProblem::badQuantity,
                                 LineProblem::noPattern,    LineProblem::patternMissing, LineProblem::checksUnusable,
                                 LineProblem::runStopped,   LineProblem::notWritten};
    QStringList texts;
    for (LineProblem kind : kinds) {
        LineRefusal r;
        r.problem = kind;
        r.otherLine = 2;
        const QString text = ui::refusalText(r);
        EXPECT_FALSE(text.isEmpty());
        EXPECT_FALSE(texts.contains(text)) << text.toStdString();
        texts << text;
    }
}

}  // namespace
}  // namespace pendrake::uitest
