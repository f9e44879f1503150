// A parameter box: a text box for numbers typed by a Japanese user.
#pragma once

#include <QLineEdit>

namespace pendrake::ui {

// Full-width digits, "．", "－" and "＋" become their ASCII forms; everything else stays.
QString asciiNumberText(const QString& text);

// Asks the input method for Latin input and turns full-width number characters into ASCII
// as they are typed. It checks nothing else: the run takes the text as it stands.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent = nullptr);
};

}  // namespace pendrake::ui
