// A picture that keeps what was drawn on it: the drawing surface of every window.
#pragma once

#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "port/surface_port.h"

namespace pendrake::ui {

// What was drawn is kept as a list of drawing steps rather than as pixels, so that a
// surface enlarged by zooming (many thousand pixels across) costs no more memory than its
// drawing. Drawing the same step again, as the views do while a rubber band moves, adds
// nothing. The four lines of the rubber band lie above the drawing and are not part of it.
class PictureBox : public QWidget, public port::DrawingSurface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    int width() const override { return QWidget::width(); }
    int height() const override { return QWidget::height(); }
    void clear() override;
    void pixel(double x, double y, port::Rgb colour) override;
    void line(double x1, double y1, double x2, double y2, port::Rgb colour) override;
    void circle(double cx, double cy, double r, port::Rgb colour) override;
    void arc(double cx, double cy, double r, double startAng, double endAng, port::Rgb colour) override;
    void text(double x, double y, const std::string& utf8, int pointSize, port::Rgb colour) override;

    // Keeps a band of that many pixels at the top for the texts: everything else is drawn
    // smaller by (height - top) / height, about the middle of the width and below the
    // band, so that a text printed there never lies over the drawing. 0: no band. The
    // drawing steps keep the coordinates they were given.
    void setTextBand(int top);
    int textBand() const { return textBand_; }

    // Size of a text printed by text() at that size, in pixels.
    QSize textSize(const QString& text, int pointSize) const;

    // The rubber band: line i (0 to 3) from (x1, y1) to (x2, y2) in pixels of this picture.
    void setBandLine(int i, double x1, double y1, double x2, double y2);
    void setBandVisible(bool visible);
    bool bandVisible() const { return bandVisible_; }
    QLineF bandLine(int i) const { return band_.at(static_cast<std::size_t>(i)); }

    // Inspection for tests and screenshots.
    std::size_t stepCount() const { return steps_.size(); }
    int countSteps(char kind) const;
    // The texts printed since the last clear, in order.
    QStringList drawnTexts() const;
    QImage snapshot() const;

Q_SIGNALS:
    void mousePressed(Qt::MouseButton button, QPointF pos);
    void mouseMoved(Qt::MouseButtons buttons, QPointF pos);
    void mouseReleased(Qt::MouseButton button, QPointF pos);
    // Whole notches of the wheel (positive away from the user) at a position of the picture.
    void wheelTurned(int notches, QPointF pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Step {
        char kind;  // 'p' pixel, 'l' line, 'c' circle, 'a' arc, 't' text
        std::array<double, 5> v;
        port::Rgb colour;
        int textIndex;  // into texts_, or -1
        int pointSize;
        bool operator==(const Step&) const = default;
    };
    struct StepHash {
        std::size_t operator()(const Step& s) const;
    };
    void add(Step step);
    void paintStep(QPainter& p, const Step& s) const;
    // The drawing under the band, then the texts over it.
    void paintSteps(QPainter& p) const;

    std::vector<Step> steps_;
    std::unordered_set<Step, StepHash> seen_;
    std::vector<QString> texts_;
    std::array<QLineF, 4> band_{};
    bool bandVisible_ = false;
    int wheelRest_ = 0;
    int textBand_ = 0;  // eighths of a degree not yet a whole notch (fine-grained wheels)
};

}  // namespace pendrake::ui
