// The order window: a table of the order's lines and the buttons that save, open and write it.
#include "ui/order_window.h"

#include "base/file_write.h"
#include "base/utf8_path.h"
#include "model/message_catalogue.h"
#include "ui/order_line_dialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <system_error>

namespace pendrake::ui {

namespace {
// The folder last written into; the file dialogs start there too.
constexpr const char* kFolderSection = "Folder";
// Only writeFolder stores this key; opening and saving only read it.
constexpr const char* kOrderFolderKey = "order_Drive";
const QString kFilter = QStringLiteral("注文ファイル (*.csv)");

// The boxes given a value, as "1=120  2=50"; the others take the pattern's defaults.
QString valuesText(const OrderLine& line) {
    // Boxes are numbered from 1; values {"120", "", "50"} give "1=120  3=50".
    QStringList parts;
    for (std::size_t i = 0; i < line.values.size(); ++i)
        if (!line.values[i].empty())
            parts << QStringLiteral("%1=%2").arg(i + 1).arg(QString::fromStdString(line.values[i]));
    return parts.join(QStringLiteral("  "));
}

QTableWidgetItem* cell(const std::string& text, bool editable) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    // A read-only cell is still selectable, so whole rows can be picked for removal.
    if (!editable) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}
}  // namespace

// Turns a refusal into the message shown in the refused list.
QString refusalText(const LineRefusal& r) {
    const QString detail = QString::fromStdString(r.detail);
    switch (r.problem) {
        case LineProblem::noName: return QStringLiteral("名前がありません");
        case LineProblem::unsafeName: return QStringLiteral("名前に使えない文字があります（/ \\ .. 制御文字）");
        case LineProblem::hiddenName: return QStringLiteral("名前が「.」で始まっています");
        case LineProblem::longName: return QStringLiteral("名前が長すぎます");
        case LineProblem::duplicateName:
            return QStringLiteral("名前が %1 番の行と同じです").arg(r.otherLine - 1);
        case LineProblem::badQuantity:
            return QStringLiteral("数量は 1 から %1 までの整数です").arg(kMaxOrderQuantity);
        case LineProblem::noPattern: return QStringLiteral("パターンがありません");
        case LineProblem::patternMissing: return QStringLiteral("パターンが見つかりません: ") + detail;
        case LineProblem::checksUnusable: return QStringLiteral("パターンのチェックファイルを使えません: ") + detail;
        case LineProblem::notWritten: return QStringLiteral("書き込めませんでした: ") + detail;
        case LineProblem::runStopped: {
            // Only the last finding is shown, with its title and two spaces before its text when
            // it has a title.
            if (r.findings.empty()) return QStringLiteral("この値では図形を描けません。");
            const RunMessage& why = r.findings.back();
            const std::string title = messageTitle(why);
            return QString::fromStdString(title.empty() ? messageText(why) : title + "  " + messageText(why));
        }
    }
    // Reached only when the problem holds a value outside the cases above.
    return QStringLiteral("書き出せません");
}

// The settings are held by reference and must outlive the window.
OrderWindow::OrderWindow(port::SettingsPort& settings, std::filesystem::path catalogueFolder, QWidget* parent)
    : QWidget(parent), settings_(settings), catalogueFolder_(std::move(catalogueFolder)) {
    setObjectName(QStringLiteral("frmOrder"));
    setWindowTitle(kCaption);
    // The window flag makes it a separate top-level window even when it has a parent.
    setWindowFlag(Qt::Window);
    resize(760, 460);

    table = new QTableWidget(0, kColumns, this);
    table->setObjectName(QStringLiteral("OrderTable"));
    table->setHorizontalHeaderLabels({QStringLiteral("名前"), QStringLiteral("パターン"), QStringLiteral("寸法値"),
                                      QStringLiteral("数量"), QStringLiteral("材質"), QStringLiteral("板厚")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->setSectionResizeMode(colValues, QHeaderView::Stretch);
    removeButton = new QPushButton(QStringLiteral("行を削除(&D)"), this);
    openButton = new QPushButton(QStringLiteral("開く(&O)..."), this);
    saveButton = new QPushButton(QStringLiteral("保存(&S)..."), this);
    writeButton = new QPushButton(QStringLiteral("書き出し(&W)..."), this);
    writeButton->setToolTip(QStringLiteral("部品ごとの DXF と部品表 parts.csv をフォルダに書き出します"));
    progress = new QProgressBar(this);
    progress->setTextVisible(false);
    // The progress bar and the refused list stay hidden until a write uses them.
    progress->hide();
    status = new QLabel(this);
    refused = new QListWidget(this);
    refused->setObjectName(QStringLiteral("OrderRefused"));
    refused->setMaximumHeight(100);
    refused->hide();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {removeButton, openButton, saveButton, writeButton}) buttons->addWidget(b);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addWidget(table, 1);
    column->addLayout(buttons);
    column->addWidget(progress);
    column->addWidget(status);
    column->addWidget(refused);

    // The file, folder and details dialogs are held as replaceable members; these are the
    // defaults.
    askOpenPath = [](QWidget* owner, const QString& folder) {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("注文ファイルを開く"), folder, kFilter);
    };
    askSavePath = [](QWidget* owner, const QString& folder) {
        return QFileDialog::getSaveFileName(owner, QStringLiteral("注文ファイルの保存"), folder, kFilter);
    };
    askFolder = [](QWidget* owner, const QString& folder) {
        return QFileDialog::getExistingDirectory(owner, QStringLiteral("書き出し先のフォルダ"), folder);
    };
    askDetails = [](QWidget* owner, OrderLine& line) { return askOrderLine(owner, line); };

    // setItem in fillTable also raises itemChanged; cellEdited ignores those because filling_ is
    // set.
    connect(table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { cellEdited(item); });
    connect(removeButton, &QPushButton::clicked, this, [this] { removeSelected(); });
    connect(openButton, &QPushButton::clicked, this, [this] { openOrder(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveOrder(); });
    connect(writeButton, &QPushButton::clicked, this, [this] { writeFolder(); });
    // The empty first fill leaves remove, save and write disabled.
    fillTable();
}

QString OrderWindow::lastFolder() const {
    // With nothing stored, the folder is empty and the dialogs open in their default place.
    return QString::fromStdString(settings_.read(kFolderSection, kOrderFolderKey, ""));
}

bool OrderWindow::addLine(OrderLine line, QWidget* owner) {
    if (line.quantity.empty()) line.quantity = "1";
    if (line.name.empty()) line.name = "部品";
    // A name already in the order gets a number, so that every line has a file of its own.
    const auto taken = [this](const std::string& name) {
        for (const OrderLine& l : lines_)
            if (l.name == name) return true;
        return false;
    };
    // Only names already in the order are checked: with "部品" and "部品_2" taken, the new line
    // becomes "部品_3".
    if (taken(line.name)) {
        int n = 2;
        while (taken(line.name + "_" + std::to_string(n))) ++n;
        line.name += "_" + std::to_string(n);
    }
    // The dialog may still change the name, and that name is not checked again; cancelling leaves
    // the order unchanged.
    if (!askDetails(owner ? owner : this, line)) return false;
    lines_.push_back(std::move(line));
    fillTable();
    // The window is brought forward so the added line is seen.
    show();
    raise();
    activateWindow();
    return true;
}

void OrderWindow::fillTable() {
    // Set while rebuilding, so the item changes made here are not taken as user edits.
    filling_ = true;
    // setRowCount drops any extra rows, and setItem replaces the item already in each cell.
    table->setRowCount(static_cast<int>(lines_.size()));
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const OrderLine& l = lines_[i];
        const int row = static_cast<int>(i);
        table->setItem(row, colName, cell(l.name, true));
        table->setItem(row, colPattern, cell(l.pattern, false));
        auto* values = new QTableWidgetItem(valuesText(l));
        values->setFlags(values->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, colValues, values);
        table->setItem(row, colQuantity, cell(l.quantity, true));
        table->setItem(row, colMaterial, cell(l.material, false));
        table->setItem(row, colThickness, cell(l.thickness, false));
    }
    table->resizeColumnToContents(colName);
    table->resizeColumnToContents(colPattern);
    // Open stays enabled; the other three need at least one line.
    removeButton->setEnabled(!lines_.empty());
    saveButton->setEnabled(!lines_.empty());
    writeButton->setEnabled(!lines_.empty());
    filling_ = false;
}

void OrderWindow::cellEdited(QTableWidgetItem* item) {
    // Only the name and quantity cells are editable; a quantity is stored as typed and not checked
    // here.
    if (filling_ || item->row() < 0 || item->row() >= static_cast<int>(lines_.size())) return;
    OrderLine& l = lines_[static_cast<std::size_t>(item->row())];
    const std::string text = item->text().trimmed().toStdString();
    if (item->column() == colName) l.name = text;
    else if (item->column() == colQuantity) l.quantity = text;
}

void OrderWindow::removeSelected() {
    // Rows are marked first and then copied, so removing several rows never shifts the indices
    // still to be read.
    std::vector<bool> gone(lines_.size(), false);
    for (const QModelIndex& index : table->selectionModel()->selectedRows())
        if (index.row() < static_cast<int>(gone.size())) gone[static_cast<std::size_t>(index.row())] = true;
    // When no whole row is selected, the current row is removed instead.
    if (table->selectionModel()->selectedRows().isEmpty() && table->currentRow() >= 0 &&
        table->currentRow() < static_cast<int>(gone.size()))
        gone[static_cast<std::size_t>(table->currentRow())] = true;
    std::vector<OrderLine> kept;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (!gone[i]) kept.push_back(std::move(lines_[i]));
    lines_ = std::move(kept);
    fillTable();
}

bool OrderWindow::openOrder() {
    const QString path = askOpenPath(this, lastFolder());
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return false;
    const std::filesystem::path file = pathFromUtf8(path.toStdString());
    const OrderFile order = readOrderFile(file);
    if (!order.ok()) {
        // A positive errorLine adds the line number to the message.
        status->setText(order.errorLine > 0
                            ? QStringLiteral("注文ファイルを読めません（%1 行目）: %2").arg(order.errorLine).arg(QString::fromStdString(order.error))
                            : QStringLiteral("注文ファイルを読めません: %1").arg(QString::fromStdString(order.error)));
        return false;
    }
    // The file's lines replace the whole order rather than joining it.
    lines_ = order.lines;
    std::error_code ec;
    // On failure, absolute gives an empty path whose parent is empty, so the write then falls back
    // to the catalogue folder.
    orderFolder_ = std::filesystem::absolute(file, ec).parent_path();
    fillTable();
    status->setText(QStringLiteral("%1 を開きました").arg(path));
    return true;
}

bool OrderWindow::saveOrder() {
    QString path = askSavePath(this, lastFolder());
    if (path.isEmpty()) return false;
    // The extension check ignores case: "a.CSV" is kept and "a" becomes "a.csv".
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
    const std::filesystem::path file = pathFromUtf8(path.toStdString());
    const FileWriteResult written = writeFileWhole(file, orderFileText(lines_));
    if (!written.ok) {
        status->setText(QStringLiteral("保存できませんでした: %1").arg(QString::fromStdString(written.error)));
        return false;
    }
    std::error_code ec;
    orderFolder_ = std::filesystem::absolute(file, ec).parent_path();
    status->setText(QStringLiteral("%1 に保存しました").arg(path));
    return true;
}

void OrderWindow::setBusy(bool busy) {
    // Leaving busy enables all four buttons; fillTable afterwards sets them again by the line
    // count.
    for (QPushButton* b : {removeButton, openButton, saveButton, writeButton}) b->setEnabled(!busy);
    table->setEnabled(!busy);
}

bool OrderWindow::writeFolder() {
    const QString folder = askFolder(this, lastFolder());
    if (folder.isEmpty()) return false;
    // The folder is stored before it is checked or created, so it is remembered even when the
    // write fails.
    settings_.write(kFolderSection, kOrderFolderKey, folder.toStdString());
    const std::filesystem::path dir = pathFromUtf8(folder.toStdString());
    std::error_code ec;
    // create_directory makes only one level, so a folder whose parent is missing is refused.
    if (!std::filesystem::is_directory(dir, ec) && !std::filesystem::create_directory(dir, ec)) {
        status->setText(QStringLiteral("フォルダを作れません: %1").arg(folder));
        return false;
    }
    // The lines numbered as in the saved file, the header being line 1.
    OrderFile order;
    order.lines = lines_;
    // The first line gets 2, the second 3, and so on.
    for (std::size_t i = 0; i < order.lines.size(); ++i) order.lines[i].lineNo = static_cast<int>(i) + 2;
    OrderSettings settings;
    // When no order file has been opened or saved, the catalogue folder serves as the order
    // folder.
    settings.orderFolder = orderFolder_.empty() ? catalogueFolder_ : orderFolder_;
    settings.catalogueFolder = catalogueFolder_;

    setBusy(true);
    refused->clear();
    progress->setRange(0, static_cast<int>(lines_.size()));
    progress->setValue(0);
    progress->show();
    status->setText(QStringLiteral("書き出しています..."));
    // Events other than user input are processed, so the bar repaints while the write runs.
    const OrderReport report = writeOrder(order, dir, settings, [this](std::size_t done, std::size_t total) {
        progress->setMaximum(static_cast<int>(total));
        progress->setValue(static_cast<int>(done));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    progress->hide();
    setBusy(false);
    // fillTable disables remove, save and write again when the order is empty.
    fillTable();

    for (const LineRefusal& r : report.refused)
        refused->addItem(QStringLiteral("%1 番「%2」: %3").arg(r.lineNo - 1).arg(QString::fromStdString(r.name), refusalText(r)));
    refused->setVisible(!report.refused.empty());
    // A failed commit is reported even when lines were refused; the refused list stays shown all
    // the same.
    if (!report.commit.ok) {
        status->setText(QStringLiteral("書き出せませんでした: %1").arg(QString::fromStdString(report.commit.error)));
        return false;
    }
    QString text = QStringLiteral("%1 個の部品と部品表を %2 に書き出しました").arg(report.written.size()).arg(folder);
    // Refused lines add their count to the success message.
    if (!report.refused.empty()) text += QStringLiteral("（%1 行は書き出していません）").arg(report.refused.size());
    status->setText(text);
    return true;
}

}  // namespace pendrake::ui
