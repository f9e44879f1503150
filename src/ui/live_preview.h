// The parameter window's live preview: a toggle, a status line and a short delay after typing.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

namespace pendrake::ui {

// While "ライブ表示" is on, every change of a watched box starts (or restarts) a short
// delay, after which the draw callback redraws the preview from the boxes; typing on
// thus draws once per pause, not once per key. A failing value's message goes to the
// status line, which is shown only while the toggle is on. Off by default.
class LivePreview : public QObject {
public:
    static constexpr int kDelayMs = 250;

    LivePreview(QWidget* window, const std::vector<QLineEdit*>& boxes);

    // draw: make and show the drawing of the boxes; ended: the toggle went off.
    void setCallbacks(std::function<void()> draw, std::function<void()> ended);
    bool isOn() const { return toggle->isChecked(); }
    // An empty text clears the line.
    void showStatus(const QString& text);
    // A change is waiting for its delay to pass.
    bool pending() const { return delay_.isActive(); }

    QCheckBox* toggle;     // "ライブ表示"
    QLabel* statusLine;    // below the preview while the toggle is on

private:
    void changed();

    QTimer delay_;
    std::function<void()> draw_, ended_;
};

}  // namespace pendrake::ui
