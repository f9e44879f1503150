// The geometry of an arc that rounds off the corner between two straight runs.
#pragma once

#include <vector>

#include "interp/pen_state.h"
#include "model/run_message.h"

namespace pendrake {

// Holds no drawing state, only the messages of its calls; one instance may serve every arc
// row. Angles are radians inside, computed with the fixed pi constants so that every
// drawing comes out the same.
class arcBridge {
public:

    // The arc of radius `rad` tangent to the run start -> corner and to the run
    // corner -> end. On success writes state.bridge (tangent points rounded to 5 decimals)
    // and state.shortX/shortY (from the unrounded second tangent point) and returns true.
    // Returns false and leaves the state alone when the corner has no such arc: a run of
    // length 0, runs going straight on or folding back, a radius that is not a positive
    // number, or any value that leaves the range of doubles.
    bool twoBridge(double startX, double startY, double crossX, double crossY, double endX, double endY,
                   double rad, PenState& state);

    // Distance between the two points.
    double LenghtL(double sitenx, double siteny, double syutenx, double syuteny) const;

    // Direction of (x, y) seen from (x0, y0), 0 up to 2 pi. Two equal points give 0 and
    // add the message of the same point to messages().
    double pointAngle(double x0, double y0, double x, double y);

    // The messages of the calls so far, oldest first; the caller shows them in this order.
    const std::vector<RunMessage>& messages() const { return messages_; }

private:
    std::vector<RunMessage> messages_;
};

}  // namespace pendrake
