// Forwarding the editing operations' drawing requests to the store's renderers.
#include "edit/store_slot_view.h"

#include "view/view_render.h"

namespace pendrake {

void StoreSlotView::clearSurface() {
    if (port::DrawingSurface* s = hooks_.surfaceOf(slot_)) s->clear();
}

void StoreSlotView::showSlot() { pendrake::showSlot(store_, slot_, hooks_); }

void StoreSlotView::renderSlot() { pendrake::renderSlot(store_, slot_, hooks_); }

void StoreSlotView::showSize(const LayoutSize& size) { hooks_.setLayoutSize(size); }

}  // namespace pendrake
