// Loading, resizing, activating and closing the parameter and layout windows.
#include "ui/pane_window.h"

#include <QCloseEvent>
#include <QEvent>

namespace pendrake::ui {

namespace {
QWidget* g_lastActive = nullptr;
}

bool takeActivation(QWidget* window) {
    if (g_lastActive == window) return false;
    g_lastActive = window;
    return true;
}

PaneWindow::PaneWindow(ViewWindowHost& host, port::SettingsPort& settings, int slot, const WindowPlaceRules& rules,
                       QWidget* parent)
    : QWidget(parent), pane(this, host, slot), host_(host), settings_(settings), rules_(rules) {}

void PaneWindow::showWindow() {
    if (!loaded_) {
        load();
        return;
    }
    if (isVisible()) return;
    show();
    raise();
}

TwipsPlace PaneWindow::loadPlace() const {
    bool saved = hasSavedSize(settings_);
    TwipsPlace p = readWindowPlace(settings_, saved ? rules_.savedDefaults : rules_.firstStart);
    // A place that does not fit the screens counts as missing: the first-start place.
    if (!fitsTheScreens(p)) {
        saved = false;
        p = rules_.firstStart;
    }
    if (rules_.minWidth > 0 && p.width < rules_.minWidth) p.width = rules_.narrowWidth;
    if (rules_.minHeight > 0 && p.height < rules_.minHeight) p.height = rules_.lowHeight;
    // Saved or not, the window opens whole on its screen.
    return fitOnScreen(p);
}

void PaneWindow::load() {
    loading_ = true;
    const TwipsPlace p = loadPlace();
    placeWindow(*this, p);
    pane.hideBand();
    beforeFirstShow();
    show();
    placeWindow(*this, p);  // again: showing may have told the frame's size
    layoutWindow();
    pane.setScrollMaxima(0, 0);
    loaded_ = true;
    loading_ = false;
    host_.windowLoaded(pane.slot);
}

void PaneWindow::savePlace() { writeWindowPlace(settings_, place()); }

void PaneWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!loaded_ || loading_) return;
    layoutWindow();
    host_.paneResized(pane.slot);
}

void PaneWindow::closeEvent(QCloseEvent* event) {
    savePlace();
    event->accept();
    loaded_ = false;
    host_.closedByBox(pane.slot);
}

bool PaneWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && loaded_ && takeActivation(this)) host_.windowActivated(pane.slot);
    return QWidget::event(e);
}

}  // namespace pendrake::ui
