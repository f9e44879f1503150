// The layout window's step-by-step undo and redo: slot 50 as it was before each step.
#pragma once

#include <cstddef>
#include <deque>

#include "model/drawing_store.h"

namespace pendrake {

// Each step keeps the whole slot as it was (records, extents, offsets), since a turn moves
// every record and a removal re-measures the layout. The canvas size is the window's and
// is left as it is now when a state comes back. The oldest steps are dropped once the steps
// together hold more records than the budget; the latest step is always kept.
class LayoutHistory {
public:
    explicit LayoutHistory(std::size_t recordBudget = 4'000'000) : budget_(recordBudget) {}

    // A step was done; `before` is the slot as it was. Ends what could be redone.
    void push(ViewSlot before);
    // Puts the state before the last step into `current`, keeping `current` to redo.
    bool undo(ViewSlot& current);
    // Puts the state the last undo left back into `current`.
    bool redo(ViewSlot& current);
    void clear();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoSteps() const { return undo_.size(); }

private:
    void trim();

    std::deque<ViewSlot> undo_, redo_;
    std::size_t budget_;
};

}  // namespace pendrake
