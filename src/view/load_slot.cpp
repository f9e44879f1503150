// Loading a view slot: the steps from an empty store to a measured, shifted, drawn slot.
#include "view/load_slot.h"

#include "view/layout_summary.h"
#include "view/store_measure.h"
#include "view/view_render.h"

namespace pendrake {

DxfReadResult loadSlot(DrawingStore& store, int slot, ViewHooks& hooks, const DxfReadOptions& options) {
    if (slot == kLayoutSlot) store.stats = LayoutStats{};
    emptyAllSlots(store);
    ViewSlot& s = store.slot(slot);
    s.drawW = s.drawH = s.offsetX = s.offsetY = 0;

    if (store.dxfPath.empty()) {
        hooks.hideWindow(ViewWindow::layout);
        DxfReadResult none;
        none.findings.push_back(makeRunMessage(RunMessageKind::noFileName));
        return none;
    }
    if (slot == kLayoutSlot || slot == kParameterSlot) {
        hooks.showWindow(slot == kLayoutSlot ? ViewWindow::layout : ViewWindow::parameter);
        if (port::DrawingSurface* surface = hooks.surfaceOf(slot)) surface->clear();
    }

    const DxfReadResult result = readDxf(store, slot, options);

    measureExtents(s);
    keepOffset(s);
    shiftToOrigin(s);
    showSlot(store, slot, hooks);

    if (slot == kLayoutSlot) {
        hooks.showWindow(ViewWindow::layout);
        hooks.setLayoutSize(roundLayoutSize(s));
        roundStats(store.stats);
        hooks.setLayoutStats(store.stats);
    }
    return result;
}

}  // namespace pendrake
