// What a generation run shows on the parameter window: its caption and its progress bar.
#pragma once

#include "pipeline/run_observer.h"

#include "ui/frm_main.h"
#include "ui/screen_pacer.h"

namespace pendrake::ui {

// A generation run's observer on the parameter window; the bar sits in the middle of the
// preview surface while the run draws.
class RunCaption : public RunObserver {
public:
    RunCaption(FrmMain& main, ScreenPacer& pacer) : main_(main), pacer_(pacer) {}
    void captionChanged(const std::string& text) override;
    void progressShown(int minimum, int maximum) override;
    void progressValue(int value) override;
    void progressHidden() override;

private:
    FrmMain& main_;
    ScreenPacer& pacer_;
};

}  // namespace pendrake::ui
