// Fuzz target: loading arbitrary text as a DXF drawing into a view slot, measured and drawn,
// and the same file read in small blocks against the whole text, as the system's form and
// with files of later versions read by strict pairs.
#include <cmath>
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
    // Every other input as the command line reads it: files of other programs by strict pairs,
    // which a file without a version before its entities sends to the whole text.
    small.readTaggedFiles = (size / 3) % 2 == 1;
    pendrake::ViewSlot streamed, whole;
    pendrake::VertexTrail streamedTrail, wholeTrail;
    const auto a = pendrake::readDxf(path.string(), pendrake::kLayoutSlot, streamed, streamedTrail, small);
    const auto b = pendrake::readDxfText(text, pendrake::kLayoutSlot, whole, wholeTrail, small);
    if (a.droppedElements != b.droppedElements || a.elementLimitHit != b.elementLimitHit ||
        a.vertexLimitHit != b.vertexLimitHit || a.repairedLineEnds != b.repairedLineEnds ||
        a.endedEarly != b.endedEarly || a.insUnits != b.insUnits || a.unitScale != b.unitScale ||
        a.skipped.size() != b.skipped.size() || streamed.elms.size() != whole.elms.size())
        __builtin_trap();
    for (std::size_t i = 0; i < a.skipped.size(); ++i)
        if (a.skipped[i].kind != b.skipped[i].kind || a.skipped[i].count != b.skipped[i].count) __builtin_trap();
    for (std::size_t i = 0; i < whole.elms.size(); ++i) {
        const pendrake::elmRecord &x = streamed.elms[i], &y = whole.elms[i];
        const bool same = x.grpNo == y.grpNo && x.elmKind == y.elmKind && x.layerNo == y.layerNo &&
                          x.colorNo == y.colorNo && x.lineType == y.lineType && x.startX == y.startX &&
                          x.startY == y.startY && x.endX == y.endX && x.endY == y.endY && x.centerX == y.centerX &&
                          x.centerY == y.centerY && x.startAng == y.startAng && x.endAng == y.endAng &&
                          x.radius == y.radius && x.elmLength == y.elmLength;
        if (!same) __builtin_trap();
        // No element of either reader has a value that is no drawing or more than one turn.
        if (!(std::isfinite(x.elmLength) && x.elmLength >= 0) ||
            (x.elmKind == pendrake::elmArc && x.endAng - x.startAng > pendrake::kTwoPi))
            __builtin_trap();
    }
    return 0;
}
