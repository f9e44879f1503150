// The layout window's operations on slot 50 with the measuring and drawing after each, for the window and the command line.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "edit/edit_state.h"
#include "edit/layout_history.h"
#include "edit/layout_trim.h"
#include "model/drawing_store.h"

namespace pendrake {

class SlotView;

// Each operation leaves slot 50, its extents and what the window shows (size, statistics)
// as the layout window's button or pick leaves them. Removing a group by number may leave
// its re-measuring and drawing for later where that gives the same records (see
// removeGroup); settle() does what is left, and so does every other operation first.
// Nothing may load slot 50 between a removeGroup and the next settle() or other operation.
class LayoutOperations {
public:
    LayoutOperations(DrawingStore& store, SlotView& view, EditShared& shared);

    // The picking and the trimming rectangle of the zoom control work on the same records.
    layoutTrim& trim() { return trim_; }

    enum class Removal { removed, alreadyRemoved, notInDrawing };
    // As picking one element of group grpNo: the group removed, slot 50 re-measured, moved
    // to the origin and drawn, then drawn again at the current scale. While the layout lies
    // at the origin its least x and y are exactly +0, and the move is by exactly (+0, +0)
    // as long as some present element keeps an end at x 0 and one at y 0; such a removal
    // only marks its group and leaves the rest for settle(). A removal that takes the last
    // of those ends, or the last present element, re-measures at once, the latter after
    // the removals left for later, so that an emptied layout keeps the extents the window
    // measured last.
    Removal removeGroup(std::int32_t grpNo);
    // "回転": a quarter turn counter-clockwise, then the new size shown.
    void turn();
    // "反転": mirrored left to right; the size shown stays as it was.
    void mirror();
    // "やり直し": every removed group back.
    void restore();
    // The re-measuring and drawing left by removeGroup, if any.
    void settle();

    // Step-by-step undo for the window (the command line keeps no history): while it is
    // kept, turn, mirror and restore are steps of their own, and so is each pick or
    // trimming rectangle that removes something, between beginStep and endStep.
    void keepHistory(bool on);
    void beginStep();
    void endStep();
    // The layout as it was before the last step, or after the last undone one, measured
    // and drawn as the step left it; false when there is none.
    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // A new drawing in slot 50: nothing of the old one to undo.
    void forgetHistory();

    // Passes over the whole layout the removals by number took, besides what settle() does
    // (the other operations take one each).
    std::uint64_t fullPasses() const { return fullPasses_; }

private:
    ViewSlot& layout() { return store_.slot(kLayoutSlot); }
    void indexGroups();
    void countEnds();
    void showRemoval();
    void showPending();
    void showState();
    // The layout before a step, when a history is kept.
    void recordBefore();
    void recordStep();

    DrawingStore& store_;
    SlotView& view_;
    EditShared& shared_;
    layoutTrim trim_;

    // Built at the first removal by number after any other operation; group numbers never
    // change while the layout is edited, only the removal marks do.
    std::unordered_map<std::int32_t, std::vector<std::uint32_t>> groups_;
    bool indexed_ = false;
    bool pending_ = false;  // a removal's re-measuring and drawing wait for settle()
    bool counted_ = false;  // the counts below hold for the records as they are
    // Of the present elements (reference point aside): their number, their ends at x 0 and
    // at y 0, and whether some end is -0 (a move by -0 would turn it to +0, so nothing waits).
    std::uint64_t present_ = 0, atZeroX_ = 0, atZeroY_ = 0;
    bool negativeZero_ = false;
    std::uint64_t fullPasses_ = 0;

    LayoutHistory history_;
    bool keepHistory_ = false;
    bool inStep_ = false;
    ViewSlot before_;  // the layout when the open step began
};

}  // namespace pendrake
