// Loading a view slot: the steps from an empty store to a measured, shifted, drawn slot.
#include "view/load_slot.h"

#include "view/layout_summary.h"
#include "view/store_measure.h"
#include "view/view_render.h"

namespace pendrake {

namespace {

void emptyForLoad(DrawingStore& store, int slot) {
    if (slot == kLayoutSlot) store.stats = LayoutStats{};
    emptyAllSlots(store);
    ViewSlot& s = store.slot(slot);
    s.drawW = s.drawH = s.offsetX = s.offsetY = 0;
}

void openWindowOf(int slot, ViewHooks& hooks) {
    if (slot == kLayoutSlot || slot == kParameterSlot) {
        hooks.showWindow(slot == kLayoutSlot ? ViewWindow::layout : ViewWindow::parameter);
        if (port::DrawingSurface* surface = hooks.surfaceOf(slot)) surface->clear();
    }
}

// After the records are in: measured, moved to the origin, drawn, and for the layout its
// size and statistics handed to the window.
// `read` is the reader's result: the extents and statistics it took as it read spare two
// passes over the records (moving to the origin changes no length).
void placeLoaded(DrawingStore& store, int slot, ViewHooks& hooks, const DxfReadResult& read) {
    ViewSlot& s = store.slot(slot);
    if (read.extents)
        takeExtents(s, *read.extents);
    else
        measureExtents(s);
    keepOffset(s);
    shiftToOrigin(s);
    showSlot(store, slot, hooks, read.stats ? &*read.stats : nullptr);

    if (slot == kLayoutSlot) {
        hooks.showWindow(ViewWindow::layout);
        hooks.setLayoutSize(roundLayoutSize(s));
        roundStats(store.stats);
        hooks.setLayoutStats(store.stats);
    }
}

}  // namespace

DxfReadResult loadSlot(DrawingStore& store, int slot, ViewHooks& hooks, const DxfReadOptions& options) {
    emptyForLoad(store, slot);
    if (store.dxfPath.empty()) {
        hooks.hideWindow(ViewWindow::layout);
        DxfReadResult none;
        none.findings.push_back(makeRunMessage(RunMessageKind::noFileName));
        return none;
    }
    openWindowOf(slot, hooks);
    const DxfReadResult result = readDxf(store, slot, options);
    placeLoaded(store, slot, hooks, result);
    return result;
}

DxfReadResult loadSlot(DrawingStore& store, int slot, SlotDrawing drawing, ViewHooks& hooks) {
    emptyForLoad(store, slot);
    openWindowOf(slot, hooks);
    const DxfReadResult result = readDrawing(std::move(drawing), store.slot(slot));
    placeLoaded(store, slot, hooks, result);
    return result;
}

}  // namespace pendrake
