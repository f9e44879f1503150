// Letting the screen catch up during long work, at most every few hundredths of a second.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace pendrake::ui {

// Shared by everything that shows progress, so that their repaints are paced together.
class ScreenPacer {
public:
    ScreenPacer() { sinceRepaint_.start(); }
    // A progress bar was just shown: it paints with the next events anyway.
    void restart() { sinceRepaint_.restart(); }
    // Paints what is pending when the last repaint is 40 ms or more ago; user input waits.
    void keepAlive() {
        if (sinceRepaint_.elapsed() < 40) return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceRepaint_.restart();
    }

private:
    QElapsedTimer sinceRepaint_;
};

}  // namespace pendrake::ui
