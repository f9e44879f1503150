// Paints the program's icon: a sheet with a stepped red outline, a green bend arc, a blue hole and a pen tip.
#include "ui/app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace pendrake::ui {

namespace {

// The drawing of packaging/pendrake.svg on its 64 x 64 grid, scaled to the size.
QPixmap iconPicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 64.0, size / 64.0);
    const double stroke = size < 32 ? 4.5 : 3;  // small icons need thicker lines to show
    p.setPen(QPen(QColor(0x1f, 0x4e, 0x8c), stroke));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xc0, 0, 0), stroke));
    QPainterPath steps;
    steps.moveTo(12, 46);
    steps.lineTo(30, 46);
    steps.lineTo(30, 30);
    steps.lineTo(46, 30);
    steps.lineTo(46, 18);
    p.drawPath(steps);
    p.setPen(QPen(QColor(0, 0xa0, 0), stroke));
    // From (30, 46) to (46, 30) on a circle of radius 16 about (46, 46).
    p.drawArc(QRectF(30, 30, 32, 32), 90 * 16, 90 * 16);
    p.setPen(QPen(QColor(0, 0, 0xc0), stroke));
    p.drawEllipse(QPointF(46, 46), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    QPainterPath tip;
    tip.moveTo(10, 54);
    tip.lineTo(20, 44);
    tip.lineTo(24, 48);
    tip.closeSubpath();
    p.drawPath(tip);
    return pm;
}

}  // namespace

// Painted at each call, a few times per run: a static icon would outlive the application.
QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(iconPicture(size));
    return icon;
}

}  // namespace pendrake::ui
