// Fuzz target: a whole generation run from arbitrary template bytes and box texts, then its drawing loaded.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "model/drawing_store.h"
#include "pipeline/generation_run.h"
#include "pipeline/parameter_box.h"
#include "pipeline/run_observer.h"
#include "pipeline/template_file.h"
#include "view/load_slot.h"

namespace {

// Input: template bytes, then optionally this marker and the twenty box texts separated by
// line feeds. Without the marker the boxes hold the template's defaults, as the parameter
// window shows them.
constexpr std::string_view kBoxesMarker{"\0PDBOXES\0", 9};

constexpr std::uintmax_t kSecondRunBytes = 256 * 1024;

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pendrake;
    static const auto layPath = fuzz::scratchPath("run.lay");
    static const auto dxfPath = fuzz::scratchPath("default.dxf");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.rfind(kBoxesMarker);
    const std::string_view templateBytes = marker == std::string_view::npos ? input : input.substr(0, marker);
    if (!fuzz::writeWhole(layPath, reinterpret_cast<const std::uint8_t*>(templateBytes.data()), templateBytes.size()))
        return 0;

    TemplateTables tables = readTemplate(layPath);
    EnteredTexts boxes = defaultBoxTexts(tables);
    if (marker != std::string_view::npos) {
        std::string_view rest = input.substr(marker + kBoxesMarker.size());
        for (auto& box : boxes) {
            const std::size_t nl = rest.find('\n');
            box = std::string(rest.substr(0, nl));
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
    }

    RunObserver observer;
    GenerationRun run(tables, observer);
    std::filesystem::remove(dxfPath);
    RunResult result = run.run(boxes, layPath.string(), dxfPath);
    // A second run with the same boxes, as pressing the button again does: every run starts
    // from the tables as read, so it must write the same bytes. Skipped for large drawings,
    // which the instrumented build writes some thirty times slower.
    std::error_code ec;
    if (result.written() && std::filesystem::file_size(dxfPath, ec) < kSecondRunBytes) {
        const std::string first = readAll(dxfPath);
        result = run.run(boxes, layPath.string(), dxfPath);
        if (result.written() && readAll(dxfPath) != first) __builtin_trap();
    }
    if (!result.written()) {
        if (run.errFlag() != 1) __builtin_trap();
        return 0;
    }

    // Large drawings are loaded by the read_dxf and layout targets' own inputs; here they
    // would only slow the search down.
    if (std::filesystem::file_size(dxfPath, ec) >= kSecondRunBytes) return 0;

    static DrawingStore store;
    fuzz::NullHooks hooks;
    store.dxfPath = dxfPath.string();
    DxfReadOptions options;
    options.maxElements = 20001;
    const DxfReadResult read = loadSlot(store, kLayoutSlot, hooks, options);
    if (!read.foundEntities) __builtin_trap();
    return 0;
}
