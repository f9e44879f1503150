// What the zoom controller of the parameter or layout window changes on that window.
#pragma once

// The core headers come before any Qt header: the store has a member named like a Qt keyword.
#include "edit/zoom_hooks.h"

#include <QLabel>
#include <QPushButton>
#include <string>

#include "ui/view_pane.h"

namespace pendrake::ui {

// The zoom button's caption, the pointer, the surface's place, the scroll bars, the band.
class PaneZoomHooks : public ZoomHooks {
public:
    PaneZoomHooks(ViewPane& pane, QPushButton& zoomButton, QLabel* status)
        : pane_(pane), button_(zoomButton), status_(status) {}
    void setZoomCaption(const std::string& caption) override;
    void setPointer(Pointer pointer) override;
    bool placeSurface(const SurfacePlace& place) override;
    void setScrollBars(const ScrollState& horizontal, const ScrollState& vertical) override;
    void showBand(const RubberBand& band) override;
    void clearStatus() override;

private:
    ViewPane& pane_;
    QPushButton& button_;
    QLabel* status_;
};

}  // namespace pendrake::ui
