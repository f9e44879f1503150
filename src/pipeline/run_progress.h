// The progress bar of a generation run: 0 to 599, raised once per table row visited.
#pragma once

#include "pipeline/run_observer.h"

namespace pendrake {

class RunProgress {
public:
    static constexpr int kMinimum = 0;
    static constexpr int kMaximum = 599;

    explicit RunProgress(RunObserver& observer) : observer_(observer) {}

    void show() { observer_.progressShown(kMinimum, kMaximum); }
    // One step; the value never passes the maximum (301 + 299 steps would).
    void raise() {
        if (value_ < kMaximum) ++value_;
        observer_.progressValue(value_);
    }
    void toMaximum() {
        value_ = kMaximum;
        observer_.progressValue(value_);
    }
    // Hidden and back to 0 for the next run.
    void hide() {
        observer_.progressHidden();
        value_ = kMinimum;
        observer_.progressValue(value_);
    }
    int value() const { return value_; }

private:
    RunObserver& observer_;
    int value_ = kMinimum;
};

}  // namespace pendrake
