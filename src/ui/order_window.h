// The order window "注文リスト": the lines of an order, edited, saved, opened and written as one folder.
#pragma once

#include "order/order_file.h"
#include "order/order_run.h"
#include "port/settings_port.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

namespace pendrake::ui {

class OrderWindow : public QWidget {
    Q_OBJECT
public:
    static inline const QString kCaption = QStringLiteral("注文リスト");
    // The table's columns; the name and the quantity are edited in place.
    enum Column { colName, colPattern, colValues, colQuantity, colMaterial, colThickness, kColumns };

    // catalogueFolder: the catalogue (temp/) a pattern "type/group/dat_NN" is found in.
    OrderWindow(port::SettingsPort& settings, std::filesystem::path catalogueFolder, QWidget* parent = nullptr);

    // Asks for the line's name, quantity, material and thickness (the dialog over owner),
    // then adds it and shows the window. False when the user cancelled.
    bool addLine(OrderLine line, QWidget* owner = nullptr);
    const std::vector<OrderLine>& lines() const { return lines_; }

    // "開く...", "保存..." and "書き出し...": each returns false when nothing was done.
    bool openOrder();
    bool saveOrder();
    bool writeFolder();
    void removeSelected();

    // The dialogs, put aside by tests: the order file to open or to save as, the folder to
    // write into (each empty when cancelled), the details of a new line.
    std::function<QString(QWidget* owner, const QString& folder)> askOpenPath, askSavePath, askFolder;
    std::function<bool(QWidget* owner, OrderLine& line)> askDetails;

    QTableWidget* table = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* writeButton = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* status = nullptr;
    QListWidget* refused = nullptr;  // the lines the last writing refused, with why

private:
    void fillTable();
    void cellEdited(QTableWidgetItem* item);
    QString lastFolder() const;
    void setBusy(bool busy);

    port::SettingsPort& settings_;
    std::filesystem::path catalogueFolder_;
    std::filesystem::path orderFolder_;  // where the order was opened or saved: relative .lay paths start there
    std::vector<OrderLine> lines_;
    bool filling_ = false;
};

// Why a line was refused, in the window's words.
QString refusalText(const LineRefusal& refusal);

}  // namespace pendrake::ui
