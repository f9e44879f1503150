// View hooks without windows (the command line, orders): what the layout window would show is kept.
#pragma once

#include "view/layout_summary.h"
#include "view/view_hooks.h"

namespace pendrake {

// No surface and no picking: a drawing only counts the statistics.
class HeadlessHooks : public ViewHooks {
public:
    // The size and statistics last handed to the layout window, each as it would show them.
    LayoutSummary shown;

    void showWindow(ViewWindow) override {}
    void hideWindow(ViewWindow) override {}
    port::DrawingSurface* surfaceOf(int) override { return nullptr; }
    bool picksOnScreen() const override { return false; }
    void setLayoutSize(const LayoutSize& size) override { shown.size = size; }
    void setLayoutStats(const LayoutStats& stats) override { shown.stats = stats; }
    void showProgress(int, int) override {}
    void setProgress(int) override {}
    void hideProgress() override {}
};

}  // namespace pendrake
