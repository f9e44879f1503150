// Fuzz target: loading arbitrary text as a DXF drawing into a view slot, measured and drawn.
#include <cstddef>
#include <cstdint>

#include "dxf/dxf_reader.h"
#include "fuzz_support.h"
#include "model/drawing_store.h"
#include "view/load_slot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto path = pendrake::fuzz::scratchPath("drawing.dxf");
    if (!pendrake::fuzz::writeWhole(path, data, size)) return 0;
    // The slot decides the group numbering; the input's length picks one of the three.
    static constexpr int kSlots[] = {pendrake::kCatalogueSlot, pendrake::kParameterSlot, pendrake::kLayoutSlot};
    const int slot = kSlots[size % 3];

    static pendrake::DrawingStore store;  // large; kept between runs, emptied by every load
    pendrake::fuzz::QuietMessages messages;
    pendrake::fuzz::NullHooks hooks;
    store.dxfPath = path.string();
    pendrake::DxfReadOptions options;
    options.maxElements = 20001;
    // A bare-LF file is repaired in place now and then, read from memory otherwise.
    options.rewrite = [size](const std::string& p, const std::string& content) {
        return size % 2 == 0 && pendrake::rewriteFileAtomically(p, content);
    };
    pendrake::loadSlot(store, slot, hooks, messages, options);
    return 0;
}
