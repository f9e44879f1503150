// Loading a drawing held in memory into a view slot without showing its window (the live preview).
#pragma once

#include "dxf/dxf_reader.h"
#include "model/drawing_store.h"
#include "model/slot_drawing.h"
#include "view/view_hooks.h"

namespace pendrake {

// The steps of loadSlot for a drawing held in memory: every slot is emptied, the drawing
// put into `slot`, measured, moved to the origin and drawn on the slot's surface. The
// window is not shown here (the preview redraws while its window has the focus) and
// dxfPath is left as it is. The findings come back in the result.
DxfReadResult loadSlotQuietly(DrawingStore& store, int slot, SlotDrawing drawing, ViewHooks& hooks);

}  // namespace pendrake
