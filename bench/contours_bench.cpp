// A drawing of cut parts: its cut figures and contours (joined), and its text in the system's form (saved).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "edit/contours.h"
#include "edit/layout_export.h"
#include "model/constants.h"
#include "model/drawing_store.h"
#include "model/elm_record.h"
#include "model/geometry.h"

namespace {

using namespace pendrake;

// Six decimals, as the system's DXF form writes every value.
double written(double v) { return std::round(v * 1e6) / 1e6; }

elmRecord record(ElmKind kind) {
    elmRecord e;
    e.elmKind = kind;
    e.colorNo = 1;
    e.layerNo = 1;
    e.grpNo = 1000;
    e.lineType = "CONTINUOUS";
    return e;
}

void addLine(std::vector<elmRecord>& v, double x1, double y1, double x2, double y2) {
    elmRecord e = record(elmLine);
    e.startX = written(x1), e.startY = written(y1), e.endX = written(x2), e.endY = written(y2);
    completeElement(e);
    v.push_back(e);
}

void addArc(std::vector<elmRecord>& v, double cx, double cy, double r, double fromDeg, double toDeg) {
    elmRecord e = record(elmArc);
    e.centerX = written(cx), e.centerY = written(cy), e.radius = written(r);
    e.startAng = written(fromDeg) * kPi / 180, e.endAng = written(toDeg) * kPi / 180;
    completeElement(e);
    v.push_back(e);
}

void addCircle(std::vector<elmRecord>& v, double cx, double cy, double r) {
    elmRecord e = record(elmCircle);
    e.centerX = written(cx), e.centerY = written(cy), e.radius = written(r);
    completeElement(e);
    v.push_back(e);
}

// Plates of 20 entities each (10 lines, 6 arcs, 4 circles, every contour closed): rounded
// corners, a notch in the bottom edge, a slot across the middle and four holes, as the
// whole-process benchmark's drawing (bench/mixed_drawing.py) draws them.
std::vector<elmRecord> partsDrawing(int parts) {
    std::mt19937 rng(20261213);
    const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(rng()) / 4294967296.0); };
    std::vector<elmRecord> v;
    v.reserve(static_cast<std::size_t>(parts) * 20 + 1);
    elmRecord reference;
    reference.lineType = "1";
    reference.colorNo = 1;
    v.push_back(reference);
    const int columns = static_cast<int>(std::ceil(std::sqrt(parts)));
    for (int p = 0; p < parts; ++p) {
        const double ox = (p % columns) * 160.0, oy = (p / columns) * 110.0;
        const double w = uniform(80, 140), h = uniform(50, 90), rc = uniform(3, 8);
        const double nw = uniform(12, 24), nd = uniform(5, 12), nx = ox + w / 2 - nw / 2;
        addLine(v, ox + rc, oy, nx, oy);
        addLine(v, nx, oy, nx, oy + nd);
        addLine(v, nx, oy + nd, nx + nw, oy + nd);
        addLine(v, nx + nw, oy + nd, nx + nw, oy);
        addLine(v, nx + nw, oy, ox + w - rc, oy);
        addArc(v, ox + w - rc, oy + rc, rc, -90, 0);
        addLine(v, ox + w, oy + rc, ox + w, oy + h - rc);
        addArc(v, ox + w - rc, oy + h - rc, rc, 0, 90);
        addLine(v, ox + w - rc, oy + h, ox + rc, oy + h);
        addArc(v, ox + rc, oy + h - rc, rc, 90, 180);
        addLine(v, ox, oy + h - rc, ox, oy + rc);
        addArc(v, ox + rc, oy + rc, rc, 180, 270);
        const double sr = uniform(3, 6), sx1 = ox + w * 0.3, sx2 = ox + w * 0.7, sy = oy + h * 0.55;
        addLine(v, sx1, sy - sr, sx2, sy - sr);
        addArc(v, sx2, sy, sr, -90, 90);
        addLine(v, sx2, sy + sr, sx1, sy + sr);
        addArc(v, sx1, sy, sr, 90, 270);
        const double hr = uniform(2, 4);
        for (const auto& [fx, fy] : {std::pair{0.12, 0.2}, {0.88, 0.2}, {0.12, 0.8}, {0.88, 0.8}})
            addCircle(v, ox + w * fx + (fx < 0.5 ? rc : -rc) * 0.3, oy + h * fy, hr);
    }
    return v;
}

const std::vector<elmRecord>& parts20k() {
    static const std::vector<elmRecord> drawing = partsDrawing(1000);
    return drawing;
}

// The cut figures `layout` prints: 20,000 entities, 6,000 closed contours.
void BM_TallyPartsDrawing(benchmark::State& state) {
    const auto& drawing = parts20k();
    std::size_t contours = 0;
    for (auto _ : state) {
        const auto tallies = tallyContours(drawing);
        contours = tallies.size();
        benchmark::DoNotOptimize(contours);
    }
    state.counters["contours"] = static_cast<double>(contours);
}
BENCHMARK(BM_TallyPartsDrawing)->Unit(benchmark::kMicrosecond);

// The records of the same drawing as `layout` saves them in the system's form: the text
// alone, into room made once (the save writes it in pieces of a buffer it reuses).
void BM_LayoutTextPartsDrawing(benchmark::State& state) {
    ViewSlot slot;
    slot.elms = parts20k();
    std::string text;
    Kakidasi(slot, text);
    const std::size_t bytes = text.size();
    for (auto _ : state) {
        text.clear();
        Kakidasi(slot, text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_LayoutTextPartsDrawing)->Unit(benchmark::kMicrosecond);

// The same drawing joined with its segments, as the cutting forms need it.
void BM_JoinPartsDrawing(benchmark::State& state) {
    const auto& drawing = parts20k();
    std::size_t contours = 0;
    for (auto _ : state) {
        const ContourSet set = joinContours(drawing);
        contours = set.contours.size();
        benchmark::DoNotOptimize(contours);
    }
    state.counters["contours"] = static_cast<double>(contours);
}
BENCHMARK(BM_JoinPartsDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
