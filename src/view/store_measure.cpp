// Emptying the store and the re-measuring steps of a slot: extents, offset, shift to the origin.
#include "view/store_measure.h"

#include <cmath>

namespace pendrake {

void emptyAllSlots(DrawingStore& store) {
    for (ViewSlot& s : store.slots) std::vector<elmRecord>().swap(s.elms);
    std::vector<ScrGeomRow>().swap(store.scrGeom);
}

// The reference point (index 0) and removed elements do not count (SlotExtents says how
// the others do). With nothing to measure the extents keep their previous values.
void measureExtents(ViewSlot& slot) {
    SlotExtents extents;
    for (std::size_t i = 1; i < slot.elms.size(); ++i)
        if (isPresent(slot.elms[i])) extents.include(slot.elms[i]);
    takeExtents(slot, extents);
}

void takeExtents(ViewSlot& slot, const SlotExtents& extents) {
    if (extents.any) {
        slot.minX = extents.minX;
        slot.maxX = extents.maxX;
        slot.minY = extents.minY;
        slot.maxY = extents.maxY;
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
// group later finds it in place. Taking away a positive zero changes no value, not even
// the sign of a zero, so a drawing already at the origin is left as it is.
void shiftToOrigin(ViewSlot& slot) {
    const double dx = slot.offsetX, dy = slot.offsetY;
    if (dx == 0 && dy == 0 && !std::signbit(dx) && !std::signbit(dy)) return;
    for (elmRecord& e : slot.elms) {
        e.startX -= dx;
        e.endX -= dx;
        e.startY -= dy;
        e.endY -= dy;
        if (e.elmKind == elmArc || e.elmKind == elmCircle) {
            e.centerX -= dx;
            e.centerY -= dy;
        }
    }
}

}  // namespace pendrake
