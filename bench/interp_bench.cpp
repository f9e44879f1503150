// Interpreter speed: a full table with copies and arcs, and the most replaying allowed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "dxf/dxf_writer.h"
#include "interp/draw_table.h"
#include "interp/interp_context.h"

namespace {

using pendrake::TemplateTables;

void setRow(TemplateTables& t, int i, const std::vector<std::string>& cells) {
    auto& row = t.mainTable[static_cast<std::size_t>(i)];
    row.fill("0");
    for (std::size_t c = 0; c < cells.size(); ++c) row[c] = cells[c];
}

TemplateTables emptyTable() {
    TemplateTables t;
    for (auto& row : t.mainTable) row.fill("0");
    return t;
}

// 300 rows: a switched-off outline of lines and rounded corners, drawn by copy rows under
// all eight codes, some of them nested, between ordinary rows.
TemplateTables fullTable() {
    TemplateTables t = emptyTable();
    int i = 0;
    setRow(t, i++, {"l0", "0"});
    const char* runs[] = {"a6", "a8", "a4", "a2"};
    for (int k = 0; k < 40; ++k) {
        setRow(t, i++, {runs[k % 4], "2", "", "", std::to_string(20 + k), std::to_string(20 + k)});
    }
    setRow(t, i++, {"56", "3", "", "", "10", "0"});
    setRow(t, i++, {"c6", "1.5", "", "", "5", "0"});
    setRow(t, i++, {"l5", "0"});  // rows 2 to 43 form the outline
    while (i < 300) {
        const int code = 1 + i % 8;
        if (i % 5 == 0) {
            setRow(t, i++, {"06", "0", "", "", "100", "0"});
        } else if (i % 5 == 1) {
            setRow(t, i++, {"p" + std::to_string(code), "00", "2", "43"});
        } else if (i % 5 == 2) {
            // A copy of the copy row just before it: a nested replay under a joined code.
            setRow(t, i++, {"p" + std::to_string(code), "0", std::to_string(i - 1), std::to_string(i - 1)});
        } else if (i % 5 == 3) {
            setRow(t, i++, {"a9", "3", "", "", "15", "10"});
        } else {
            setRow(t, i++, {"53", "0", "", "", "15", "10"});
        }
    }
    return t;
}

// Copy rows that each replay all the rows above them down to an arc corner: the replayed
// rows double with every level. `levels` copy rows.
TemplateTables doublingArcs(int levels) {
    TemplateTables t = emptyTable();
    setRow(t, 0, {"l0", "0"});
    setRow(t, 1, {"a6", "1", "", "", "10", "0"});
    setRow(t, 2, {"58", "0", "", "", "0", "10"});
    for (int k = 3; k < 3 + levels; ++k) setRow(t, k, {"p" + std::to_string(1 + k % 8), "0", "2", std::to_string(k)});
    setRow(t, 3 + levels, {"l5", "0"});
    setRow(t, 4 + levels, {"p1", "0", "2", std::to_string(3 + levels)});
    return t;
}

bool draws(const TemplateTables& t) {
    std::string out;
    pendrake::GenerationEntityWriter w(out);
    return pendrake::drawTable(t, w).ok;
}

void run(benchmark::State& state, const TemplateTables& t, bool expectOk) {
    std::size_t bytes = 0, records = 0;
    for (auto _ : state) {
        std::string out;
        pendrake::GenerationEntityWriter w(out);
        const auto r = pendrake::drawTable(t, w);
        if (r.ok != expectOk) state.SkipWithError("unexpected result");
        bytes = out.size();
        records = w.recordCount();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["records"] = double(records);
    state.counters["bytes"] = double(bytes);
}

void BM_DrawFullTable(benchmark::State& state) { run(state, fullTable(), true); }
BENCHMARK(BM_DrawFullTable)->Unit(benchmark::kMillisecond);

// The largest doubling of arc corners that the replay budget still draws.
void BM_DrawLargestAllowedReplay(benchmark::State& state) {
    int levels = 1;
    while (draws(doublingArcs(levels + 1))) ++levels;
    state.counters["levels"] = levels;
    run(state, doublingArcs(levels), true);
}
BENCHMARK(BM_DrawLargestAllowedReplay)->Unit(benchmark::kMillisecond);

// A runaway nesting: the budget is spent in full, then the drawing is refused.
void BM_RefuseRunawayReplay(benchmark::State& state) { run(state, doublingArcs(60), false); }
BENCHMARK(BM_RefuseRunawayReplay)->Unit(benchmark::kMillisecond);

}  // namespace
