// Pointer tracking for the hint labels.
#include "ui/hint_labels.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "ui/ui_fonts.h"

namespace pendrake::ui {

void PointerWatch::watch(QWidget* widget, std::function<void()> action) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    actions_[widget] = {std::move(action), true};
}

void PointerWatch::watchSurface(QWidget* widget, std::function<void()> action) {
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
    actions_[widget] = {std::move(action), false};
}

bool PointerWatch::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::Enter || t == QEvent::MouseMove) {
        auto it = actions_.find(watched);
        if (it != actions_.end() && (t == QEvent::MouseMove || it->second.onEnter)) {
            it->second.action();
            // A button passes a plain pointer move on to the window, whose surface would
            // hide the hint again at once: the move ends at the control.
            if (it->second.onEnter && t == QEvent::MouseMove &&
                static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                return true;
        }
    }
    return false;
}

QLabel* makeHintLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(gothicFont(8.25));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(0, 128, 0));
    label->setPalette(pal);
    label->adjustSize();
    return label;
}

}  // namespace pendrake::ui
