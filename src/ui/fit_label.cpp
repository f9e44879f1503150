// Shrinking, then eliding, a text that does not fit its label.
#include "ui/fit_label.h"

#include <QFontMetrics>
#include <QVariant>

namespace pendrake::ui {

namespace {
constexpr const char* kBaseSize = "pendrakeBasePointSize";
constexpr double kSmallestPointSize = 6.0;
}  // namespace

void setFittedText(QLabel& label, const QString& text) {
    // The base size is stored only on the first call, so each later text starts again from the
    // label's original size rather than from the last shrunk one.
    if (!label.property(kBaseSize).isValid()) label.setProperty(kBaseSize, label.font().pointSizeF());
    QFont font = label.font();
    font.setPointSizeF(label.property(kBaseSize).toDouble());
    const int room = label.contentsRect().width() - 2 * label.margin() - 1;
    // Shrinks in half-point steps, from 9 to 8.5 and so on, never below 6.
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() > kSmallestPointSize)
        font.setPointSizeF(std::max(kSmallestPointSize, font.pointSizeF() - 0.5));
    label.setFont(font);
    const QFontMetrics metrics(font);
    const bool fits = metrics.horizontalAdvance(text) <= room;
    label.setText(fits ? text : metrics.elidedText(text, Qt::ElideMiddle, room));
    // The tooltip is cleared only when the text fits at the base size; a shrunk or shortened text
    // shows in full there.
    label.setToolTip(fits && font.pointSizeF() == label.property(kBaseSize).toDouble() ? QString() : text);
}

}  // namespace pendrake::ui
