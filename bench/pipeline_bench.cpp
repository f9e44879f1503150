// Whole generation runs in memory: the bundled plate, a full 300-row table and the longest expressions a run accepts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_tables.h"
#include "pipeline/generation_run.h"
#include "pipeline/template_file.h"
#include "pipeline/template_preparation.h"

namespace {

using namespace pendrake;

// Prepare and draw from a fresh copy of the tables, as a parameter window does per click.
void runOnce(benchmark::State& state, const TemplateTables& source, const EnteredTexts& boxes) {
    RunObserver quiet;
    std::size_t bytes = 0;
    for (auto _ : state) {
        TemplateTables tables = source;
        GenerationRun run(tables, quiet);
        run.enterValues(boxes);
        run.prepareTemplate();
        if (run.errFlag() != 0) {
            state.SkipWithError("the run stopped");
            return;
        }
        const auto dxf = run.drawDocument();
        if (!dxf) {
            state.SkipWithError("the table was refused");
            return;
        }
        bytes = dxf->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["dxf_bytes"] = static_cast<double>(bytes);
}

void BM_PlateRun(benchmark::State& state) {
    const auto tables = readTemplate(std::filesystem::path(PENDRAKE_SOURCE_DIR) / "examples" / "plate.lay");
    runOnce(state, tables, {"300", "150", "15", "25"});
}
BENCHMARK(BM_PlateRun)->Unit(benchmark::kMicrosecond);

// 299 line rows and 50 replacement rows, every expression a full 40-byte field of
// placeholders, functions and references.
void BM_FullTable300(benchmark::State& state) {
    TemplateTables t = bench::zeroTables();
    for (int i = 0; i < 20; ++i) t.varTable[static_cast<std::size_t>(i)] = {std::to_string(101 + i), "P"};
    for (int i = 0; i < 50; ++i) t.tikanTable[static_cast<std::size_t>(i)] = {"(101+102)*sqr(103)/104-x1+sin(105)", "1"};
    const char* codes[] = {"56", "58", "54", "52", "59", "53", "57", "51"};
    for (int i = 0; i < 299; ++i) {
        auto& r = t.mainTable[static_cast<std::size_t>(i)];
        r[rowCode] = codes[i % 8];
        const bool horizontal = r[rowCode] == "56" || r[rowCode] == "54";
        const bool vertical = r[rowCode] == "58" || r[rowCode] == "52";
        r[exprX] = vertical ? "0" : "(106+107)/2-cos(108)*x2+sqr(109*110)";
        r[exprY] = horizontal ? "0" : "(111+112)/3-sin(113)*x3+log(114*115)";
    }
    EnteredTexts boxes;
    for (int i = 0; i < 20; ++i) boxes[static_cast<std::size_t>(i)] = std::to_string(11 + i) + ".5";
    runOnce(state, t, boxes);
}
BENCHMARK(BM_FullTable300)->Unit(benchmark::kMillisecond);

// Every expression substituted to nearly the longest text a run accepts: entered values
// that are themselves long expressions with functions and brackets.
void BM_LongestExpressions(benchmark::State& state) {
    TemplateTables t = bench::zeroTables();
    t.varTable[0] = {"11", "P"};
    std::string value = "(sqr(sin(30)*cos(45)+log(100))+1)";
    while (13 * (value.size() + 7) + 12 <= kMaxExpressionLength) value += "+sin(1)";
    const std::string expr = "11+11+11+11+11+11+11+11+11+11+11+11+11";  // 13 placeholders, 38 bytes
    for (int i = 0; i < 50; ++i) t.tikanTable[static_cast<std::size_t>(i)] = {expr, "1"};
    for (int i = 0; i < 299; ++i) t.mainTable[static_cast<std::size_t>(i)] = {"59", "0", expr, expr, "0", "0", "0", "0"};
    EnteredTexts boxes;
    boxes[0] = value;
    state.counters["expr_len"] = static_cast<double>(13 * value.size() + 12);
    runOnce(state, t, boxes);
}
BENCHMARK(BM_LongestExpressions)->Unit(benchmark::kMillisecond);

}  // namespace

// A 300-row template whose copy rows draw about 20,000 entities: ten lines in a block,
// seven copies of the block, and 281 copy rows each replaying those seven under the
// eight codes in turn. The whole run, file written in place.
void BM_Run20kEntitiesToFile(benchmark::State& state) {
    const TemplateTables t = bench::twentyThousandTables();
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "pendrake-bench-run20k.dxf";
    RunObserver quiet;
    EnteredTexts boxes;
    boxes[0] = "12";
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        TemplateTables tables = t;
        GenerationRun run(tables, quiet);
        if (!run.run(boxes, "bench.lay", out).written()) {
            state.SkipWithError("the run stopped");
            return;
        }
        bytes = std::filesystem::file_size(out);
    }
    state.counters["dxf_bytes"] = static_cast<double>(bytes);
    std::filesystem::remove(out);
}
BENCHMARK(BM_Run20kEntitiesToFile)->Unit(benchmark::kMillisecond);
