// A recording fake of the windows' view hooks, with one recording surface per window.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/drawing_store.h"
#include "support/fake_ports.h"
#include "view/layout_label_names.h"
#include "view/view_hooks.h"

namespace pendrake::testing {

// Each hook call becomes one text event in call order; labels keep the latest text per label and
// shown keeps the values last given, so tests can check order, final texts and numbers separately.
class RecordingHooks : public ViewHooks {
public:
    RecordingSurface catalogue{440, 440};
    RecordingSurface parameter{440, 440};
    RecordingSurface layout{440, 440};
    // When false, surfaceOf hands out no surface at all.
    bool withSurfaces = true;
    bool picks = true;  // what picksOnScreen answers
    // Every call in order, e.g. "show layout", "label Label10=25 ミリ", "progress 3".
    std::vector<std::string> events;
    std::map<std::string, std::string> labels;
    LayoutSummary shown;  // the values behind the labels

    void showWindow(ViewWindow w) override { events.push_back("show " + name(w)); }
    void hideWindow(ViewWindow w) override { events.push_back("hide " + name(w)); }
    // Any slot other than layout and parameter, the catalogue slot included, gets the catalogue
    // surface.
    port::DrawingSurface* surfaceOf(int slot) override {
        if (!withSurfaces) return nullptr;
        if (slot == kLayoutSlot) return &layout;
        if (slot == kParameterSlot) return &parameter;
        return &catalogue;
    }
    bool picksOnScreen() const override { return picks; }
    // The label names and texts come from sizeLabels and statsLabels, in the order the window sets
    // them.
    void setLayoutSize(const LayoutSize& size) override {
        shown.size = size;
        record(sizeLabels(size));
    }
    void setLayoutStats(const LayoutStats& stats) override {
        shown.stats = stats;
        record(statsLabels(stats));
    }
    void showProgress(int minimum, int maximum) override {
        events.push_back("progress show " + std::to_string(minimum) + ".." + std::to_string(maximum));
    }
    void setProgress(int value) override { events.push_back("progress " + std::to_string(value)); }
    void hideProgress() override { events.push_back("progress hide"); }

    std::vector<std::string> eventsStartingWith(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            // rfind from position 0 can only match at the start, so this is a prefix test.
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        }
        return out;
    }

private:
    // As the layout window's labels, one event per label.
    void record(const NamedLabels& named) {
        for (const auto& [label, text] : named) {
            // A label set twice keeps one entry here but leaves two events, which is why a layout
            // load has ten labels and eighteen label events.
            labels[label] = text;
            events.push_back("label " + label + "=" + text);
        }
    }
    static std::string name(ViewWindow w) {
        switch (w) {
            case ViewWindow::catalogue: return "catalogue";
            case ViewWindow::parameter: return "parameter";
            case ViewWindow::layout: return "layout";
        }
        // Reached only for a value outside the three named windows.
        return "?";
    }
};

}  // namespace pendrake::testing
