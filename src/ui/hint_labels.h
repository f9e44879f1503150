// Hint labels that appear while the pointer is over a button.
#pragma once

#include <QLabel>
#include <QObject>
#include <functional>
#include <map>

namespace pendrake::ui {

// Runs an action whenever the pointer moves over a watched widget; for a control also when
// the pointer enters it. A window's own surface counts only where the pointer moves over
// it, not when the pointer enters the window over one of its controls.
class PointerWatch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void watch(QWidget* widget, std::function<void()> action);         // a control
    void watchSurface(QWidget* widget, std::function<void()> action);  // a window's own surface

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watched {
        std::function<void()> action;
        bool onEnter;
    };
    std::map<QObject*, Watched> actions_;
};

// A small green hint label in the gothic font at 8.25 points, sized to its text.
QLabel* makeHintLabel(const QString& text, QWidget* parent);

}  // namespace pendrake::ui
