// Removing and restoring whole groups of the layout (slot 50): by pick, by rectangle, all back.
#pragma once

#include <cstdint>

#include "edit/edit_state.h"
#include "model/drawing_store.h"

namespace pendrake {

class SlotView;

// Removal is the record's `removed` flag, set and cleared for every element of one group
// (same grpNo) at once; group numbers themselves never change here.
class layoutTrim {
public:
    layoutTrim(DrawingStore& store, SlotView& view, EditShared& shared)
        : store_(store), view_(view), shared_(shared) {}

    // Removes the group of element i and shows the result; false when it was removed already
    // (or i names no element).
    bool presLine(std::int32_t i);
    // Marks the group of element i as removed, showing nothing.
    void trimLine(std::int32_t i);
    // Removes the groups of the elements inside the rectangle (surface pixels, borders
    // outside): a line by either end point, an arc or circle by its centre. Then shows it.
    void trimWindow(float left, float right, float top, float bottom);
    // Re-measures slot 50, moves it back to the origin, draws it and shows the new size.
    void saiHyouji();
    // Restores every removed group and shows the result ("やり直し").
    void redoTrim();
    // Removes the group of the first element under the pointer whose group is still
    // present, then draws the layout again whether anything was hit or not.
    void pickElement(double x, double y);

    // The first element index of a present group, -1 when the drawing holds no element of
    // that group still present; for removing a group named by its number.
    std::int32_t firstOfGroup(std::int32_t grpNo) const;

private:
    ViewSlot& layout() { return store_.slot(kLayoutSlot); }

    DrawingStore& store_;
    SlotView& view_;
    EditShared& shared_;
};

}  // namespace pendrake
