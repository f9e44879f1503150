// Fuzz target: loading arbitrary text as a DXF drawing into a view slot, measured and drawn,
// and the same file read in small blocks against the whole text.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "base/file_write.h"
#include "base/utf8_path.h"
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
    pendrake::fuzz::NullHooks hooks;
    store.dxfPath = path.string();
    pendrake::DxfReadOptions options;
    options.maxElements = 20001;
    // A bare-LF file is repaired in place now and then, read from memory otherwise.
    options.rewrite = [size](const std::string& p, const std::string& content) {
        return size % 2 == 0 && pendrake::writeFileWhole(pendrake::pathFromUtf8(p), content).ok;
    };
    pendrake::loadSlot(store, slot, hooks, options);

    // The file as it now is, read in blocks of a few bytes and read whole from memory, gives
    // the same records: the block ends fall everywhere in it.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pendrake::DxfReadOptions small = options;
    small.rewrite = [](const std::string&, const std::string&) { return false; };
    small.readBlockBytes = 1 + size % 61;
    pendrake::ViewSlot streamed, whole;
    pendrake::VertexTrail streamedTrail, wholeTrail;
    const auto a = pendrake::readDxf(path.string(), pendrake::kLayoutSlot, streamed, streamedTrail, small);
    const auto b = pendrake::readDxfText(text, pendrake::kLayoutSlot, whole, wholeTrail, small);
    if (a.droppedElements != b.droppedElements || a.elementLimitHit != b.elementLimitHit ||
        a.vertexLimitHit != b.vertexLimitHit || a.repairedLineEnds != b.repairedLineEnds ||
        streamed.elms.size() != whole.elms.size())
        __builtin_trap();
    for (std::size_t i = 0; i < whole.elms.size(); ++i) {
        const pendrake::elmRecord &x = streamed.elms[i], &y = whole.elms[i];
        const bool same = x.grpNo == y.grpNo && x.elmKind == y.elmKind && x.layerNo == y.layerNo &&
                          x.colorNo == y.colorNo && x.lineType == y.lineType && x.startX == y.startX &&
                          x.startY == y.startY && x.endX == y.endX && x.endY == y.endY && x.centerX == y.centerX &&
                          x.centerY == y.centerY && x.startAng == y.startAng && x.endAng == y.endAng &&
                          x.radius == y.radius && x.elmLength == y.elmLength;
        if (!same) __builtin_trap();
    }
    return 0;
}
