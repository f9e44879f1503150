// What the editing operations need from the window that shows the slot they change.
#pragma once

#include "view/layout_summary.h"

namespace pendrake {

// Implemented over the store's renderers (StoreSlotView) and by recording fakes in tests.
class SlotView {
public:
    virtual ~SlotView() = default;
    // Clear the drawing surface (Picture2).
    virtual void clearSurface() = 0;
    // Fit the scale, show the slot's window and draw the slot (fills scrGeom and, for the
    // layout, the statistics shown in the window).
    virtual void showSlot() = 0;
    // Draw the slot again at the current scale, as the layout renderer does after a pick.
    virtual void renderSlot() = 0;
    // The layout's size in the window's frame "レイアウト情報", rounded as shown.
    virtual void showSize(const LayoutSize& size) = 0;
};

}  // namespace pendrake
