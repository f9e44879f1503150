// The live preview's toggle, delay and status line.
#include "ui/live_preview.h"

namespace pendrake::ui {

LivePreview::LivePreview(QWidget* window, const std::vector<QLineEdit*>& boxes)
    : QObject(window), toggle(new QCheckBox(QStringLiteral("ライブ表示"), window)), statusLine(new QLabel(window)) {
    toggle->setObjectName(QStringLiteral("LivePreview"));
    toggle->setChecked(false);
    statusLine->setObjectName(QStringLiteral("LiveStatus"));
    statusLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    statusLine->hide();
    delay_.setSingleShot(true);
    delay_.setInterval(kDelayMs);
    connect(&delay_, &QTimer::timeout, this, [this] {
        if (isOn() && draw_) draw_();
    });
    for (QLineEdit* box : boxes) connect(box, &QLineEdit::textChanged, this, [this] { changed(); });
    connect(toggle, &QCheckBox::toggled, this, [this](bool on) {
        statusLine->setVisible(on);
        showStatus(QString());
        if (on) {
            delay_.start();
            return;
        }
        delay_.stop();
        if (ended_) ended_();
    });
}

void LivePreview::setCallbacks(std::function<void()> draw, std::function<void()> ended) {
    draw_ = std::move(draw);
    ended_ = std::move(ended);
}

void LivePreview::showStatus(const QString& text) {
    QString oneLine = text;
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    oneLine.replace(QLatin1Char('\n'), QStringLiteral("  "));
    statusLine->setText(oneLine);
    statusLine->setToolTip(oneLine);
}

void LivePreview::changed() {
    if (isOn()) delay_.start();
}

}  // namespace pendrake::ui
