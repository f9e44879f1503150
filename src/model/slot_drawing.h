// A drawing held in memory as a view slot holds it once its file has been read.
#pragma once

#include <cstddef>
#include <vector>

#include "model/elm_record.h"

namespace pendrake {

// What reading a drawing's file would give a slot, without the file: the generation run
// hands this to the views instead of writing a file and reading it back.
struct SlotDrawing {
    // As ViewSlot::elms: elms[0] the reference point, then the elements in file order,
    // grouped by the POINTs before them as the reader numbers the groups of the slot.
    std::vector<elmRecord> elms;
    std::size_t droppedElements = 0;  // elements the reader would have dropped
    bool elementLimitHit = false;     // the slot's bound was reached; the rest was refused
    // Every colour text can be written in the file's code page (Shift-JIS).
    bool colourTextsWritable = true;
};

}  // namespace pendrake
