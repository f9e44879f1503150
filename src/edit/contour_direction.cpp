// Contour direction: signed areas, point-in-contour by crossings, depths by one sweep.
#include "edit/contour_direction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include "base/number_text.h"
#include "model/geometry.h"

namespace pendrake {

namespace {

// A part of a segment that runs one way in x and one way in y: a line, or an arc between
// two quarter directions. Crossings and extents of such parts need no angle arithmetic.
struct Part {
    CutPoint a, b;
    bool isArc = false;
    CutPoint center;
    double radius = 0;
    bool rightHalf = false;  // arcs: the part lies right of the centre (else left)
};

CutPoint onCircle(CutPoint c, double r, double ang) { return {arcPointX(ang, r, c.x), arcPointY(ang, r, c.y)}; }

// The arc split where it passes the directions 0, 90, 180 and 270 degrees; the chain's own
// joint points stay the ends, so that neighbouring parts share them exactly.
void appendParts(const CutSegment& s, std::vector<Part>& out) {
    if (!s.isArc) {
        Part p;
        p.a = s.start;
        p.b = s.end;
        out.push_back(p);
        return;
    }
    std::vector<double> cuts;
    const double from = s.startAng, to = s.startAng + s.sweep;
    const double lo = std::min(from, to), hi = std::max(from, to);
    for (double k = std::floor(lo / kHalfPi) + 1; k * kHalfPi < hi; k += 1) cuts.push_back(k * kHalfPi);
    if (s.sweep < 0) std::reverse(cuts.begin(), cuts.end());
    CutPoint at = s.start;
    double atAng = from;
    for (std::size_t i = 0; i <= cuts.size(); ++i) {
        const double nextAng = i < cuts.size() ? cuts[i] : to;
        const CutPoint next = i < cuts.size() ? onCircle(s.center, s.radius, nextAng) : s.end;
        Part p{at, next, true, s.center, s.radius, std::cos((atAng + nextAng) / 2) > 0};
        out.push_back(p);
        at = next;
        atAng = nextAng;
    }
}

std::vector<Part> partsOf(const Contour& c) {
    std::vector<Part> parts;
    parts.reserve(c.segments.size() * 2);
    for (const CutSegment& s : c.segments) appendParts(s, parts);
    return parts;
}

// Crossings of the ray from p towards +x with the parts; an end counts for the part that
// lies above p's height there (half-open), so a joint on the ray counts once or not at all.
int crossings(const std::vector<Part>& parts, CutPoint p) {
    int n = 0;
    for (const Part& q : parts) {
        if ((q.a.y > p.y) == (q.b.y > p.y)) continue;
        double x = 0;
        if (!q.isArc) {
            x = q.a.x + (p.y - q.a.y) * (q.b.x - q.a.x) / (q.b.y - q.a.y);
        } else {
            const double dy = p.y - q.center.y;
            const double h = std::sqrt(std::max(0.0, q.radius * q.radius - dy * dy));
            x = q.rightHalf ? q.center.x + h : q.center.x - h;
        }
        if (x > p.x) ++n;
    }
    return n;
}

bool isClosedCut(const Contour& c) {
    return c.closed && c.role == LineRole::cut && (c.isCircle || !c.segments.empty());
}

// A point of the chain away from its joints: the middle of its first segment.
CutPoint samplePoint(const Contour& c) {
    const CutSegment& s = c.segments.front();
    if (!s.isArc) return {(s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2};
    return onCircle(s.center, s.radius, s.startAng + s.sweep / 2);
}

// The x where a part that spans the height y (low end included, high end not) meets it.
double xAt(const Part& q, double y) {
    if (!q.isArc) return q.a.x + (y - q.a.y) * (q.b.x - q.a.x) / (q.b.y - q.a.y);
    const double dy = y - q.center.y;
    const double h = std::sqrt(std::max(0.0, q.radius * q.radius - dy * dy));
    return q.rightHalf ? q.center.x + h : q.center.x - h;
}

// The parity of the number of closed contours around each query point, by one sweep
// upwards over all parts of all closed contours: the parts that span the sweep's height
// are kept in their left-to-right order (contours do not cross, so that order is the
// same wherever two parts are both present), in a tree that counts, so that the parts
// right of a point (the crossings of a ray from it towards +x) are counted in log time.
// Every contour around the point is crossed an odd number of times, every other one an
// even number, so the parity of the count is the parity of the depth.
class DepthSweep {
public:
    explicit DepthSweep(std::vector<Part> parts) : parts_(std::move(parts)), tree_(Order{this}) {}

    // Parts right of each point, with the owner's own parts among them.
    std::vector<std::int64_t> crossingsRightOf(const std::vector<CutPoint>& points) {
        struct Event {
            double y;
            int kind;  // 0 remove a part, 1 insert a part, 2 a query: in this order at one height
            std::int32_t id;
        };
        std::vector<Event> events;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            const Part& q = parts_[i];
            if (q.a.y == q.b.y) continue;  // level parts meet no ray along their height
            events.push_back({std::min(q.a.y, q.b.y), 1, static_cast<std::int32_t>(i)});
            events.push_back({std::max(q.a.y, q.b.y), 0, static_cast<std::int32_t>(i)});
        }
        for (std::size_t i = 0; i < points.size(); ++i) events.push_back({points[i].y, 2, static_cast<std::int32_t>(i)});
        std::sort(events.begin(), events.end(), [](const Event& l, const Event& r) {
            return l.y != r.y ? l.y < r.y : (l.kind != r.kind ? l.kind < r.kind : l.id < r.id);
        });
        std::vector<std::int64_t> counts(points.size(), 0);
        for (const Event& e : events) {
            if (e.kind == 0) {
                tree_.erase(e.id);
            } else if (e.kind == 1) {
                tree_.insert(e.id);
            } else {
                query_ = points[static_cast<std::size_t>(e.id)];
                const auto atOrLeft = static_cast<std::int64_t>(tree_.order_of_key(kQuery));
                counts[static_cast<std::size_t>(e.id)] = static_cast<std::int64_t>(tree_.size()) - atOrLeft;
            }
        }
        return counts;
    }

private:
    static constexpr std::int32_t kQuery = -1;

    struct Order {
        const DepthSweep* sweep;
        bool operator()(std::int32_t l, std::int32_t r) const { return sweep->before(l, r); }
    };

    // Two parts compare by their x half way up the heights both span; the query point
    // comes after every part at or left of it.
    bool before(std::int32_t l, std::int32_t r) const {
        if (l == r) return false;
        if (l == kQuery) return xAt(part(r), query_.y) > query_.x;
        if (r == kQuery) return !(xAt(part(l), query_.y) > query_.x);
        const Part& p = part(l);
        const Part& q = part(r);
        const double lo = std::max(std::min(p.a.y, p.b.y), std::min(q.a.y, q.b.y));
        const double hi = std::min(std::max(p.a.y, p.b.y), std::max(q.a.y, q.b.y));
        const double y = (lo + hi) / 2;
        const double xl = xAt(p, y), xr = xAt(q, y);
        return xl != xr ? xl < xr : l < r;
    }

    const Part& part(std::int32_t id) const { return parts_[static_cast<std::size_t>(id)]; }

    std::vector<Part> parts_;
    CutPoint query_;
    __gnu_pbds::tree<std::int32_t, __gnu_pbds::null_type, Order, __gnu_pbds::rb_tree_tag,
                     __gnu_pbds::tree_order_statistics_node_update>
        tree_;
};

// A circle as four quarter arcs counter-clockwise from angle 0.
void appendCircleParts(const Contour& c, std::vector<Part>& out) {
    CutSegment s;
    s.isArc = true;
    s.center = c.center;
    s.radius = c.radius;
    s.startAng = 0;
    s.sweep = kTwoPi;
    s.start = s.end = onCircle(c.center, c.radius, 0);
    appendParts(s, out);
}

}  // namespace

double twiceSignedArea(const Contour& c) {
    if (c.isCircle) return 2 * kPi * c.radius * c.radius;
    double a = 0;
    for (const CutSegment& s : c.segments) {
        a += s.start.x * s.end.y - s.end.x * s.start.y;
        // The circle's segment between the chord and the arc, on the side it turns to.
        if (s.isArc) a += s.radius * s.radius * (s.sweep - std::sin(s.sweep));
    }
    return a;
}

bool containsPoint(const Contour& c, CutPoint p) {
    if (c.isCircle) return std::hypot(p.x - c.center.x, p.y - c.center.y) < c.radius;
    return crossings(partsOf(c), p) % 2 == 1;
}

void reverseChain(Contour& c) {
    std::reverse(c.segments.begin(), c.segments.end());
    for (CutSegment& s : c.segments) {
        std::swap(s.start, s.end);
        if (s.isArc) {
            s.startAng += s.sweep;
            s.sweep = -s.sweep;
        }
    }
    // A closed chain turned round starts where its last piece, now its first, ended: where
    // it started before.
}

void applyDirectionRule(ContourSet& set) {
    std::vector<Part> all;
    std::vector<std::int32_t> chains;  // closed cut chains: the contours to turn
    std::vector<CutPoint> points;
    for (std::size_t i = 0; i < set.contours.size(); ++i) {
        const Contour& c = set.contours[i];
        if (!isClosedCut(c)) continue;
        if (c.isCircle) {
            appendCircleParts(c, all);
            continue;
        }
        for (const CutSegment& s : c.segments) appendParts(s, all);
        chains.push_back(static_cast<std::int32_t>(i));
        points.push_back(samplePoint(c));
    }
    if (chains.empty()) return;
    const std::vector<std::int64_t> right = DepthSweep(std::move(all)).crossingsRightOf(points);
    for (std::size_t k = 0; k < chains.size(); ++k) {
        Contour& c = set.contours[static_cast<std::size_t>(chains[k])];
        // The chain's own crossings of the ray are no contour around the point.
        const std::int64_t own = crossings(partsOf(c), points[k]);
        const bool wantCounterClockwise = (right[k] - own) % 2 == 0;
        if ((twiceSignedArea(c) > 0) != wantCounterClockwise) reverseChain(c);
    }
}

}  // namespace pendrake
