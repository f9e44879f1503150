// The three windows as the drawing store and the renderers see them: showing, surfaces, labels, progress.
#pragma once

// The core headers come before any Qt header: the store has a member named like a Qt keyword.
#include "view/view_hooks.h"

#include "ui/frm_main.h"
#include "ui/frm_open.h"
#include "ui/frm_view.h"
#include "ui/screen_pacer.h"

namespace pendrake::ui {

// The view floor's hooks on the Qt windows; the progress bar is the catalogue's, which a
// load of a large drawing shows.
class WindowHooks : public ViewHooks {
public:
    WindowHooks(FrmOpen& open, FrmMain& main, FrmView& view, ScreenPacer& pacer)
        : open_(open), main_(main), view_(view), pacer_(pacer) {}
    void showWindow(ViewWindow window) override;
    void hideWindow(ViewWindow window) override;
    port::DrawingSurface* surfaceOf(int slot) override;
    void setLayoutSize(const LayoutSize& size) override;
    void setLayoutStats(const LayoutStats& stats) override;
    void showProgress(int minimum, int maximum) override;
    void setProgress(int value) override;
    void hideProgress() override;

private:
    FrmOpen& open_;
    FrmMain& main_;
    FrmView& view_;
    ScreenPacer& pacer_;
};

}  // namespace pendrake::ui
