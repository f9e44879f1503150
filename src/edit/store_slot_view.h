// The editing operations' view of a slot, drawn through the store's renderers and window hooks.
#pragma once

#include "edit/slot_view.h"
#include "model/drawing_store.h"
#include "view/view_hooks.h"

namespace pendrake {

class StoreSlotView : public SlotView {
public:
    StoreSlotView(DrawingStore& store, int slot, ViewHooks& hooks) : store_(store), slot_(slot), hooks_(hooks) {}
    void clearSurface() override;
    void showSlot() override;
    void renderSlot() override;
    void showSize(const LayoutSize& size) override;

private:
    DrawingStore& store_;
    int slot_;
    ViewHooks& hooks_;
};

}  // namespace pendrake
