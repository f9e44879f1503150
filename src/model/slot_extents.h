// The extents of a slot's drawing as they are gathered, record by record or part by part.
#pragma once

#include "model/elm_record.h"

namespace pendrake {

// Only stored start and end points count: an arc by its two ends, a circle by its enclosing
// square. The first record taken sets them; a value only replaces one it exceeds, so that
// of equal values (0 and -0) the first stays.
struct SlotExtents {
    bool any = false;  // no record taken yet: the slot keeps the extents it had
    double minX = 0, maxX = 0, minY = 0, maxY = 0;

    void include(const elmRecord& e) {
        if (!any) {
            maxX = minX = e.startX;
            maxY = minY = e.startY;
            any = true;
        }
        if (e.startX > maxX) maxX = e.startX;
        if (e.endX > maxX) maxX = e.endX;
        if (e.startY > maxY) maxY = e.startY;
        if (e.endY > maxY) maxY = e.endY;
        if (e.startX < minX) minX = e.startX;
        if (e.endX < minX) minX = e.endX;
        if (e.startY < minY) minY = e.startY;
        if (e.endY < minY) minY = e.endY;
    }

    // The extents of records that come after these ones: the same as taking them one by one,
    // since of equal values the earlier one stays either way.
    void include(const SlotExtents& later) {
        if (!later.any) return;
        if (!any) {
            *this = later;
            return;
        }
        if (later.maxX > maxX) maxX = later.maxX;
        if (later.maxY > maxY) maxY = later.maxY;
        if (later.minX < minX) minX = later.minX;
        if (later.minY < minY) minY = later.minY;
    }
};

}  // namespace pendrake
