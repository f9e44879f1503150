// Loading a view slot from a drawing in memory (the live preview).
#include "view/load_slot_text.h"

#include "view/store_measure.h"
#include "view/view_render.h"

namespace pendrake {

DxfReadResult loadSlotText(DrawingStore& store, int slot, std::string dxfText, ViewHooks& hooks) {
    emptyAllSlots(store);
    ViewSlot& s = store.slot(slot);
    s.drawW = s.drawH = s.offsetX = s.offsetY = 0;
    if (port::DrawingSurface* surface = hooks.surfaceOf(slot)) surface->clear();
    const DxfReadResult result = readDxfText(std::move(dxfText), slot, s, store.vertexTrail);
    measureExtents(s);
    keepOffset(s);
    shiftToOrigin(s);
    showSlot(store, slot, hooks);
    return result;
}

}  // namespace pendrake
