// Paints the tree pictures with QPainter, so no picture files are needed.
#include "ui/tree_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>

namespace pendrake::ui {

namespace {

// Antialiasing is off so the one-pixel edges stay sharp; a pen outline covers one pixel more than
// the width, so the body spans x 1 to 14.
QPixmap folderPicture() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(128, 96, 0));
    p.setBrush(QColor(240, 200, 80));
    // The body, drawn next, covers the tab from row 4 on, so only the tab's top row shows above
    // it.
    p.drawRect(1, 3, 6, 2);       // tab
    p.drawRect(1, 4, 13, 9);      // body
    p.setPen(QColor(255, 236, 160));
    p.drawLine(2, 6, 13, 6);      // light edge
    return pm;
}

QPixmap sheetPicture() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(2, 1, 11, 13);
    // A small outline with a rounded corner, as the templates draw.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(192, 0, 0), 1));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(4.5, 11.5);
    path.lineTo(4.5, 4.5);
    path.lineTo(8.5, 4.5);
    path.quadTo(11.5, 4.5, 11.5, 7.5);
    path.lineTo(11.5, 11.5);
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(QColor(0, 0, 192));
    p.drawEllipse(QPointF(8, 9), 1.5, 1.5);
    return pm;
}

QPixmap stackPicture() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(0, 64, 128));
    // Drawn from k = 2 to k = 0, so the lighter front sheet at (1, 6) is painted last, over those
    // at (3, 4) and (5, 2).
    for (int k = 2; k >= 0; --k) {
        p.setBrush(k == 0 ? QColor(200, 230, 255) : QColor(150, 190, 230));
        p.drawRect(1 + 2 * k, 6 - 2 * k, 9, 8);
    }
    p.setPen(QColor(0, 64, 128));
    p.drawLine(7, 9, 11, 9);
    p.drawLine(7, 11, 11, 11);
    return pm;
}

}  // namespace

QIcon treeIcon(TreeIcon which) {
    switch (which) {
        case TreeIcon::Type: return QIcon(folderPicture());
        case TreeIcon::Group: return QIcon(sheetPicture());
        case TreeIcon::Kind: return QIcon(stackPicture());
    }
    // Reached only for a value outside the three named ones: an empty icon.
    return {};
}

namespace {

class PlusMinusStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_IndicatorBranch) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // Rows without children get no mark, and the base style's branch lines are not drawn for
        // any row.
        if (!(option->state & State_Children)) return;
        // A 9-pixel box in the middle of the branch area, "+" while closed, "−" while open.
        const QPoint c = option->rect.center();
        // Centred on c: from c.x − 4 to c.x + 4, 9 pixels each way.
        const QRect box(c.x() - 4, c.y() - 4, 9, 9);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QColor(128, 128, 128));
        painter->setBrush(Qt::white);
        // The −1 makes up for the pen outline being one pixel larger, so the box stays 9 pixels.
        painter->drawRect(box.adjusted(0, 0, -1, -1));
        painter->setPen(Qt::black);
        painter->drawLine(box.left() + 2, c.y(), box.right() - 2, c.y());
        if (!(option->state & State_Open)) painter->drawLine(c.x(), box.top() + 2, c.x(), box.bottom() - 2);
        painter->restore();
    }
};

}  // namespace

void usePlusMinusMarks(QTreeWidget& tree) {
    auto* style = new PlusMinusStyle;
    style->setObjectName(QStringLiteral("plusMinusMarks"));
    // Parented to the tree, so the style is deleted along with it.
    style->setParent(&tree);  // the tree does not own the style it is given
    tree.setStyle(style);
}

}  // namespace pendrake::ui
