// The parameter and layout windows' events handed to the program: loading, resizing, buttons, mouse, scroll bars.
#pragma once

#include "ui/view_pane.h"

namespace pendrake::ui {

class Session;

// The parameter and layout windows' host. Slot 49 is the parameter window, 50 the layout
// window; each has its own zoom controller.
class PaneEvents : public ViewWindowHost {
public:
    explicit PaneEvents(Session& session) : s_(session) {}
    void windowLoaded(int slot) override;
    void windowActivated(int slot) override;
    void paneResized(int slot) override;
    void closedByBox(int slot) override;
    void commandClicked(int slot, int index) override;
    void zoomClicked(int slot) override;
    void helpClicked(QWidget* owner) override;
    void mousePressed(int slot, Qt::MouseButton button, QPointF pos) override;
    void mouseMoved(int slot, QPointF pos) override;
    void mouseReleased(int slot, Qt::MouseButton button, QPointF pos) override;
    void scrolled(int slot, Qt::Orientation orientation, int value) override;
    void wheelTurned(int slot, QPointF pos, int notches) override;
    void undoClicked(int slot, bool redo) override;

private:
    Session& s_;
};

}  // namespace pendrake::ui
