// Conversion of full-width number characters while typing.
#include "ui/number_box.h"

namespace pendrake::ui {

QString asciiNumberText(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19) c = QChar(char16_t(u'0' + (u - 0xFF10)));
        else if (u == 0xFF0E) c = QLatin1Char('.');
        else if (u == 0xFF0D) c = QLatin1Char('-');
        else if (u == 0xFF0B) c = QLatin1Char('+');
    }
    return out;
}

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
    setInputMethodHints(Qt::ImhPreferLatin | Qt::ImhFormattedNumbersOnly);
    connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const QString ascii = asciiNumberText(typed);
        if (ascii == typed) return;
        // One character for one, so the cursor keeps its place.
        const int cursor = cursorPosition();
        setText(ascii);
        setCursorPosition(cursor);
    });
}

}  // namespace pendrake::ui
