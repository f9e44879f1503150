// Emptying the store and the re-measuring steps of a slot: extents, offset, shift to the origin.
#include "view/store_measure.h"

#include <cmath>

namespace pendrake {

void emptyAllSlots(DrawingStore& store) {
    for (ViewSlot& s : store.slots) std::vector<elmRecord>().swap(s.elms);
    std::vector<ScrGeomRow>().swap(store.scrGeom);
}

// The reference point (index 0) and removed elements do not count. Only stored start and
// end points do: an arc by its two ends, a circle by its enclosing square. With nothing
// to measure the extents keep their previous values.
void measureExtents(ViewSlot& slot) {
    // The extents are gathered in locals: stored through the slot, every record's values
    // would be read again after each store, as the compiler cannot tell them apart.
    double minX = slot.minX, maxX = slot.maxX, minY = slot.minY, maxY = slot.maxY;
    bool first = true;
    for (std::size_t i = 1; i < slot.elms.size(); ++i) {
        const elmRecord& e = slot.elms[i];
        if (!isPresent(e)) continue;
        if (first) {
            maxX = minX = e.startX;
            maxY = minY = e.startY;
            first = false;
        }
        if (e.startX > maxX) maxX = e.startX;
        if (e.endX > maxX) maxX = e.endX;
        if (e.startY > maxY) maxY = e.startY;
        if (e.endY > maxY) maxY = e.endY;
        if (e.startX < minX) minX = e.startX;
        if (e.endX < minX) minX = e.endX;
        if (e.startY < minY) minY = e.startY;
        if (e.endY < minY) minY = e.endY;
    }
    slot.minX = minX;
    slot.maxX = maxX;
    slot.minY = minY;
    slot.maxY = maxY;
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
