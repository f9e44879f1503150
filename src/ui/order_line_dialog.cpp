// The dialog of "注文に追加": four fields and OK / キャンセル.
#include "ui/order_line_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

#include "order/order_run.h"

namespace pendrake::ui {

// The whole line is copied, so the fields the dialog does not show come back unchanged from
// line().
OrderLineDialog::OrderLineDialog(const OrderLine& line, QWidget* parent) : QDialog(parent), line_(line) {
    setObjectName(QStringLiteral("OrderLineDialog"));
    setWindowTitle(QStringLiteral("注文に追加"));
    auto* form = new QFormLayout(this);
    name = new QLineEdit(QString::fromStdString(line.name), this);
    name->setMinimumWidth(240);  // a pattern's name with its group reaches this far
    quantity = new QSpinBox(this);
    // The spin box clamps the value: a text of "0" parses to 0 and opens as 1.
    quantity->setRange(1, static_cast<int>(kMaxOrderQuantity));
    bool isNumber = false;
    const int q = QString::fromStdString(line.quantity).toInt(&isNumber);
    // A text that is not a number, such as "" or "abc", opens as 1.
    quantity->setValue(isNumber ? q : 1);
    material = new QLineEdit(QString::fromStdString(line.material), this);
    thickness = new QLineEdit(QString::fromStdString(line.thickness), this);
    form->addRow(QStringLiteral("名前(&N):"), name);
    form->addRow(QStringLiteral("数量(&Q):"), quantity);
    form->addRow(QStringLiteral("材質(&M):"), material);
    form->addRow(QStringLiteral("板厚(&T):"), thickness);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button texts are set here rather than left to Qt's own labels.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The name is selected, so typing replaces it at once.
    name->selectAll();
}

OrderLine OrderLineDialog::line() const {
    OrderLine l = line_;
    l.name = name->text().trimmed().toStdString();
    // The quantity always comes back as a whole number within the spin box's range.
    l.quantity = std::to_string(quantity->value());
    l.material = material->text().trimmed().toStdString();
    l.thickness = thickness->text().trimmed().toStdString();
    return l;
}

bool askOrderLine(QWidget* owner, OrderLine& line) {
    // A modal dialog on the stack; the caller's line is changed only when OK is pressed.
    OrderLineDialog dialog(line, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    line = dialog.line();
    return true;
}

}  // namespace pendrake::ui
