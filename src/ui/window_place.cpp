// Reading and writing the four window values, and putting a window where they say.
#include "ui/window_place.h"

#include <QApplication>
#include <QString>
#include <cmath>

#include "ui/twips.h"

namespace pendrake::ui {

namespace {
QSize g_frameExtra(0, 0);

double readNumber(const port::SettingsPort& s, const char* section, const char* key, double fallback) {
    const std::string text = s.read(section, key, "");
    bool ok = false;
    const double v = QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : fallback;
}
}  // namespace

TwipsPlace readWindowPlace(const port::SettingsPort& s, const TwipsPlace& d) {
    return {readNumber(s, "Position", "z_xposition", d.left), readNumber(s, "Position", "z_yposition", d.top),
            readNumber(s, "Form", "z_width", d.width), readNumber(s, "Form", "z_height", d.height)};
}

std::string singleText(double value) {
    const float f = static_cast<float>(value);
    return QString::number(static_cast<double>(f), 'g', 7).toStdString();
}

void writeWindowPlace(port::SettingsPort& s, const TwipsPlace& p) {
    s.write("Position", "z_xposition", singleText(p.left));
    s.write("Position", "z_yposition", singleText(p.top));
    s.write("Form", "z_width", singleText(p.width));
    s.write("Form", "z_height", singleText(p.height));
}

void learnFrameSize(const QWidget& w) {
    if (!w.isVisible()) return;
    const QSize extra = w.frameGeometry().size() - w.size();
    if (extra.width() >= 0 && extra.height() >= 0) g_frameExtra = extra;
}

TwipsPlace windowPlace(const QWidget& w) {
    learnFrameSize(w);
    const QPoint pos = w.isVisible() ? w.frameGeometry().topLeft() : w.pos();
    const QSize outer = w.size() + g_frameExtra;
    return {pxToTwips(pos.x()), pxToTwips(pos.y()), pxToTwips(outer.width()), pxToTwips(outer.height())};
}

void placeWindow(QWidget& w, const TwipsPlace& p) {
    if (w.isVisible()) learnFrameSize(w);
    else
        for (QWidget* other : QApplication::topLevelWidgets())
            if (other->isVisible() && other->isWindow()) {
                learnFrameSize(*other);
                break;
            }
    w.move(twipsToPx(p.left), twipsToPx(p.top));
    const int width = std::max(1, twipsToPx(p.width) - g_frameExtra.width());
    const int height = std::max(1, twipsToPx(p.height) - g_frameExtra.height());
    w.resize(width, height);
}

}  // namespace pendrake::ui
