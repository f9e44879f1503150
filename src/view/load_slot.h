// Loading a drawing into a view slot, from its file or from memory: empty the store, read, measure, shift, show.
#pragma once

#include "dxf/dxf_reader.h"
#include "model/drawing_store.h"
#include "port/message_port.h"
#include "view/view_hooks.h"

namespace pendrake {

// Reads store.dxfPath into `slot` (0, 49 or 50) and shows it in its window. Every slot is
// emptied first. For slot 50 the layout's size and statistics go to the window as values.
// The reader's outcome is returned for the caller's information; messages are already shown.
DxfReadResult loadSlot(DrawingStore& store, int slot, ViewHooks& hooks, port::MessagePort& messages,
                       const DxfReadOptions& options = {});

// The same steps for a drawing held in memory (a generation run's) instead of a file:
// the drawing's records take the place of reading; dxfPath is neither needed nor changed.
DxfReadResult loadSlot(DrawingStore& store, int slot, SlotDrawing drawing, ViewHooks& hooks,
                       port::MessagePort& messages);

}  // namespace pendrake
