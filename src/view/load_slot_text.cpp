// Loading a view slot from a drawing in memory without showing its window (the live preview).
#include "view/load_slot_text.h"

#include <utility>

#include "view/store_measure.h"
#include "view/view_render.h"

namespace pendrake {

DxfReadResult loadSlotQuietly(DrawingStore& store, int slot, SlotDrawing drawing, ViewHooks& hooks) {
    emptyAllSlots(store);
    ViewSlot& s = store.slot(slot);
    s.drawW = s.drawH = s.offsetX = s.offsetY = 0;
    if (port::DrawingSurface* surface = hooks.surfaceOf(slot)) surface->clear();
    const DxfReadResult result = readDrawing(std::move(drawing), s);
    measureExtents(s);
    keepOffset(s);
    shiftToOrigin(s);
    showSlot(store, slot, hooks);
    return result;
}

}  // namespace pendrake
