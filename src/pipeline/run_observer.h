// What a generation run shows while it works: the window caption and the progress bar.
#pragma once

#include <string>

namespace pendrake {

// The parameter window implements this; the defaults ignore everything, so a caller that
// shows nothing can pass the base class itself.
class RunObserver {
public:
    virtual ~RunObserver() = default;
    // The window caption, in the order the run sets it (some are replaced at once).
    virtual void captionChanged(const std::string&) {}
    // The bar is placed in the middle of the preview surface and made visible, with this
    // minimum and maximum.
    virtual void progressShown(int /*minimum*/, int /*maximum*/) {}
    // Every raise of the bar, also one that the maximum stops.
    virtual void progressValue(int) {}
    virtual void progressHidden() {}
};

}  // namespace pendrake
