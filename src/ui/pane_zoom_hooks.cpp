// The zoom controller's requests carried out on a window's pane and zoom button.
#include "ui/pane_zoom_hooks.h"

#include <QSignalBlocker>

namespace pendrake::ui {

// The caption arrives as UTF-8 and is decoded as such before it becomes the button's text.
void PaneZoomHooks::setZoomCaption(const std::string& caption) { button_.setText(QString::fromStdString(caption)); }

void PaneZoomHooks::setPointer(Pointer pointer) {
    if (pointer == Pointer::crosshair) pane_.picture2->setCursor(Qt::CrossCursor);
    else pane_.picture2->unsetCursor();
}

// A surface with no area, or wider or taller than Qt allows a widget to be, is refused with false
// and picture2 stays where it was; left and top are cut toward zero by the casts.
bool PaneZoomHooks::placeSurface(const SurfacePlace& place) {
    if (place.width <= 0 || place.height <= 0 || place.width > QWIDGETSIZE_MAX || place.height > QWIDGETSIZE_MAX)
        return false;
    pane_.picture2->setGeometry(static_cast<int>(place.left), static_cast<int>(place.top), place.width, place.height);
    return true;
}

void PaneZoomHooks::setScrollBars(const ScrollState& h, const ScrollState& v) {
    // The blockers keep both scroll bars from emitting while range, steps and value change, so the
    // zoom controller does not hear of a scroll it set itself; they unblock when the function
    // returns.
    QSignalBlocker bh(pane_.hScroll1), bv(pane_.vScroll1);
    pane_.hScroll1->setRange(0, h.maximum);
    pane_.hScroll1->setPageStep(h.largeChange);
    pane_.hScroll1->setSingleStep(h.smallChange);
    pane_.hScroll1->setValue(h.value);
    pane_.vScroll1->setRange(0, v.maximum);
    pane_.vScroll1->setPageStep(v.largeChange);
    pane_.vScroll1->setSingleStep(v.smallChange);
    pane_.vScroll1->setValue(v.value);
}

void PaneZoomHooks::showBand(const RubberBand& band) {
    for (int i = 0; i < 4; ++i) {
        const BandLine& l = band.lines[static_cast<std::size_t>(i)];
        pane_.picture2->setBandLine(i, l.x1, l.y1, l.x2, l.y2);
    }
    pane_.picture2->setBandVisible(band.visible);
}

// Without a status label nothing is cleared.
void PaneZoomHooks::clearStatus() {
    if (status_) status_->clear();
}

}  // namespace pendrake::ui
