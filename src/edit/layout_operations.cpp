// Removing, turning, mirroring and restoring the layout, each shown as the layout window shows it.
#include "edit/layout_operations.h"

#include <cmath>

#include "base/number_text.h"
#include "edit/elm_shift.h"
#include "edit/slot_view.h"
#include "view/layout_summary.h"

namespace pendrake {

namespace {

bool negativeZero(double v) { return v == 0 && std::signbit(v); }

}  // namespace

LayoutOperations::LayoutOperations(DrawingStore& store, SlotView& view, EditShared& shared)
    : store_(store), view_(view), shared_(shared), trim_(store, view, shared) {}

void LayoutOperations::indexGroups() {
    groups_.clear();
    const ViewSlot& s = layout();
    for (std::size_t i = 0; i < s.elms.size(); ++i) groups_[s.elms[i].grpNo].push_back(static_cast<std::uint32_t>(i));
    indexed_ = true;
}

void LayoutOperations::countEnds() {
    ++fullPasses_;
    present_ = atZeroX_ = atZeroY_ = 0;
    negativeZero_ = false;
    const ViewSlot& s = layout();
    for (std::size_t i = 1; i < s.elms.size(); ++i) {
        const elmRecord& e = s.elms[i];
        if (!isPresent(e)) continue;
        ++present_;
        atZeroX_ += (e.startX == 0) + (e.endX == 0);
        atZeroY_ += (e.startY == 0) + (e.endY == 0);
        negativeZero_ = negativeZero_ || negativeZero(e.startX) || negativeZero(e.endX) || negativeZero(e.startY) ||
                        negativeZero(e.endY);
    }
    counted_ = true;
}

// What a pick does once it has removed a group (layoutTrim::presLine, then pickElement's
// own drawing).
void LayoutOperations::showRemoval() {
    trim_.saiHyouji();
    view_.clearSurface();
    view_.renderSlot();
}

LayoutOperations::Removal LayoutOperations::removeGroup(std::int32_t grpNo) {
    if (!indexed_) indexGroups();
    const auto it = groups_.find(grpNo);
    if (it == groups_.end()) return Removal::notInDrawing;
    ViewSlot& s = layout();
    // As layoutTrim::firstOfGroup: a group is there to pick while one of its lines, arcs or
    // circles is present.
    bool pickable = false, anyElement = false;
    for (const std::uint32_t i : it->second) {
        const elmRecord& e = s.elms[i];
        anyElement = anyElement || i > 0;
        if (i > 0 && !e.removed && e.elmKind >= elmLine && e.elmKind <= elmCircle) {
            pickable = true;
            break;
        }
    }
    if (!pickable) return anyElement ? Removal::alreadyRemoved : Removal::notInDrawing;
    if (!counted_) countEnds();
    std::uint64_t count = 0, x = 0, y = 0;
    for (const std::uint32_t i : it->second) {
        const elmRecord& e = s.elms[i];
        if (i == 0 || !isPresent(e)) continue;
        ++count;
        x += (e.startX == 0) + (e.endX == 0);
        y += (e.startY == 0) + (e.endY == 0);
    }
    // An emptied layout measures nothing and keeps its extents: those of the layout just
    // before, as the window measured it after the previous removal.
    if (count >= present_) showPending();
    // Marked as layoutTrim::trimLine marks it: every element of the group number.
    for (const std::uint32_t i : it->second) s.elms[i].removed = true;
    if (negativeZero_ || x >= atZeroX_ || y >= atZeroY_) {
        pending_ = false;
        counted_ = false;
        ++fullPasses_;
        showRemoval();
    } else {
        present_ -= count;
        atZeroX_ -= x;
        atZeroY_ -= y;
        pending_ = true;
    }
    return Removal::removed;
}

void LayoutOperations::showPending() {
    if (!pending_) return;
    pending_ = false;
    showRemoval();
}

void LayoutOperations::settle() {
    counted_ = false;  // whatever comes next may move the records
    indexed_ = false;
    showPending();
}

void LayoutOperations::turn() {
    settle();
    recordBefore();
    elmShift shift(store_, view_);
    shift.roteAngle = shared_.roteAngle = 90;
    shift.roteElm();
    view_.showSize(roundLayoutSize(layout()));
    recordStep();
}

void LayoutOperations::mirror() {
    settle();
    recordBefore();
    elmShift shift(store_, view_);
    shift.roteAngle = shared_.roteAngle = 90;
    shift.turnElm();
    recordStep();
}

void LayoutOperations::restore() {
    settle();
    recordBefore();
    trim_.redoTrim();
    recordStep();
}

namespace {

// Removals, turns and mirrors change the marks or the places of the records.
bool sameLayout(const ViewSlot& a, const ViewSlot& b) {
    if (a.elms.size() != b.elms.size()) return false;
    for (std::size_t i = 0; i < a.elms.size(); ++i) {
        const elmRecord& x = a.elms[i];
        const elmRecord& y = b.elms[i];
        if (x.removed != y.removed || x.startX != y.startX || x.startY != y.startY || x.endX != y.endX ||
            x.endY != y.endY || x.centerX != y.centerX || x.centerY != y.centerY || x.startAng != y.startAng)
            return false;
    }
    return true;
}

}  // namespace

void LayoutOperations::keepHistory(bool on) {
    keepHistory_ = on;
    if (!on) forgetHistory();
}

void LayoutOperations::forgetHistory() {
    history_.clear();
    inStep_ = false;
    before_ = ViewSlot{};
}

void LayoutOperations::recordBefore() {
    if (!keepHistory_) return;
    before_ = layout();
    inStep_ = true;
}

// A step that changed nothing (a restore with nothing removed, a pick beside every line)
// is no step to undo.
void LayoutOperations::recordStep() {
    if (!inStep_) return;
    inStep_ = false;
    const bool changed = !sameLayout(layout(), before_);
    if (changed) history_.push(std::move(before_));
    before_ = ViewSlot{};
}

void LayoutOperations::beginStep() {
    settle();
    recordBefore();
}

void LayoutOperations::endStep() { recordStep(); }

// Drawn as a removal draws the layout, without measuring it again: the state brings its
// own extents and offsets.
void LayoutOperations::showState() {
    counted_ = false;
    indexed_ = false;
    pending_ = false;
    view_.clearSurface();
    view_.showSlot();
    view_.clearSurface();
    view_.renderSlot();
    // Shown rounded as after any step, without rounding the state's own values.
    const ViewSlot& s = layout();
    view_.showSize(LayoutSize{roundCents(s.sizeX), roundCents(s.sizeY)});
}

bool LayoutOperations::undo() {
    settle();
    if (!history_.undo(layout())) return false;
    showState();
    return true;
}

bool LayoutOperations::redo() {
    settle();
    if (!history_.redo(layout())) return false;
    showState();
    return true;
}

}  // namespace pendrake
