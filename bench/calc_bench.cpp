// Speed of the expression evaluator: a template-sized expression and a very long one.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/string_calc.h"
#include "port/message_port.h"

namespace {

class SilentMessages : public pendrake::port::MessagePort {
public:
    pendrake::port::Answer show(const std::string&, const std::string&, pendrake::port::Buttons) override {
        return pendrake::port::Answer::Ok;
    }
};

void evaluate(benchmark::State& state, const std::string& expr) {
    pendrake::TemplateTables tables;
    SilentMessages messages;
    for (auto _ : state) {
        pendrake::stringCalc calc(tables, messages);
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
