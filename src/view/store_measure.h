// Emptying the store and measuring a slot's drawing after a load or an edit.
#pragma once

#include "model/drawing_store.h"
#include "model/slot_extents.h"

namespace pendrake {

// Every slot and scrGeom back to empty, their memory released.
void emptyAllSlots(DrawingStore& store);

// The re-measuring steps, in this order after a load and after an edit of slot 50.
void measureExtents(ViewSlot& slot);
// The extents step with extents already gathered (a reader's, taken as it read).
void takeExtents(ViewSlot& slot, const SlotExtents& extents);
void keepOffset(ViewSlot& slot);
void shiftToOrigin(ViewSlot& slot);

}  // namespace pendrake
