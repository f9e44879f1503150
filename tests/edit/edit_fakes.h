// The pen of the layout editing tests' records, and their recording fakes.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "dxf/dxf_reader.h"
#include "edit/slot_view.h"
#include "edit/zoom_hooks.h"
#include "model/drawing_store.h"
#include "support/elements.h"
#include "support/fake_ports.h"
#include "view/layout_label_names.h"
#include "view/store_measure.h"
#include "view/view_hooks.h"

namespace pendrake::testing {

// Test cases are written in degrees and converted here, so deg(90) is kPi/2 and toDeg(kPi/2) is
// 90.
inline double deg(double d) { return d * kPi / 180; }
inline double toDeg(double r) { return r * 180 / kPi; }

// The layout records of these tests: group 1000 unless given, colour 3.
inline ElmPen editPen(std::int32_t grp = 1000, int colour = 3) { return layoutPen(colour, grp); }

// Slot 50 with the reference point and the given elements, measured and at the origin.
inline void loadLayout(DrawingStore& store, std::vector<elmRecord> elms) {
    // Whatever the slot held is replaced. The reference point always goes in first, so it sits at
    // index 0 and the given elements start at index 1. Tests rely on this: elms[1] is the first
    // rectangle side and elms[0] is the reference point.
    ViewSlot& s = store.slot(kLayoutSlot);
    s.elms.clear();
    s.elms.push_back(referencePoint());
    // The vector is taken by value, so moving its records out leaves the caller's copy alone.
    for (auto& e : elms) s.elms.push_back(std::move(e));
    measureExtents(s);
    keepOffset(s);
    shiftToOrigin(s);
}

// Stores the name of each SlotView call in order, so a test can compare the whole sequence, for
// example {"clear", "show"} after a turn. showSize also keeps the two label texts it would show.
class RecordingSlotView : public SlotView {
public:
    std::vector<std::string> calls;
    std::string sizeX, sizeY;
    void clearSurface() override { calls.push_back("clear"); }
    void showSlot() override { calls.push_back("show"); }
    void renderSlot() override { calls.push_back("render"); }
    void showSize(const LayoutSize& size) override {
        calls.push_back("size");
        sizeX = sizeLabelText(size.x);
        sizeY = sizeLabelText(size.y);
    }
};

// Keeps the last value passed to each setter and counts the band and status-clear calls. With
// refuseSurface set, placeSurface returns false and records nothing, which lets a test take the
// path where placing is refused.
class RecordingZoomHooks : public ZoomHooks {
public:
    // The starting values are what a test sees when no setter has been called.
    std::string caption = "拡大";
    Pointer pointer = Pointer::arrow;
    std::vector<SurfacePlace> places;
    ScrollState h, v;
    RubberBand band;
    int bandCalls = 0;
    int statusClears = 0;
    bool refuseSurface = false;
    void setZoomCaption(const std::string& c) override { caption = c; }
    void setPointer(Pointer p) override { pointer = p; }
    bool placeSurface(const SurfacePlace& p) override {
        if (refuseSurface) return false;
        places.push_back(p);
        return true;
    }
    void setScrollBars(const ScrollState& hs, const ScrollState& vs) override { h = hs, v = vs; }
    void showBand(const RubberBand& b) override { band = b, ++bandCalls; }
    void clearStatus() override { ++statusClears; }
};

// The windows of the view code, with one recording surface for slot 50.
class FakeViewHooks : public ViewHooks {
public:
    // With no arguments the surface is 400 by 300.
    explicit FakeViewHooks(int w = 400, int h = 300) : surface(w, h) {}
    RecordingSurface surface;
    std::map<std::string, std::string, std::less<>> labels;
    void showWindow(ViewWindow) override {}
    void hideWindow(ViewWindow) override {}
    // Every window number gets the same surface, so draws from any slot land in one recording.
    port::DrawingSurface* surfaceOf(int) override { return &surface; }
    // The size and stats labels are merged into one map, so a test can look any of them up by
    // name.
    void setLayoutSize(const LayoutSize& size) override { keep(sizeLabels(size)); }
    void setLayoutStats(const LayoutStats& stats) override { keep(statsLabels(stats)); }
    void showProgress(int, int) override {}
    void setProgress(int) override {}
    void hideProgress() override {}

private:
    // A later label with the same name overwrites the earlier one, and labels not named again
    // stay. The std::less<> comparator allows lookups by string_view without building a string.
    void keep(const NamedLabels& named) {
        for (const auto& [name, text] : named) labels[name] = text;
    }
};

}  // namespace pendrake::testing
