// Loading a drawing into a view slot, from its file or from memory: empty the store, read, measure, shift, show.
#pragma once

#include "dxf/dxf_reader.h"
#include "model/drawing_store.h"
#include "view/view_hooks.h"

namespace pendrake {

// Reads store.dxfPath into `slot` (0, 49 or 50) and shows it in its window. Every slot is
// emptied first. For slot 50 the layout's size and statistics go to the window as values.
// Returns the reader's outcome; its findings (and noFileName when dxfPath is empty) are
// for the caller to show (model/message_presenter.h).
DxfReadResult loadSlot(DrawingStore& store, int slot, ViewHooks& hooks, const DxfReadOptions& options = {});

// The same steps for a drawing held in memory (a generation run's) instead of a file:
// the drawing's records take the place of reading; dxfPath is neither needed nor changed.
DxfReadResult loadSlot(DrawingStore& store, int slot, SlotDrawing drawing, ViewHooks& hooks);

}  // namespace pendrake
