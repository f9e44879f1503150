// Loading a drawing held in memory into a view slot, as a file load does.
#pragma once

#include <string>

#include "dxf/dxf_reader.h"
#include "model/drawing_store.h"
#include "view/view_hooks.h"

namespace pendrake {

// The steps of loadSlot for a text instead of store.dxfPath: every slot is emptied, the
// text read into `slot`, measured, moved to the origin and drawn on the slot's surface.
// The window is not shown here and dxfPath is left as it is.
DxfReadResult loadSlotText(DrawingStore& store, int slot, std::string dxfText, ViewHooks& hooks);

}  // namespace pendrake
