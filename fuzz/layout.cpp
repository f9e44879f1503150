// Fuzz target: load an arbitrary drawing as the layout, remove, restore, turn, mirror, save, read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "dxf/dxf_reader.h"
#include "edit/edit_state.h"
#include "edit/elm_shift.h"
#include "edit/layout_export.h"
#include "edit/layout_trim.h"
#include "edit/store_slot_view.h"
#include "fuzz_support.h"
#include "model/drawing_store.h"
#include "view/load_slot.h"

namespace {

// An op byte picks its operation by byte % opCount, which never yields opCount itself; its case in
// the switch only joins restore so that every enumerator is handled.
enum Op : std::uint8_t { rotate, mirror, removeIndex, removeGroup, trimRect, pick, restore, opCount };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pendrake;
    static const auto inPath = fuzz::scratchPath("layout-in.dxf");
    static const auto outPath = fuzz::scratchPath("layout-out.dxf");
    FuzzedDataProvider in(data, size);
    // The operations come from the end of the input, so the drawing text keeps its place.
    std::string ops;
    // When the input runs out, FuzzedDataProvider returns zero for each further op byte, and zero
    // selects rotate with an angle of 0.
    const std::size_t opCountWanted = in.ConsumeIntegralInRange<std::size_t>(0, 12);
    for (std::size_t i = 0; i < opCountWanted; ++i) ops.push_back(static_cast<char>(in.ConsumeIntegral<std::uint8_t>()));
    const std::string text = in.ConsumeRemainingBytesAsString();
    if (!fuzz::writeWhole(inPath, reinterpret_cast<const std::uint8_t*>(text.data()), text.size())) return 0;

    static DrawingStore store;
    fuzz::NullHooks hooks;
    store.dxfPath = inPath.string();
    DxfReadOptions options;
    options.maxElements = 20001;
    // A refused rewrite means a file with bare line feeds is read from memory, and the input file
    // stays as written.
    options.rewrite = [](const std::string&, const std::string&) { return false; };
    const DxfReadResult read = loadSlot(store, kLayoutSlot, hooks, options);
    // An input that yields no entities ends here, since there is nothing to edit.
    if (!read.foundEntities) return 0;

    ViewSlot& layout = store.slot(kLayoutSlot);
    EditShared shared;
    StoreSlotView view(store, kLayoutSlot, hooks);
    layoutTrim trim(store, view, shared);
    for (std::size_t k = 0; k < ops.size(); ++k) {
        const auto byte = static_cast<std::uint8_t>(ops[k]);
        // The count is read again at each step, because removals and restores change it.
        const std::int32_t n = layout.elmCount();
        switch (static_cast<Op>(byte % opCount)) {
            case rotate: {
                elmShift shift(store, view);
                // Bit 7 set gives 90; otherwise bits 3 to 6 count steps of 45, e.g. byte 0x38 (56
                // % 7 = 0, rotate) gives 7 * 45 = 315.
                shift.roteAngle = static_cast<std::int16_t>((byte & 0x80) ? 90 : (byte >> 3) * 45);
                shift.roteElm();
                break;
            }
            case mirror: {
                elmShift shift(store, view);
                shift.turnElm();
                break;
            }
            case removeIndex:
                // The index falls in -1..n-1: with n = 5 and byte 16 (16 % 7 = 2), 16 % 6 - 1 = 3;
                // an empty layout always gets -1.
                trim.presLine(n > 0 ? static_cast<std::int32_t>(byte) % (n + 1) - 1 : -1);
                break;
            case removeGroup: {
                // Bits 3 to 7 pick group 1000, 1100 and so on; a negative result trims nothing,
                // but saiHyouji still runs.
                const std::int32_t i = trim.firstOfGroup(1000 + 100 * (byte >> 3));
                if (i >= 0) trim.trimLine(i);
                trim.saiHyouji();
                break;
            }
            case trimRect: {
                // byte >> 3 is 0 to 31, so a runs from 0 to 620 in steps of 20.
                const float a = static_cast<float>(byte >> 3) * 20.0f;
                trim.trimWindow(a, a + 200.0f, a * 0.5f, a * 0.5f + 150.0f);
                break;
            }
            case pick:
                trim.pickElement(static_cast<double>(byte >> 3) * 17.0, static_cast<double>(byte >> 3) * 11.0);
                break;
            case restore:
            case opCount:
                trim.redoTrim();
                break;
        }
    }

    if (exportLayout(layout, outPath.string()).result != ExportResult::written) return 0;
    // What was saved reads back as a drawing of the system's own form.
    store.dxfPath = outPath.string();
    // The same options apply on the read back: no rewrite, and at most 20001 elements.
    const DxfReadResult back = loadSlot(store, kLayoutSlot, hooks, options);
    if (!back.foundEntities) __builtin_trap();
    return 0;
}
