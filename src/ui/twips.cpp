// Twips to pixels at the primary screen's resolution.
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace pendrake::ui {

double screenDpi() {
    if (auto* s = QGuiApplication::primaryScreen()) {
        const double dpi = s->logicalDotsPerInchX();
        // A screen that reports zero or less falls back to 96 like no screen at all.
        if (dpi > 0) return dpi;
    }
    return 96.0;
}

// At 96 dpi, 1440 twips give 96 px and 15 give 1; lround rounds halves away from zero.
int twipsToPx(double twips) { return static_cast<int>(std::lround(twips * screenDpi() / 1440.0)); }

double pxToTwips(int px) { return px * 1440.0 / screenDpi(); }

QRect twipsRect(double left, double top, double width, double height) {
    // Each value is rounded on its own, so the right edge may differ by a pixel from converting
    // left + width together.
    return QRect(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

QSize twipsSize(double width, double height) { return QSize(twipsToPx(width), twipsToPx(height)); }

QPoint twipsPoint(double left, double top) { return QPoint(twipsToPx(left), twipsToPx(top)); }

}  // namespace pendrake::ui
