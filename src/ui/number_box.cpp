// Conversion of full-width number characters while typing.
#include "ui/number_box.h"

#include <string>

#include "base/number_chars.h"

namespace pendrake::ui {

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
    setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhFormattedNumbersOnly);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const std::string utf8 = typed.toStdString();
        const std::string ascii = asciiNumberText(utf8);
        if (ascii == utf8) return;
        // One character for one, so the cursor keeps its place.
        const int cursor = cursorPosition();
        setText(QString::fromStdString(ascii));
        setCursorPosition(cursor);
    });
}

}  // namespace pendrake::ui
