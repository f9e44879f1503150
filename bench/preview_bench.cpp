// The live preview's cost per pause in typing: a run into memory and putting its drawing
// into the preview slot, on the largest bundled pattern and on a 20,000-element template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_tables.h"
#include "dxf/dxf_reader.h"
#include "model/drawing_store.h"
#include "model/message_catalogue.h"
#include "pipeline/parameter_box.h"
#include "pipeline/preview_drawing.h"
#include "pipeline/template_file.h"

namespace {

using namespace pendrake;

void previewOnce(benchmark::State& state, const TemplateTables& tables, const EnteredTexts& boxes) {
    DrawingStore store;
    std::size_t elements = 0;
    for (auto _ : state) {
        PreviewDrawing d = drawPreview(tables, ChecksFile{}, boxes);
        if (!d.ok) {
            state.SkipWithError(("the preview failed: " + (d.finding ? messageText(*d.finding) : std::string())).c_str());
            return;
        }
        ViewSlot& slot = store.slot(kParameterSlot);
        readDrawing(std::move(d.drawing), slot);
        elements = slot.elms.size();
    }
    state.counters["elements"] = static_cast<double>(elements);
}

void BM_LivePreview20kElements(benchmark::State& state) {
    EnteredTexts boxes;
    boxes[0] = "12";
    previewOnce(state, bench::twentyThousandTables(), boxes);
}
BENCHMARK(BM_LivePreview20kElements)->Unit(benchmark::kMillisecond);

// The bundled pattern with the largest drawing, read from the built catalogue.
void BM_LivePreviewLargestBundledPattern(benchmark::State& state) {
    const std::filesystem::path lay = std::filesystem::path(PENDRAKE_SOURCE_DIR) / "build/bin/temp" /
                                      "フランジ・リング" / "丸フランジ" / "dat_02.lay";
    if (!std::filesystem::exists(lay)) {
        state.SkipWithError("build the catalogue first (build/bin/temp)");
        return;
    }
    const TemplateTables tables = readTemplate(lay);
    previewOnce(state, tables, defaultBoxTexts(tables));
}
BENCHMARK(BM_LivePreviewLargestBundledPattern)->Unit(benchmark::kMillisecond);

}  // namespace
