// Picture1, Picture2 and the scroll bars, wired to the window's host.
#include "ui/view_pane.h"

#include <QSignalBlocker>

namespace pendrake::ui {

// Picture2 is created as a child of Picture1, so it is clipped by it and moves with it; the scroll
// bars are siblings of Picture1 under the parent.
ViewPane::ViewPane(QWidget* parent, ViewWindowHost& host, int slotNumber)
    : picture1(new QWidget(parent)),
      picture2(new PictureBox(picture1)),
      hScroll1(new QScrollBar(Qt::Horizontal, parent)),
      vScroll1(new QScrollBar(Qt::Vertical, parent)),
      slot(slotNumber) {
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture2->setObjectName(QStringLiteral("Picture2"));
    hScroll1->setObjectName(QStringLiteral("HScroll1"));
    vScroll1->setObjectName(QStringLiteral("VScroll1"));
    picture1->setAutoFillBackground(true);
    QPalette pal = picture1->palette();
    pal.setColor(QPalette::Window, Qt::white);
    picture1->setPalette(pal);
    // Ranges of 0 to 0 allow no scrolling until placeIn sets the maxima from the two pictures'
    // sizes.
    hScroll1->setRange(0, 0);
    vScroll1->setRange(0, 0);

    // The lambdas keep the host by reference and read `slot` when the event arrives, so the host
    // must outlive Picture2, the connections' context object.
    QObject::connect(picture2, &PictureBox::mousePressed, picture2,
                     [&host, this](Qt::MouseButton b, QPointF p) { host.mousePressed(slot, b, p); });
    QObject::connect(picture2, &PictureBox::mouseMoved, picture2,
                     [&host, this](Qt::MouseButtons, QPointF p) { host.mouseMoved(slot, p); });
    QObject::connect(picture2, &PictureBox::mouseReleased, picture2,
                     [&host, this](Qt::MouseButton b, QPointF p) { host.mouseReleased(slot, b, p); });
    // The pane's notches-then-position order is turned into the host's position-then-notches
    // order.
    QObject::connect(picture2, &PictureBox::wheelTurned, picture2,
                     [&host, this](int notches, QPointF p) { host.wheelTurned(slot, p, notches); });
    // Value changes made inside setScrollMaxima or setScroll are blocked; every other change, the
    // user's included, reaches the host.
    QObject::connect(hScroll1, &QScrollBar::valueChanged, hScroll1,
                     [&host, this](int v) { host.scrolled(slot, Qt::Horizontal, v); });
    QObject::connect(vScroll1, &QScrollBar::valueChanged, vScroll1,
                     [&host, this](int v) { host.scrolled(slot, Qt::Vertical, v); });
}

void ViewPane::hideBand() {
    for (int i = 0; i < 4; ++i) picture2->setBandLine(i, 0, 0, 0, 0);
    picture2->setBandVisible(false);
}

void ViewPane::setScrollMaxima(int horizontal, int vertical) {
    // setRange can pull the current value into the new range and emit valueChanged; the blockers
    // keep that from reading as the user's scrolling.
    QSignalBlocker bh(hScroll1), bv(vScroll1);
    hScroll1->setRange(0, std::max(0, horizontal));
    vScroll1->setRange(0, std::max(0, vertical));
}

void ViewPane::setScroll(int horizontal, int vertical) {
    QSignalBlocker bh(hScroll1), bv(vScroll1);
    // setValue clamps to the range, so a value past the maximum ends at the maximum.
    hScroll1->setValue(horizontal);
    vScroll1->setValue(vertical);
}

void ViewPane::growPicture2ToPicture1() {
    picture2->move(0, 0);
    // Picture2 only grows here: a zoomed Picture2 larger than Picture1 keeps its size, and only
    // the origin is reset.
    const int w = std::max(picture2->QWidget::width(), picture1->width());
    const int h = std::max(picture2->QWidget::height(), picture1->height());
    picture2->resize(w, h);
}

void ViewPane::placeIn(int left, int top, int width, int height) {
    const int vs_w = scrollBarWidth(), hs_h = scrollBarHeight();
    // An area of 400 by 300 with bars 17 wide gives Picture1 383 by 283; an area 10 wide makes p1w
    // negative, and the bars are then placed around Picture1's old geometry.
    const int p1w = width - vs_w, p1h = height - hs_h;
    if (p1w > 0 && p1h > 0) picture1->setGeometry(left, top, p1w, p1h);
    growPicture2ToPicture1();
    const QRect p1 = picture1->geometry();
    hScroll1->setGeometry(p1.left(), p1.top() + p1.height(), p1.width(), hs_h);
    vScroll1->setGeometry(p1.left() + p1.width(), p1.top(), vs_w, p1.height());
    // Each maximum is how far Picture2 exceeds Picture1: 800 by 283 in 383 by 283 gives 417 and 0;
    // a smaller Picture2 gives 0.
    setScrollMaxima(picture2->width() - p1.width(), picture2->height() - p1.height());
    hScroll1->show();
    vScroll1->show();
}

}  // namespace pendrake::ui
