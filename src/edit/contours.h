// Joining the present lines and arcs of a layout end to end into cutting contours.
#pragma once

#include <span>

#include "model/contour.h"
#include "model/drawing_store.h"
#include "model/elm_record.h"

namespace pendrake {

// The pieces a cutter gets: lines, arcs and circles that the layout still shows (not removed
// by trimming). Points, the reference point and the group marks among them, never cut.
bool isCutPiece(const elmRecord& e);

// Joins the cut pieces of `elms` (every record is looked at; isCutPiece chooses) into
// contours. Only pieces of the same colour are joined: a colour is one cutting operation.
// Pieces of a colour whose role is not cut (bend lines) are never joined: each is a
// contour of its own, as drawn. A contour runs in the direction of its lowest-numbered
// piece. Chains break at points where more than two pieces meet. Deterministic for the
// same records. Near-linear in their number however the ends crowd: the grids that find
// joints and duplicates keep only points farther apart than the tolerance, in cells two
// tolerances wide, so every look-up sees a bounded number of points (for a tolerance of
// at least 1e-7 mm). A tolerance that is negative or not finite counts as 0.
ContourSet joinContours(std::span<const elmRecord> elms, double tolerance = kJoinTolerance);
inline ContourSet joinContours(const ViewSlot& slot, double tolerance = kJoinTolerance) {
    return joinContours(std::span<const elmRecord>(slot.elms), tolerance);
}

// What the cut figures need of a contour.
struct ContourTally {
    LineRole role = LineRole::cut;
    bool closed = false;
    double length = 0;  // millimetres, as Contour::length gives it to the last bit
};

// The contours joinContours makes, in its order, as their tallies only: no segment is
// kept, so counting a large layout touches a fraction of the memory.
std::vector<ContourTally> tallyContours(std::span<const elmRecord> elms, double tolerance = kJoinTolerance);

}  // namespace pendrake
