// Keeping and bringing back the states of slot 50 around the layout window's steps.
#include "edit/layout_history.h"

#include <utility>

namespace pendrake {

namespace {

// The canvas belongs to the window at its present size and zoom, not to the state.
void takeState(ViewSlot& into, ViewSlot&& state) {
    const std::int16_t w = into.canvasW, h = into.canvasH;
    into = std::move(state);
    into.canvasW = w;
    into.canvasH = h;
}

std::size_t records(const std::deque<ViewSlot>& steps) {
    std::size_t n = 0;
    for (const ViewSlot& s : steps) n += s.elms.size();
    return n;
}

}  // namespace

void LayoutHistory::push(ViewSlot before) {
    undo_.push_back(std::move(before));
    redo_.clear();
    trim();
}

bool LayoutHistory::undo(ViewSlot& current) {
    if (undo_.empty()) return false;
    ViewSlot now = current;
    takeState(current, std::move(undo_.back()));
    undo_.pop_back();
    redo_.push_back(std::move(now));
    return true;
}

bool LayoutHistory::redo(ViewSlot& current) {
    if (redo_.empty()) return false;
    ViewSlot now = current;
    takeState(current, std::move(redo_.back()));
    redo_.pop_back();
    undo_.push_back(std::move(now));
    trim();
    return true;
}

void LayoutHistory::clear() {
    undo_.clear();
    redo_.clear();
}

void LayoutHistory::trim() {
    while (undo_.size() > 1 && records(undo_) + records(redo_) > budget_) undo_.pop_front();
}

}  // namespace pendrake
