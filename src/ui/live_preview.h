// The parameter window's live preview: a toggle, a status line and a short delay after typing.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

namespace pendrake::ui {

// While "ライブ表示" is on, every change of a watched box starts (or restarts) a short
// delay, after which the draw callback redraws the preview from the boxes; typing on
// thus draws once per pause, not once per key. A failing value's message goes to the
// status line, which is shown only while the toggle is on. Off by default.
class LivePreview : public QObject {
public:
    static constexpr int kDelayMs = 250;

    // viewPort: the preview's frame, which a veil greys while the drawing in it is stale.
    LivePreview(QWidget* window, const std::vector<QLineEdit*>& boxes, QWidget* viewPort);

    // draw: make and show the drawing of the boxes; ended: the toggle went off.
    void setCallbacks(std::function<void()> draw, std::function<void()> ended);
    bool isOn() const { return toggle->isChecked(); }
    // An empty text clears the line.
    void showStatus(const QString& text);
    // The drawing failed: its box (from 0, or none) is marked and the last good drawing,
    // still in the view port, greyed as stale. good() takes both back.
    void showBad(std::optional<int> box);
    void good();
    // The veil covers the whole view port again after a resize.
    void fitVeil();
    // The box the last failure marked, if any.
    std::optional<int> markedBox() const { return marked_; }
    bool staleShown() const { return veil->isVisibleTo(veil->parentWidget()); }
    // A change is waiting for its delay to pass.
    bool pending() const { return delay_.isActive(); }

    QCheckBox* toggle;     // "ライブ表示"
    QLabel* statusLine;    // below the preview while the toggle is on
    QLabel* veil;          // over the view port while its drawing is stale

private:
    void changed();

    void mark(std::optional<int> box);

    std::vector<QLineEdit*> boxes_;
    std::optional<int> marked_;
    QTimer delay_;
    std::function<void()> draw_, ended_;
};

}  // namespace pendrake::ui
