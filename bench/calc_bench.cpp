// Speed of the expression evaluator: a template-sized expression and a very long one.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/string_calc.h"

namespace {

void evaluate(benchmark::State& state, const std::string& expr) {
    pendrake::TemplateTables tables;
    for (auto _ : state) {
        pendrake::stringCalc calc(tables);
        benchmark::DoNotOptimize(calc.calcDealer(expr, 1, 0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * expr.size()));
}

// A distance as templates write it: placeholders already replaced, brackets, functions.
void BM_CalcDealerTypical(benchmark::State& state) {
    evaluate(state, "(1200-2*35.5)/2+sin30*100a-sqr(16)");
}
BENCHMARK(BM_CalcDealerTypical);

// About 10,000 characters: many operators at one level, calls with and without brackets.
void BM_CalcDealerLong(benchmark::State& state) {
    std::string expr = "1";
    for (int i = 0; i < 500; ++i) expr += "+2*3/4-sin(30)+cos45";
    evaluate(state, expr);
}
BENCHMARK(BM_CalcDealerLong);

}  // namespace
