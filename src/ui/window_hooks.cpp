// Showing and hiding the windows, choosing a slot's surface, filling the layout labels, the load's progress.
#include "ui/window_hooks.h"

#include <algorithm>

namespace pendrake::ui {

void WindowHooks::showWindow(ViewWindow window) {
    switch (window) {
        // The catalogue is shown plainly; the other two windows go through their own showWindow.
        case ViewWindow::catalogue: open_.show(); break;
        case ViewWindow::parameter: main_.showWindow(); break;
        case ViewWindow::layout: view_.showWindow(); break;
    }
}

void WindowHooks::hideWindow(ViewWindow window) {
    switch (window) {
        case ViewWindow::catalogue: open_.hide(); break;
        case ViewWindow::parameter: main_.hide(); break;
        case ViewWindow::layout: view_.hide(); break;
    }
}

// Any slot other than the two pane slots draws on the catalogue's Picture1.
port::DrawingSurface* WindowHooks::surfaceOf(int slot) {
    if (slot == kParameterSlot) return main_.pane.picture2;
    if (slot == kLayoutSlot) return view_.pane.picture2;
    return open_.picture1;
}

void WindowHooks::setLayoutSize(const LayoutSize& size) { view_.showSize(size); }

void WindowHooks::setLayoutStats(const LayoutStats& stats) { view_.showStats(stats); }

void WindowHooks::showProgress(int minimum, int maximum) {
    QProgressBar* bar = open_.progressBar1;
    const QWidget* picture = open_.picture1;
    // The bar is centred by Picture1's size: a picture of 400 by 300 and a bar of 200 by 20 give
    // (100, 140).
    bar->move((picture->width() - bar->width()) / 2, (picture->height() - bar->height()) / 2);
    // A maximum below the minimum is raised to it, so the range is never inverted.
    bar->setRange(minimum, std::max(minimum, maximum));
    bar->setValue(minimum);
    bar->show();
    // The pacer is restarted at each showing and told keepAlive at each setProgress step.
    pacer_.restart();
}

void WindowHooks::setProgress(int value) {
    open_.progressBar1->setValue(value);
    pacer_.keepAlive();
}

void WindowHooks::hideProgress() {
    open_.progressBar1->hide();
    open_.progressBar1->setValue(0);
}

}  // namespace pendrake::ui
