// Emptying the store and the re-measuring steps of a slot: extents, offset, shift to the origin.
#include "view/store_measure.h"

namespace pendrake {

void emptyAllSlots(DrawingStore& store) {
    for (ViewSlot& s : store.slots) std::vector<elmRecord>().swap(s.elms);
    std::vector<ScrGeomRow>().swap(store.scrGeom);
}

// The reference point (index 0) and removed elements do not count. Only stored start and
// end points do: an arc by its two ends, a circle by its enclosing square. With nothing
// to measure the extents keep their previous values.
void measureExtents(ViewSlot& slot) {
    bool first = true;
    for (std::size_t i = 1; i < slot.elms.size(); ++i) {
        const elmRecord& e = slot.elms[i];
        if (!isPresent(e)) continue;
        if (first) {
            slot.maxX = slot.minX = e.startX;
            slot.maxY = slot.minY = e.startY;
            first = false;
        }
        if (e.startX > slot.maxX) slot.maxX = e.startX;
        if (e.endX > slot.maxX) slot.maxX = e.endX;
        if (e.startY > slot.maxY) slot.maxY = e.startY;
        if (e.endY > slot.maxY) slot.maxY = e.endY;
        if (e.startX < slot.minX) slot.minX = e.startX;
        if (e.endX < slot.minX) slot.minX = e.endX;
        if (e.startY < slot.minY) slot.minY = e.startY;
        if (e.endY < slot.minY) slot.minY = e.endY;
    }
    slot.sizeX = slot.maxX - slot.minX;
    slot.sizeY = slot.maxY - slot.minY;
    slot.halfX = slot.sizeX / 2;
    slot.halfY = slot.sizeY / 2;
}

void keepOffset(ViewSlot& slot) {
    slot.offsetX = slot.minX;
    slot.offsetY = slot.minY;
    slot.drawW = slot.sizeX;
    slot.drawH = slot.sizeY;
}

// Every element moves, removed ones and the reference point included, so that restoring a
// group later finds it in place.
void shiftToOrigin(ViewSlot& slot) {
    for (elmRecord& e : slot.elms) {
        e.startX -= slot.offsetX;
        e.endX -= slot.offsetX;
        e.startY -= slot.offsetY;
        e.endY -= slot.offsetY;
        if (e.elmKind == elmArc || e.elmKind == elmCircle) {
            e.centerX -= slot.offsetX;
            e.centerY -= slot.offsetY;
        }
    }
}

}  // namespace pendrake
