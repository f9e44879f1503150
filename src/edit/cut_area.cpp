// Net cut area over the joined contours: signed chain areas and circles by their depth.
#include "edit/cut_area.h"

#include <cstddef>

#include "edit/contour_direction.h"
#include "model/constants.h"

namespace pendrake {

double netCutArea(const ContourSet& set) {
    double area = 0;
    const auto& cs = set.contours;
    for (std::size_t i = 0; i < cs.size(); ++i) {
        const Contour& c = cs[i];
        if (c.role != LineRole::cut || !c.closed) continue;
        if (!c.isCircle) {
            area += twiceSignedArea(c) / 2.0;
            continue;
        }
        // A point on the circle itself: its centre may lie inside a smaller circle around it.
        const CutPoint onIt{c.center.x + c.radius, c.center.y};
        int depth = 0;
        for (std::size_t j = 0; j < cs.size(); ++j) {
            const Contour& o = cs[j];
            if (j == i || o.role != LineRole::cut || !o.closed) continue;
            if (o.isCircle && o.radius <= c.radius) continue;  // a circle cannot hold one as large
            if (containsPoint(o, onIt)) ++depth;
        }
        const double disc = kPi * c.radius * c.radius;
        area += depth % 2 == 0 ? disc : -disc;
    }
    return area;
}

}  // namespace pendrake
