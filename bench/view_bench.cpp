// Loading and drawing a 20,000-element layout: the reader, the store steps and the renderers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dxf/dxf_reader.h"
#include "edit/elm_shift.h"
#include "edit/store_slot_view.h"
#include "view/load_slot.h"
#include "view/null_surface.h"
#include "view/view_hooks.h"
#include "view/view_render.h"

namespace {

using namespace pendrake;

// Windows whose surfaces draw nothing, so only the core's work is timed.
class NullHooks : public ViewHooks {
public:
    // The only surface: whatever window index is asked for, drawing lands here, at the 1200 by 800
    // each benchmark also gives the layout slot's canvas.
    NullSurface surface{1200, 800};
    void showWindow(ViewWindow) override {}
    void hideWindow(ViewWindow) override {}
    port::DrawingSurface* surfaceOf(int) override { return &surface; }
    void setLayoutSize(const LayoutSize&) override {}
    void setLayoutStats(const LayoutStats&) override {}
    // Progress calls do nothing, so a load's progress reporting costs only the calls themselves.
    void showProgress(int, int) override {}
    void setProgress(int) override {}
    void hideProgress() override {}
};

std::string num(double v) {
    char buf[32];
    // Fixed notation with six decimals; 32 bytes is ample, since every coordinate here stays under
    // 1000.
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

// 20,000 lines, arcs and circles in groups of 100, in the generation run's record form.
const std::string& layoutFile() {
    // Written once per process on first use; later calls return the same path without touching the
    // file.
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() / "pendrake-view-bench-20k.dxf";
        // The header ends with a group-code 0 line, and so does every record below, so the next
        // record and the closing ENDSEC follow directly.
        std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\n";
        // Each record opens with its type name, then layer 1, linetype CONTINUOUS and colour 3
        // under DXF group codes 8, 6 and 62.
        auto head = [](const char* name) { return std::string(name) + "\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     3\r\n"; };
        for (int i = 0; i < 20000; ++i) {
            // A grid 200 columns wide, 5 units apart: i = 201 sits at (5, 5), the last element at
            // (995, 495).
            const double x = (i % 200) * 5.0, y = (i / 200) * 5.0;
            // Before elements 0, 100, 200 and so on, a POINT at the same place: 200 extra records
            // the item counts below leave out.
            if (i % 100 == 0) text += head("POINT") + " 10\r\n" + num(x) + "\r\n 20\r\n" + num(y) + "\r\n  0\r\n";
            // Types cycle line, arc, circle: 6667 lines, 6667 arcs and 6666 circles.
            switch (i % 3) {
                case 0:
                    text += head("LINE") + " 10\r\n" + num(x) + "\r\n 20\r\n" + num(y) + "\r\n 11\r\n" + num(x + 4) +
                            "\r\n 21\r\n" + num(y + 3) + "\r\n  0\r\n";
                    break;
                case 1:
                    // Radius 2 from 350 to 80 degrees, a span that crosses the zero angle.
                    text += head("ARC") + " 10\r\n" + num(x) + "\r\n 20\r\n" + num(y) + "\r\n 40\r\n2.000000\r\n 50\r\n" +
                            "350.000000\r\n 51\r\n80.000000\r\n  0\r\n";
                    break;
                default:
                    text += head("CIRCLE") + " 10\r\n" + num(x) + "\r\n 20\r\n" + num(y) + "\r\n 40\r\n1.500000\r\n  0\r\n";
                    break;
            }
        }
        text += "ENDSEC\r\n  0\r\nEOF\r\n";
        // Binary mode keeps the CRLF line ends as written; the temporary stream closes before the
        // path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }();
    return path;
}

void BM_ReadDxf20k(benchmark::State& state) {
    VertexTrail trail;
    for (auto _ : state) {
        ViewSlot slot;
        readDxf(layoutFile(), kLayoutSlot, slot, trail);
        benchmark::DoNotOptimize(slot.elms.data());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_ReadDxf20k)->Unit(benchmark::kMillisecond);

void BM_LoadSlot20k(benchmark::State& state) {
    NullHooks hooks;
    DrawingStore store;
    store.slot(kLayoutSlot).canvasW = 1200;
    store.slot(kLayoutSlot).canvasH = 800;
    store.dxfPath = layoutFile();
    for (auto _ : state) {
        // Each pass loads the whole file again into the same store, with the null hooks as its
        // windows.
        loadSlot(store, kLayoutSlot, hooks);
        benchmark::DoNotOptimize(store.stats.lineTotal);
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_LoadSlot20k)->Unit(benchmark::kMillisecond);

// The largest drawing a load reads whole: 550946 short LINE records, 31 MB, just under the
// file size bound. docs/bad-input.md states the time this takes.
const std::string& largestFile() {
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() / "pendrake-view-bench-largest.dxf";
        // Unlike layoutFile, each record starts with its own group-code 0 line and carries only
        // its two end points, so ENDSEC needs its own.
        std::string text = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
        char buf[128];
        for (int i = 0; i < 550946; ++i) {
            // 1000 columns 1.1 apart, rows 1.7 apart: i = 1001 gives a line from (1.1, 1.7) to
            // (2.1, 2.7).
            const double x = (i % 1000) * 1.1, y = (i / 1000) * 1.7;
            std::snprintf(buf, sizeof buf, "  0\r\nLINE\r\n 10\r\n%.1f\r\n 20\r\n%.1f\r\n 11\r\n%.1f\r\n 21\r\n%.1f\r\n", x,
                          y, x + 1, y + 1);
            text += buf;
        }
        text += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }();
    return path;
}

void BM_LoadSlotLargest(benchmark::State& state) {
    NullHooks hooks;
    DrawingStore store;
    store.slot(kLayoutSlot).canvasW = 1200;
    store.slot(kLayoutSlot).canvasH = 800;
    store.dxfPath = largestFile();
    for (auto _ : state) {
        loadSlot(store, kLayoutSlot, hooks);
        benchmark::DoNotOptimize(store.stats.lineTotal);
    }
    state.SetItemsProcessed(state.iterations() * 550946);
}
// Three iterations only; each reads the whole 31 MB file.
BENCHMARK(BM_LoadSlotLargest)->Unit(benchmark::kMillisecond)->Iterations(3);

// Loaded once before the loop, so only the redraw of the same elements is timed.
void BM_ShowSlot20k(benchmark::State& state) {
    NullHooks hooks;
    DrawingStore store;
    store.slot(kLayoutSlot).canvasW = 1200;
    store.slot(kLayoutSlot).canvasH = 800;
    store.dxfPath = layoutFile();
    loadSlot(store, kLayoutSlot, hooks);
    for (auto _ : state) {
        showSlot(store, kLayoutSlot, hooks);
        benchmark::DoNotOptimize(store.scrGeom.data());
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_ShowSlot20k)->Unit(benchmark::kMicrosecond);

}  // namespace

// One "90度回転" of the 20,000-element layout: every element turned, the slot re-measured,
// moved to the origin and drawn again.
void BM_TurnLayout20k(benchmark::State& state) {
    NullHooks hooks;
    DrawingStore store;
    store.slot(kLayoutSlot).canvasW = 1200;
    store.slot(kLayoutSlot).canvasH = 800;
    store.dxfPath = layoutFile();
    loadSlot(store, kLayoutSlot, hooks);
    StoreSlotView view(store, kLayoutSlot, hooks);
    for (auto _ : state) {
        // A new elmShift each pass over the same store, so every pass turns the layout the
        // previous pass left.
        elmShift shift(store, view);
        shift.roteElm();
        benchmark::DoNotOptimize(store.slot(kLayoutSlot).sizeX);
    }
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(BM_TurnLayout20k)->Unit(benchmark::kMillisecond);
