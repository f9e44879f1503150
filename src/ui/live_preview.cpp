// The live preview's toggle, delay and status line.
#include "ui/live_preview.h"

namespace pendrake::ui {

// Parented to the window, so it goes with it; the veil is a child of the view port, so it covers
// only the preview.
LivePreview::LivePreview(QWidget* window, const std::vector<QLineEdit*>& boxes, QWidget* viewPort)
    : QObject(window),
      toggle(new QCheckBox(QStringLiteral("ライブ表示"), window)),
      statusLine(new QLabel(window)),
      veil(new QLabel(viewPort)),
      boxes_(boxes) {
    veil->setObjectName(QStringLiteral("LiveStale"));
    // Clicks pass through the veil to the view port beneath it.
    veil->setAttribute(Qt::WA_TransparentForMouseEvents);
    veil->setStyleSheet(QStringLiteral("background-color: rgba(128, 128, 128, 110);"));
    veil->hide();
    toggle->setObjectName(QStringLiteral("LivePreview"));
    toggle->setChecked(false);
    statusLine->setObjectName(QStringLiteral("LiveStatus"));
    statusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusLine->hide();
    // Single-shot and restarted on each change, so only a pause draws; keys typed at 0, 100 and
    // 200 ms give one draw at 450 ms.
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, [this] {
        // No draw happens before setCallbacks has given one.
        if (isOn() && draw_) draw_();
    });
    for (QLineEdit* box : boxes) connect(box, &QLineEdit::textChanged, this, [this] { changed(); });
    connect(toggle, &QCheckBox::toggled, this, [this](bool on) {
        statusLine->setVisible(on);
        showStatus(QString());
        // Turning the toggle either way clears the status text, the marked box and the veil.
        good();
        if (on) {
            // Turning the toggle on draws once, after one delay, with no change needed.
            delay_.start();
            return;
        }
        delay_.stop();
        // A pending draw is cancelled before the ended callback is told.
        if (ended_) ended_();
    });
}

void LivePreview::setCallbacks(std::function<void()> draw, std::function<void()> ended) {
    draw_ = std::move(draw);
    ended_ = std::move(ended);
}

void LivePreview::showStatus(const QString& text) {
    QString oneLine = text;
    // "\r\n" is replaced first; replacing "\n" first would leave each "\r" behind.
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    oneLine.replace(QLatin1Char('\n'), QStringLiteral("  "));
    statusLine->setText(oneLine);
    statusLine->setToolTip(oneLine);
}

void LivePreview::showBad(std::optional<int> box) {
    mark(box);
    // The veil is refitted each time, as the view port may have been resized since.
    fitVeil();
    veil->raise();
    veil->show();
}

void LivePreview::good() {
    mark(std::nullopt);
    veil->hide();
}

void LivePreview::fitVeil() { veil->setGeometry(veil->parentWidget()->rect()); }

void LivePreview::mark(std::optional<int> box) {
    // An index outside the boxes counts as none, so every box is cleared and markedBox reports
    // none.
    if (box && (*box < 0 || *box >= static_cast<int>(boxes_.size()))) box.reset();
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const bool bad = box && static_cast<std::size_t>(*box) == i;
        // The badValue property carries the same flag as the style below.
        boxes_[i]->setProperty("badValue", bad);
        // A pale red ground and a red frame; the box's own look when good.
        boxes_[i]->setStyleSheet(bad ? QStringLiteral("QLineEdit { background-color: #ffe0e0; border: 2px solid #d00000; }")
                                     : QString());
    }
    marked_ = box;
}

void LivePreview::changed() {
    if (isOn()) delay_.start();
}

}  // namespace pendrake::ui
