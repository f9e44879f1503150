// Contour direction: signed areas, point-in-contour by crossings, holes found through a grid.
#include "edit/contour_direction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/number_text.h"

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

CutPoint onCircle(CutPoint c, double r, double ang) { return {c.x + r * std::cos(ang), c.y + r * std::sin(ang)}; }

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

struct Box {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool holds(CutPoint p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

Box boxOf(const Contour& c, const std::vector<Part>& parts) {
    if (c.isCircle) return {c.center.x - c.radius, c.center.y - c.radius, c.center.x + c.radius, c.center.y + c.radius};
    Box b{parts.front().a.x, parts.front().a.y, parts.front().a.x, parts.front().a.y};
    for (const Part& q : parts) {
        for (CutPoint p : {q.a, q.b}) {
            b.minX = std::min(b.minX, p.x);
            b.minY = std::min(b.minY, p.y);
            b.maxX = std::max(b.maxX, p.x);
            b.maxY = std::max(b.maxY, p.y);
        }
    }
    return b;
}

// A point of the chain away from its joints: the middle of its first segment.
CutPoint samplePoint(const Contour& c) {
    const CutSegment& s = c.segments.front();
    if (!s.isArc) return {(s.start.x + s.end.x) / 2, (s.start.y + s.end.y) / 2};
    return onCircle(s.center, s.radius, s.startAng + s.sweep / 2);
}

bool isClosedCut(const Contour& c) {
    return c.closed && c.role == LineRole::cut && (c.isCircle || !c.segments.empty());
}

// Closed contours by the grid cells their extents cover. A contour that covers more than
// kMaxCellsEach cells is kept in one list that every look-up goes through, so that a large
// outer contour costs one entry, not one per cell.
class ContainerGrid {
public:
    static constexpr std::int64_t kMaxCellsEach = 16;

    ContainerGrid(const std::vector<Box>& boxes, const std::vector<std::int32_t>& ids) : boxes_(boxes) {
        if (ids.empty()) return;
        Box all = boxes[static_cast<std::size_t>(ids.front())];
        for (std::int32_t id : ids) {
            const Box& b = boxes[static_cast<std::size_t>(id)];
            all.minX = std::min(all.minX, b.minX);
            all.minY = std::min(all.minY, b.minY);
            all.maxX = std::max(all.maxX, b.maxX);
            all.maxY = std::max(all.maxY, b.maxY);
        }
        origin_ = {all.minX, all.minY};
        side_ = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(ids.size()))));
        cellW_ = std::max((all.maxX - all.minX) / static_cast<double>(side_), 1e-9);
        cellH_ = std::max((all.maxY - all.minY) / static_cast<double>(side_), 1e-9);
        cells_.resize(static_cast<std::size_t>(side_ * side_));
        for (std::int32_t id : ids) {
            const Box& b = boxes[static_cast<std::size_t>(id)];
            const std::int64_t x0 = cellX(b.minX), x1 = cellX(b.maxX), y0 = cellY(b.minY), y1 = cellY(b.maxY);
            if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsEach) {
                large_.push_back(id);
                continue;
            }
            for (std::int64_t x = x0; x <= x1; ++x)
                for (std::int64_t y = y0; y <= y1; ++y) cells_[static_cast<std::size_t>(y * side_ + x)].push_back(id);
        }
    }

    // Calls f(id) for every contour whose extents hold p.
    template <typename F>
    void forEachHolding(CutPoint p, F f) const {
        if (side_ == 0) return;
        for (std::int32_t id : large_)
            if (boxes_[static_cast<std::size_t>(id)].holds(p)) f(id);
        if (p.x < origin_.x || p.y < origin_.y) return;
        const std::int64_t x = cellX(p.x), y = cellY(p.y);
        if (x >= side_ || y >= side_) return;
        for (std::int32_t id : cells_[static_cast<std::size_t>(y * side_ + x)])
            if (boxes_[static_cast<std::size_t>(id)].holds(p)) f(id);
    }

private:
    std::int64_t cellX(double v) const {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>((v - origin_.x) / cellW_), 0, side_ - 1);
    }
    std::int64_t cellY(double v) const {
        return std::clamp<std::int64_t>(static_cast<std::int64_t>((v - origin_.y) / cellH_), 0, side_ - 1);
    }

    const std::vector<Box>& boxes_;
    CutPoint origin_;
    std::int64_t side_ = 0;
    double cellW_ = 1, cellH_ = 1;
    std::vector<std::vector<std::int32_t>> cells_;
    std::vector<std::int32_t> large_;
};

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
    std::vector<std::int32_t> closed;
    for (std::size_t i = 0; i < set.contours.size(); ++i)
        if (isClosedCut(set.contours[i])) closed.push_back(static_cast<std::int32_t>(i));
    if (closed.empty()) return;

    std::vector<std::vector<Part>> parts(set.contours.size());
    std::vector<Box> boxes(set.contours.size());
    for (std::int32_t id : closed) {
        const Contour& c = set.contours[static_cast<std::size_t>(id)];
        if (!c.isCircle) parts[static_cast<std::size_t>(id)] = partsOf(c);
        boxes[static_cast<std::size_t>(id)] = boxOf(c, parts[static_cast<std::size_t>(id)]);
    }
    const ContainerGrid grid(boxes, closed);

    for (std::int32_t id : closed) {
        Contour& c = set.contours[static_cast<std::size_t>(id)];
        if (c.isCircle) continue;
        const CutPoint p = samplePoint(c);
        int depth = 0;
        grid.forEachHolding(p, [&](std::int32_t other) {
            if (other == id) return;
            const Contour& o = set.contours[static_cast<std::size_t>(other)];
            const bool inside = o.isCircle ? std::hypot(p.x - o.center.x, p.y - o.center.y) < o.radius
                                           : crossings(parts[static_cast<std::size_t>(other)], p) % 2 == 1;
            if (inside) ++depth;
        });
        const bool wantCounterClockwise = depth % 2 == 0;
        if ((twiceSignedArea(c) > 0) != wantCounterClockwise) reverseChain(c);
    }
}

}  // namespace pendrake
