// The parameter and layout windows' events carried out by the session's zoom controllers and commands.
#include "ui/pane_events.h"

#include "ui/session.h"
#include "view/view_render.h"

namespace pendrake::ui {

namespace {

bool toMouseButton(Qt::MouseButton b, MouseButton& out) {
    switch (b) {
        case Qt::LeftButton: out = MouseButton::left; return true;
        case Qt::RightButton: out = MouseButton::right; return true;
        case Qt::MiddleButton: out = MouseButton::middle; return true;
        default: return false;
    }
}

}  // namespace

void PaneEvents::windowLoaded(int slot) {
    ViewPane& pane = s_.paneOf(slot);
    if (slot == kLayoutSlot) {
        s_.shared_.pickTolerance = 10;
        s_.view_->showButtons(s_.shared_.layoutStage);
    }
    s_.zoomOf(slot).setViewport(pane.picture1->width(), pane.picture1->height());
    s_.zoomOf(slot).restoreView();
}

void PaneEvents::windowActivated(int slot) {
    ViewPane& pane = s_.paneOf(slot);
    pane.hideBand();
    if (slot == kLayoutSlot) s_.view_->showButtons(s_.shared_.layoutStage);
    pane.picture2->clear();
    renderSlot(s_.store_, slot, s_.windowHooks_);
    if (slot == kParameterSlot) {
        showSlot(s_.store_, slot, s_.windowHooks_);
        s_.shared_.zoomMode = 0;
        pane.picture2->unsetCursor();
    }
}

void PaneEvents::paneResized(int slot) {
    ViewPane& pane = s_.paneOf(slot);
    s_.zoomOf(slot).viewportResized(pane.picture1->width(), pane.picture1->height());
}

void PaneEvents::closedByBox(int slot) {
    if (slot == kParameterPaneSlot) s_.saveTypedValues();
    s_.open_->show();
}

void PaneEvents::commandClicked(int slot, int index) {
    if (slot == kLayoutSlot) s_.layoutCommand(index);
    else s_.parameterCommand(index);
}

void PaneEvents::zoomClicked(int slot) { s_.zoomOf(slot).zoomButton(); }

void PaneEvents::helpClicked(QWidget* owner) { s_.openHelp(owner); }

// In the layout window a press or a release may remove groups: each that does is a step
// to undo. The layout is kept before the event only where it can remove something: a
// press that picks (first stage, no mode on), a release in zoom or trimming mode.
void PaneEvents::mousePressed(int slot, Qt::MouseButton button, QPointF pos) {
    MouseButton b;
    if (!toMouseButton(button, b)) return;
    const EditShared& shared = s_.shared_;
    const bool mayRemove = slot == kLayoutSlot && b == MouseButton::left && shared.layoutStage == 0 &&
                           shared.zoomMode == 0 && shared.trimMode == 0;
    if (mayRemove) s_.layoutOps_.beginStep();
    s_.zoomOf(slot).press(b, pos.x(), pos.y());
    if (mayRemove) s_.layoutStepDone();
}

void PaneEvents::mouseMoved(int slot, QPointF pos) { s_.zoomOf(slot).move(pos.x(), pos.y()); }

void PaneEvents::mouseReleased(int slot, Qt::MouseButton button, QPointF pos) {
    MouseButton b;
    if (!toMouseButton(button, b)) return;
    const bool mayRemove = slot == kLayoutSlot && (s_.shared_.zoomMode == 1 || s_.shared_.trimMode == 1);
    if (mayRemove) s_.layoutOps_.beginStep();
    s_.zoomOf(slot).release(pos.x(), pos.y());
    if (mayRemove) s_.layoutStepDone();
}

void PaneEvents::undoClicked(int slot, bool redo) {
    if (slot == kLayoutSlot) s_.layoutUndo(redo);
}

void PaneEvents::wheelTurned(int slot, QPointF pos, int notches) { s_.zoomOf(slot).wheel(pos.x(), pos.y(), notches); }

void PaneEvents::scrolled(int slot, Qt::Orientation orientation, int value) {
    if (orientation == Qt::Horizontal) s_.zoomOf(slot).hScrollChanged(value);
    else s_.zoomOf(slot).vScrollChanged(value);
}

}  // namespace pendrake::ui
