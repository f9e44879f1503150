// The small dialog of "注文に追加": the part's name, quantity, material and thickness.
#pragma once

#include "order/order_file.h"

#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

namespace pendrake::ui {

class OrderLineDialog : public QDialog {
    Q_OBJECT
public:
    // Opens with the line's name, quantity (1 when not a number), material and thickness.
    OrderLineDialog(const OrderLine& line, QWidget* parent = nullptr);
    // The line with the texts as typed (blanks around them taken off).
    OrderLine line() const;

    QLineEdit* name = nullptr;
    QSpinBox* quantity = nullptr;
    QLineEdit* material = nullptr;
    QLineEdit* thickness = nullptr;

private:
    OrderLine line_;
};

// Asks for the line's details; false when the user cancelled.
bool askOrderLine(QWidget* owner, OrderLine& line);

}  // namespace pendrake::ui
