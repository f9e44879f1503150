// Removing many groups of the layout by number, each in time of its own size where that
// leaves the records exactly as removing them one by one would.
#include "cli/group_removal.h"

namespace pendrake::cli {

GroupRemoval::GroupRemoval(ViewSlot& layout, layoutTrim& trim) : layout_(layout), trim_(trim) {
    // Group numbers never change while the layout is edited; only the removal marks do.
    for (std::size_t i = 0; i < layout_.elms.size(); ++i)
        groups_[layout_.elms[i].grpNo].push_back(static_cast<std::uint32_t>(i));
}

GroupRemoval::Outcome GroupRemoval::remove(std::int32_t group) {
    const auto it = groups_.find(group);
    if (it == groups_.end()) return Outcome::notInDrawing;
    // As layoutTrim::firstOfGroup: the first present line, arc or circle of the group.
    std::int32_t first = -1;
    for (const std::uint32_t i : it->second) {
        const elmRecord& e = layout_.elms[i];
        if (i > 0 && !e.removed && e.elmKind >= elmLine && e.elmKind <= elmCircle) {
            first = static_cast<std::int32_t>(i);
            break;
        }
    }
    if (first < 0) {
        bool any = false;
        for (const std::uint32_t i : it->second) any = any || i > 0;
        return any ? Outcome::alreadyRemoved : Outcome::notInDrawing;
    }
    if (!counted_) countEndsAtZero();
    std::uint64_t x = 0, y = 0;
    for (const std::uint32_t i : it->second) {
        const elmRecord& e = layout_.elms[i];
        if (i == 0 || !isPresent(e)) continue;
        x += (e.startX == 0) + (e.endX == 0);
        y += (e.startY == 0) + (e.endY == 0);
    }
    // Marked as layoutTrim::trimLine marks it: every element of the group number.
    for (const std::uint32_t i : it->second) layout_.elms[i].removed = true;
    if (x >= atZeroX_ || y >= atZeroY_) {
        // The least x or y went with this group: the layout moves, as presLine moves it.
        pending_ = false;
        counted_ = false;
        ++fullPasses_;
        trim_.saiHyouji();
    } else {
        // The move would be by (0, 0); the rest of presLine's work waits for flush().
        atZeroX_ -= x;
        atZeroY_ -= y;
        pending_ = true;
    }
    return Outcome::removed;
}

void GroupRemoval::flush() {
    counted_ = false;  // whatever comes next may move the records
    if (!pending_) return;
    pending_ = false;
    trim_.saiHyouji();
}

void GroupRemoval::countEndsAtZero() {
    ++fullPasses_;
    atZeroX_ = atZeroY_ = 0;
    for (std::size_t i = 1; i < layout_.elms.size(); ++i) {
        const elmRecord& e = layout_.elms[i];
        if (!isPresent(e)) continue;
        atZeroX_ += (e.startX == 0) + (e.endX == 0);
        atZeroY_ += (e.startY == 0) + (e.endY == 0);
    }
    counted_ = true;
}

}  // namespace pendrake::cli
