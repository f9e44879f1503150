// A parameter box: a text box for numbers typed by a Japanese user.
#pragma once

#include <QLineEdit>

namespace pendrake::ui {

// Asks the input method for Latin input and turns full-width number characters into ASCII
// as they are typed (asciiNumberText, base/number_chars.h). It checks nothing else: the run refuses a text that is not a number
// before it draws (boxTextProblem in pipeline/box_input.h).
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);
};

}  // namespace pendrake::ui
