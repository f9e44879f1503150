// Removing many groups of the layout by number, each in time of its own size where that
// leaves the records exactly as removing them one by one would.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "edit/layout_trim.h"
#include "model/drawing_store.h"

namespace pendrake::cli {

// The groups of the layout are indexed once. Removing a group as picking it would re-measures
// and moves the whole layout to the origin; while the layout lies at the origin its least x
// and y are exactly 0, and the move is by exactly (0, 0) as long as some present element
// still has an end at x 0 and one at y 0. So the ends at 0 are counted, and only a removal
// that takes the last of them re-measures at once. Every other one leaves the re-measuring
// and drawing to flush(), which gives the same records, labels and statistics as doing it
// after each removal.
class GroupRemoval {
public:
    GroupRemoval(ViewSlot& layout, layoutTrim& trim);

    enum class Outcome { removed, alreadyRemoved, notInDrawing };
    // Removes the group; fullPasses() counts the passes over the whole layout this took.
    Outcome remove(std::int32_t group);
    // Re-measures and draws when a removal left that for later; call before anything else
    // looks at or changes the layout.
    void flush();
    std::uint64_t fullPasses() const { return fullPasses_; }

private:
    ViewSlot& layout_;
    layoutTrim& trim_;
    std::unordered_map<std::int32_t, std::vector<std::uint32_t>> groups_;
    void countEndsAtZero();

    bool pending_ = false;
    bool counted_ = false;  // the counts below hold for the records as they are
    std::uint64_t atZeroX_ = 0, atZeroY_ = 0;  // ends of present elements at x 0, at y 0
    std::uint64_t fullPasses_ = 0;
};

}  // namespace pendrake::cli
