// The view port of the parameter and layout windows: Picture1, Picture2 inside it, two scroll bars.
#pragma once

#include <QPointF>
#include <QScrollBar>
#include <QWidget>

#include "ui/picture_box.h"

namespace pendrake::ui {

// The view slots of the two windows, as the drawing store numbers them.
inline constexpr int kParameterPaneSlot = 49;
inline constexpr int kLayoutPaneSlot = 50;

// What the parameter and the layout window report to the rest of the program. The slot
// (49 or 50) tells the windows apart.
class ViewWindowHost {
public:
    virtual ~ViewWindowHost() = default;
    virtual void windowLoaded(int slot) = 0;        // the load steps after placing the window
    virtual void windowActivated(int slot) = 0;     // another of the three windows was active before
    virtual void paneResized(int slot) = 0;         // the resize steps after the geometry
    virtual void closedByBox(int slot) = 0;         // after the place is saved and the window hidden
    virtual void commandClicked(int slot, int index) = 0;  // Command1(index)
    virtual void zoomClicked(int slot) = 0;                 // Command5
    virtual void helpClicked(QWidget* owner) = 0;           // Command2 of the parameter window
    virtual void mousePressed(int slot, Qt::MouseButton button, QPointF pos) = 0;
    virtual void mouseMoved(int slot, QPointF pos) = 0;
    virtual void mouseReleased(int slot, Qt::MouseButton button, QPointF pos) = 0;
    virtual void scrolled(int slot, Qt::Orientation orientation, int value) = 0;
    virtual void wheelTurned(int /*slot*/, QPointF /*pos*/, int /*notches*/) {}
    // The layout window's step back (redo false) or forward again (redo true).
    virtual void undoClicked(int /*slot*/, bool /*redo*/) {}
};

class ViewPane {
public:
    ViewPane(QWidget* parent, ViewWindowHost& host, int slot);

    QWidget* picture1;     // fixed frame; clips Picture2
    PictureBox* picture2;  // the drawing surface, moved inside picture1 when zoomed
    QScrollBar* hScroll1;
    QScrollBar* vScroll1;
    int slot;

    // The four lines at 0, 0 to 0, 0 and invisible.
    void hideBand();
    // Scroll bar changes made by the program do not count as the user's scrolling.
    void setScrollMaxima(int horizontal, int vertical);
    void setScroll(int horizontal, int vertical);
    int scrollBarWidth() const { return vScroll1->sizeHint().width(); }
    int scrollBarHeight() const { return hScroll1->sizeHint().height(); }
    // Picture2 takes at least the size of Picture1 and goes to 0, 0.
    void growPicture2ToPicture1();
    // Picture1 in the area from (left, top) of the given size, less the scroll bars, which
    // go below and beside it; an area too small for Picture1 keeps its last place.
    void placeIn(int left, int top, int width, int height);
};

}  // namespace pendrake::ui
