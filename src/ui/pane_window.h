// The parameter and layout windows' shared frame: load, resize, activation and close box, written once.
#pragma once

#include <QWidget>

#include "port/settings_port.h"
#include "ui/view_pane.h"
#include "ui/window_place.h"

namespace pendrake::ui {

// Where a window opens when it is loaded, in twips. Both windows read the same four keys.
struct WindowPlaceRules {
    TwipsPlace savedDefaults;  // the defaults of the keys when a size was saved before
    TwipsPlace firstStart;     // the place without a saved size, moved onto the screen
    // A width or height below its minimum is replaced by the given value; 0: no minimum.
    double minWidth = 0, narrowWidth = 0;
    double minHeight = 0, lowHeight = 0;
};

// A window with a view pane for one slot (49 or 50). It is loaded at its first showing and
// again after a close by the close box, which saves its place and tells the host.
class PaneWindow : public QWidget {
    Q_OBJECT
public:
    // Shows the window; the first showing and the first after a close by the close box
    // load it: place from the settings, layout, and the host's load steps.
    virtual void showWindow();
    bool loaded() const { return loaded_; }

    // The resize steps (also run by the load).
    virtual void layoutWindow() = 0;
    TwipsPlace place() const { return windowPlace(*this); }
    void savePlace();

    ViewPane pane;

protected:
    PaneWindow(ViewWindowHost& host, port::SettingsPort& settings, int slot, const WindowPlaceRules& rules,
               QWidget* parent);

    // The window's own controls as the load sets them, before the window is first shown.
    virtual void beforeFirstShow() {}

    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

    ViewWindowHost& host_;
    port::SettingsPort& settings_;
    bool loaded_ = false;

private:
    void load();
    TwipsPlace loadPlace() const;

    WindowPlaceRules rules_;
    bool loading_ = false;
};

// The three windows note which of them was active last, so that a message box or another
// program coming and going does not count as activating a window again.
bool takeActivation(QWidget* window);

}  // namespace pendrake::ui
