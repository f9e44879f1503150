// What the drawing store and the renderers need from the three windows, without any toolkit.
#pragma once

#include "model/drawing_store.h"
#include "port/surface_port.h"
#include "view/layout_summary.h"

namespace pendrake {

enum class ViewWindow { catalogue, parameter, layout };

// Implemented by the user interface (and by recording fakes in the tests).
class ViewHooks {
public:
    virtual ~ViewHooks() = default;
    virtual void showWindow(ViewWindow window) = 0;
    virtual void hideWindow(ViewWindow window) = 0;
    // The drawing surface of a slot's window: the catalogue picture for slot 0 (and any
    // slot other than 49 and 50), Picture2 of the parameter or layout window for 49 or 50.
    // Null when the window has no surface yet; the drawing then only records geometry.
    virtual port::DrawingSurface* surfaceOf(int slot) = 0;
    // False where nothing will ever pick on a screen (the command line): a drawing without
    // a surface then only counts the statistics and records no screen geometry.
    virtual bool picksOnScreen() const { return true; }
    // The layout window's information frames, as values: the size after a load, a trim or
    // a turn; the statistics after each drawing of the layout (totals already rounded).
    virtual void setLayoutSize(const LayoutSize& size) = 0;
    virtual void setLayoutStats(const LayoutStats& stats) = 0;
    // The catalogue's progress bar: placed in the middle of the picture and made visible
    // with its range; then its value; finally hidden with its value back at 0.
    virtual void showProgress(int minimum, int maximum) = 0;
    virtual void setProgress(int value) = 0;
    virtual void hideProgress() = 0;
};

}  // namespace pendrake
