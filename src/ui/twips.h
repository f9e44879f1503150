// Window places are designed in twips; the screen works in pixels at its own resolution.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pendrake::ui {

// Pixels per inch of the primary screen (96 when there is none); 1440 twips make an inch,
// so 15 twips are one pixel at 96 dpi.
double screenDpi();

int twipsToPx(double twips);
double pxToTwips(int px);

QRect twipsRect(double left, double top, double width, double height);
QSize twipsSize(double width, double height);
QPoint twipsPoint(double left, double top);

}  // namespace pendrake::ui
