// Drawing steps kept by a picture and painted on demand.
#include "ui/picture_box.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "model/constants.h"
#include "ui/ui_fonts.h"

namespace pendrake::ui {

namespace {
QColor toQColor(port::Rgb c) { return QColor(c.r, c.g, c.b); }
constexpr double kDegPerRad = 180.0 / kPi;
}  // namespace

// The paint event fills its whole region itself, so Qt need not erase first; mouse tracking makes
// moves without a pressed button emit too.
PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setAutoFillBackground(false);
}

// Each double is mixed in by its bit pattern, so steps that differ in any coordinate, colour, text
// index or size usually hash apart.
std::size_t PictureBox::StepHash::operator()(const Step& s) const {
    std::size_t h = std::hash<char>()(s.kind);
    for (double d : s.v) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        h = h * 1000003u ^ std::hash<std::uint64_t>()(bits);
    }
    h = h * 1000003u ^ (std::size_t(s.colour.r) << 16 | std::size_t(s.colour.g) << 8 | s.colour.b);
    h = h * 1000003u ^ std::hash<int>()(s.textIndex) ^ std::hash<int>()(s.pointSize);
    return h;
}

// A step equal to one already kept is dropped without a repaint, so redrawing the same figure
// leaves steps_ unchanged; a new one is appended in drawing order and a repaint is scheduled.
void PictureBox::add(Step step) {
    if (!seen_.insert(step).second) return;
    steps_.push_back(step);
    update();
}

// texts_ is emptied as well, so text indices start from 0 again after a clear.
void PictureBox::clear() {
    steps_.clear();
    seen_.clear();
    texts_.clear();
    update();
}

void PictureBox::pixel(double x, double y, port::Rgb c) { add({'p', {x, y, 0, 0, 0}, c, -1, 0}); }

void PictureBox::line(double x1, double y1, double x2, double y2, port::Rgb c) {
    add({'l', {x1, y1, x2, y2, 0}, c, -1, 0});
}

void PictureBox::circle(double cx, double cy, double r, port::Rgb c) { add({'c', {cx, cy, r, 0, 0}, c, -1, 0}); }

void PictureBox::arc(double cx, double cy, double r, double a1, double a2, port::Rgb c) {
    add({'a', {cx, cy, r, a1, a2}, c, -1, 0});
}

void PictureBox::text(double x, double y, const std::string& utf8, int pointSize, port::Rgb c) {
    const QString t = QString::fromStdString(utf8);
    int index = -1;
    // Each distinct string is kept once in texts_; the step holds its index, so the same text at
    // the same place, size and colour is a duplicate step.
    for (std::size_t i = 0; i < texts_.size(); ++i)
        if (texts_[i] == t) index = static_cast<int>(i);
    if (index < 0) {
        texts_.push_back(t);
        index = static_cast<int>(texts_.size() - 1);
    }
    add({'t', {x, y, 0, 0, 0}, c, index, pointSize});
}

QSize PictureBox::textSize(const QString& t, int pointSize) const {
    const QFontMetrics fm(gothicFont(pointSize));
    return QSize(fm.horizontalAdvance(t), fm.height());
}

void PictureBox::setBandLine(int i, double x1, double y1, double x2, double y2) {
    // at() throws for a line number outside 0 to 3.
    band_.at(static_cast<std::size_t>(i)) = QLineF(x1, y1, x2, y2);
    update();
}

void PictureBox::setBandVisible(bool visible) {
    bandVisible_ = visible;
    update();
}

int PictureBox::countSteps(char kind) const {
    int n = 0;
    for (const Step& s : steps_) n += s.kind == kind;
    return n;
}

// A text drawn twice with identical place, size and colour is listed once, because its second step
// was dropped.
QStringList PictureBox::drawnTexts() const {
    QStringList out;
    for (const Step& s : steps_)
        if (s.kind == 't') out << texts_.at(static_cast<std::size_t>(s.textIndex));
    return out;
}

void PictureBox::paintStep(QPainter& p, const Step& s) const {
    // Pen width 0 is a cosmetic pen: one pixel wide even when paintSteps scales the drawing down.
    p.setPen(QPen(toQColor(s.colour), 0));
    switch (s.kind) {
        case 'p': p.drawPoint(QPointF(s.v[0], s.v[1])); break;
        case 'l': p.drawLine(QLineF(s.v[0], s.v[1], s.v[2], s.v[3])); break;
        case 'c': p.drawEllipse(QPointF(s.v[0], s.v[1]), s.v[2], s.v[2]); break;
        case 'a': {
            // Counter-clockwise on the screen from start to end, through 0 when the start
            // lies beyond the end.
            double span = s.v[4] - s.v[3];
            // Example: start 6.11 rad (350°), end 0.17 rad (10°): span is -5.93, plus 2π gives
            // 0.35 rad, a 20° arc through 0.
            if (span < 0) span += 2 * kPi;
            const QRectF box(s.v[0] - s.v[2], s.v[1] - s.v[2], 2 * s.v[2], 2 * s.v[2]);
            // drawArc takes sixteenths of a degree, positive counter-clockwise.
            p.drawArc(box, static_cast<int>(std::lround(s.v[3] * kDegPerRad * 16)),
                      static_cast<int>(std::lround(span * kDegPerRad * 16)));
            break;
        }
        case 't': {
            const QFont f = gothicFont(s.pointSize);
            p.setFont(f);
            const QFontMetrics fm(f);
            // The given y is the text's top; drawText wants the baseline, hence the ascent added.
            p.drawText(QPointF(s.v[0], s.v[1] + fm.ascent()), texts_.at(static_cast<std::size_t>(s.textIndex)));
            break;
        }
        default: break;
    }
}

void PictureBox::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setClipRegion(event->region());
    // Only the damaged region is repainted, on white, as the opaque attribute requires.
    p.fillRect(event->rect(), Qt::white);
    p.setBrush(Qt::NoBrush);
    paintSteps(p);
    if (bandVisible_) {
        p.setPen(QPen(Qt::black, 0));
        for (const QLineF& l : band_) p.drawLine(l);
    }
}

// The same steps on a white image of the widget's size, without the rubber band.
QImage PictureBox::snapshot() const {
    QImage img(size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    paintSteps(p);
    return img;
}

void PictureBox::setTextBand(int top) {
    if (top == textBand_) return;
    // A negative top is kept as 0, no band.
    textBand_ = std::max(0, top);
    update();
}

void PictureBox::paintSteps(QPainter& p) const {
    const double h = QWidget::height(), w = QWidget::width();
    // Example: height 400, band 40: s = 0.9, the drawing starts 40 pixels down and is shifted by a
    // twentieth of the width so it stays centred; with a height not above the band nothing is
    // scaled.
    const bool banded = textBand_ > 0 && h > textBand_;
    if (banded) {
        const double s = (h - textBand_) / h;
        p.save();
        p.translate(w / 2 * (1 - s), textBand_);
        p.scale(s, s);
    }
    for (const Step& s : steps_)
        if (s.kind != 't' || !banded) paintStep(p, s);
    if (!banded) return;
    p.restore();
    // Texts are painted after the restore, unscaled and above the drawing, so each lands where it
    // was given.
    for (const Step& s : steps_)
        if (s.kind == 't') paintStep(p, s);
}

// Press and release pass the one button that changed; a move passes the set of buttons held.
void PictureBox::mousePressEvent(QMouseEvent* e) { Q_EMIT mousePressed(e->button(), e->position()); }
void PictureBox::mouseMoveEvent(QMouseEvent* e) { Q_EMIT mouseMoved(e->buttons(), e->position()); }
void PictureBox::mouseReleaseEvent(QMouseEvent* e) { Q_EMIT mouseReleased(e->button(), e->position()); }

void PictureBox::wheelEvent(QWheelEvent* e) {
    // A notch is 120 eighths of a degree; touchpads send parts of one.
    wheelRest_ += e->angleDelta().y();
    const int notches = wheelRest_ / 120;
    wheelRest_ -= notches * 120;
    if (notches != 0) Q_EMIT wheelTurned(notches, e->position());
    e->accept();
}

}  // namespace pendrake::ui
