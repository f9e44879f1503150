// Joining cut pieces into contours: end points merged on a hash grid, chains walked through joints.
#include "edit/contours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_text.h"
#include "model/constants.h"
#include "model/geometry.h"

namespace pendrake {

bool isCutPiece(const elmRecord& e) {
    return isPresent(e) && (e.elmKind == elmLine || e.elmKind == elmArc || e.elmKind == elmCircle);
}

double Contour::length() const {
    if (isCircle) return radius * 2.0 * kPi;
    double sum = 0;
    for (const CutSegment& s : segments) sum += s.length;
    return sum;
}

namespace {

// Grid cells are never finer than this, so that cell numbers of the largest coordinates a
// drawing may hold (kMaxDrawingValue) stay far inside 64 bits.
constexpr double kMinCell = 1.0e-6;
// Cells two tolerances wide: a point looks into at most four cells, and since the grid
// only keeps points farther apart than the tolerance, a cell holds at most a handful of
// them however many ends crowd into it.
constexpr double kCellPerTolerance = 2;

// A piece as the chains are walked: its ends are joints of the grid by then. An arc's shape
// is kept apart, and only when segments are made: counting walks 32 bytes a piece.
struct Piece {
    std::int32_t elm = 0;
    std::int32_t na = -1, nb = -1;  // joint nodes of its ends a and b
    std::int32_t shape = -1;        // an arc's shape in Intake::arcs, when kept
    double length = 0;
    std::int16_t colour = 0;
    bool isArc = false;
};

// An arc as stored: counter-clockwise from startAng through sweep (radians), or a circle.
struct ArcShape {
    CutPoint center;
    double radius = 0, startAng = 0, sweep = 0;
};

// A whole circle among the cut pieces.
struct Round {
    std::int32_t elm = 0;
    std::int16_t colour = 0;
    CutPoint center;
    double radius = 0;
};

// The two ends of a piece in the element's own direction: a line from start to end, an arc
// counter-clockwise. Only needed until they are joints.
struct PieceEnds {
    CutPoint a, b;
};

std::uint64_t colourTag(std::int16_t colour) { return static_cast<std::uint16_t>(colour); }

bool usable(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxDrawingValue; }

// floor(v) as a whole number, for the cell numbers of usable coordinates (far inside 64
// bits): the same as converting std::floor(v), without a call into the maths library.
std::int64_t floorToCell(double v) {
    const auto i = static_cast<std::int64_t>(v);
    return static_cast<double>(i) > v ? i - 1 : i;
}

double distance(CutPoint p, CutPoint q) { return std::hypot(q.x - p.x, q.y - p.y); }

// Points of one tag within the tolerance of each other, found through a grid of cells
// twice the tolerance wide: a match lies in the point's own cell, or in a neighbour when
// the point is within the tolerance of that side. Each cell holds the head of a list
// threaded through the points, newest first. With a tolerance of 0 only equal points match.
//
// The cells are one open-addressing table of head ids, kept at most half full: a slot's
// cell is that of its head point, so the table holds no keys of its own, and taking
// 40,000 points touches a few hundred KiB instead of a node for every cell. Each point
// keeps its cell numbers and tag beside its coordinates, so a probe reads one record per
// slot it passes and never divides to find which cell a slot holds.
class PointGrid {
public:
    // Where a point goes: its cell, that cell's slot, and the match `find` gives for it.
    struct Spot {
        CutPoint p;
        std::int64_t ix = 0, iy = 0;
        std::uint64_t tag = 0;
        std::size_t slot = kNoSlot;  // known when the cell was probed
        std::int32_t found = -1;
    };
    static constexpr std::size_t kNoSlot = ~std::size_t{0};

    // The table is made at the first point added, sized for `expected` points: a grid that
    // stays empty costs nothing.
    PointGrid(double tolerance, std::size_t expected)
        : tol_(tolerance), cell_(std::max(tolerance * kCellPerTolerance, kMinCell)), reach_(tolerance / cell_ + 1e-6),
          expected_(expected) {}

    // The nearest earlier point within the tolerance (the lowest id on a tie) in `found`, or -1.
    Spot find(CutPoint p, std::uint64_t tag) const { return find(p.x, p.y, tag); }
    // The point's coordinates one by one: taken whole, the point went through the stack and
    // was read back as one, which stalled each call on the two halves just stored.
    Spot find(double px, double py, std::uint64_t tag) const {
        Spot s;
        s.p.x = px;
        s.p.y = py;
        s.tag = tag;
        const double gx = px / cell_, gy = py / cell_;
        s.ix = floorToCell(gx);
        s.iy = floorToCell(gy);
        if (heads_.empty()) return s;
        const double fx = gx - static_cast<double>(s.ix), fy = gy - static_cast<double>(s.iy);
        const std::int64_t x0 = fx < reach_ ? -1 : 0, x1 = fx > 1 - reach_ ? 1 : 0;
        const std::int64_t y0 = fy < reach_ ? -1 : 0, y1 = fy > 1 - reach_ ? 1 : 0;
        std::int32_t best = -1;
        double bestDist = std::numeric_limits<double>::infinity();
        for (std::int64_t dx = x0; dx <= x1; ++dx) {
            for (std::int64_t dy = y0; dy <= y1; ++dy) {
                const std::uint64_t h = cellHash(s.ix + dx, s.iy + dy, tag);
                if (!marked(h)) continue;
                const std::size_t slot = slotIn(h, s.ix + dx, s.iy + dy, tag);
                if (dx == 0 && dy == 0) s.slot = slot;
                for (std::int32_t id = heads_[slot]; id >= 0;) {
                    const GridPoint& q = points_[static_cast<std::size_t>(id)];
                    const double d = distance({px, py}, q.p);
                    if (d <= tol_ && (d < bestDist || (d == bestDist && id < best))) {
                        best = id;
                        bestDist = d;
                    }
                    id = q.next;
                }
            }
        }
        s.found = best;
        return s;
    }

    // Adds the point of a spot `find` gave, with no point added since.
    std::int32_t add(const Spot& s) {
        std::size_t slot = s.slot;
        if ((cells_ + 1) * 2 > heads_.size()) {
            grow();
            slot = kNoSlot;
        }
        const std::uint64_t h = cellHash(s.ix, s.iy, s.tag);
        if (slot == kNoSlot) slot = slotIn(h, s.ix, s.iy, s.tag);
        mark(h);
        const auto id = static_cast<std::int32_t>(points_.size());
        std::int32_t& head = heads_[slot];
        if (head < 0) ++cells_;
        points_.push_back({s.p, s.ix, s.iy, s.tag, head});
        head = id;
        return id;
    }

    std::int32_t findOrAdd(CutPoint p, std::uint64_t tag) {
        const Spot s = find(p, tag);
        return s.found >= 0 ? s.found : add(s);
    }

    // Adds a point whose tag no earlier point has, so that `find` could only miss: the same
    // as adding what it gives, looking into the point's own cell alone.
    std::int32_t addFirstOfTag(CutPoint p, std::uint64_t tag) {
        Spot s;
        s.p = p;
        s.tag = tag;
        s.ix = floorToCell(p.x / cell_);
        s.iy = floorToCell(p.y / cell_);
        return add(s);
    }

    CutPoint point(std::int32_t id) const { return points_[static_cast<std::size_t>(id)].p; }
    std::size_t size() const { return points_.size(); }

private:
    struct GridPoint {
        CutPoint p;
        std::int64_t ix, iy;  // its cell
        std::uint64_t tag;
        std::int32_t next;  // the point added to its cell before it, or -1
    };

    static std::uint64_t cellHash(std::int64_t ix, std::int64_t iy, std::uint64_t tag) {
        const std::uint64_t h = static_cast<std::uint64_t>(ix) * 0x9E3779B97F4A7C15ull +
                                static_cast<std::uint64_t>(iy) * 0xC2B2AE3D27D4EB4Full +
                                (tag ^ (tag >> 29)) * 0x165667B19E3779F9ull;
        return h ^ (h >> 32);
    }

    // Whether a point was ever added to a cell of this hash: a clear mark says the cell is
    // empty without a probe of the table. Most cells a drawing of parts looks into are empty
    // (a new joint looks into four), and the marks, a bit each, stay in the cache where the
    // table and its points do not.
    bool marked(std::uint64_t h) const {
        const std::uint64_t bit = (h * 0x94D049BB133111EBull) >> markShift_;
        return (marks_[bit >> 6] >> (bit & 63)) & 1;
    }
    void mark(std::uint64_t h) {
        const std::uint64_t bit = (h * 0x94D049BB133111EBull) >> markShift_;
        marks_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }

    // The slot of the cell: the one holding its head, or the free one where it would go.
    std::size_t slotOf(std::int64_t ix, std::int64_t iy, std::uint64_t tag) const {
        return slotIn(cellHash(ix, iy, tag), ix, iy, tag);
    }
    std::size_t slotIn(std::uint64_t h, std::int64_t ix, std::int64_t iy, std::uint64_t tag) const {
        const std::size_t mask = heads_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>((h * 0xD6E8FEB86659FD93ull) >> shift_);; i = (i + 1) & mask) {
            const std::int32_t head = heads_[i];
            if (head < 0) return i;
            const GridPoint& q = points_[static_cast<std::size_t>(head)];
            if (q.ix == ix && q.iy == iy && q.tag == tag) return i;
        }
    }

    void grow() {
        if (heads_.empty()) {
            std::size_t slots = 16;
            shift_ = 60;
            while (slots < expected_) {
                slots *= 2;
                --shift_;
            }
            points_.reserve(expected_);
            heads_.assign(slots, -1);
            // Sixteen marks a point expected: few empty cells look marked, and a grid that
            // outgrows them only probes more, as it did without them.
            markShift_ = 64 - 6;
            while ((std::uint64_t{1} << (64 - markShift_)) < 16 * expected_) --markShift_;
            marks_.assign(std::size_t{1} << (64 - markShift_ - 6), 0);
            return;
        }
        std::vector<std::int32_t> old(heads_.size() * 2, -1);
        old.swap(heads_);
        --shift_;
        for (std::int32_t head : old) {
            if (head < 0) continue;
            const GridPoint& q = points_[static_cast<std::size_t>(head)];
            heads_[slotOf(q.ix, q.iy, q.tag)] = head;
        }
    }

    double tol_, cell_;
    double reach_;  // the tolerance as a share of a cell, with room for rounding
    std::size_t expected_;
    std::vector<GridPoint> points_;
    std::vector<std::int32_t> heads_;  // per slot: the newest point of its cell, or -1
    int shift_ = 60;                   // 64 less the bits of a slot number
    std::vector<std::uint64_t> marks_;  // a bit per mark number (marked)
    int markShift_ = 58;                // 64 less the bits of a mark number
    std::size_t cells_ = 0;            // slots in use
};

std::uint64_t pairKey(std::int32_t first, std::int32_t second) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(first)) << 32) |
           static_cast<std::uint32_t>(second);
}

// Pair keys of joints (never all ones, as joint ids are not negative), in an open-addressing
// table kept at most half full: one array instead of a node per line.
class PairSet {
public:
    // The table is made at the first key, sized for `expected` keys.
    explicit PairSet(std::size_t expected) : expected_(expected) {}

    // False when the key was there already.
    bool insert(std::uint64_t key) {
        if ((size_ + 1) * 2 > keys_.size()) grow();
        std::size_t i = slotOf(key);
        if (keys_[i] == key) return false;
        keys_[i] = key;
        ++size_;
        return true;
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};

    std::size_t slotOf(std::uint64_t key) const {
        const std::size_t mask = keys_.size() - 1;
        for (std::size_t i = static_cast<std::size_t>(((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull) >> shift_);;
             i = (i + 1) & mask) {
            if (keys_[i] == key || keys_[i] == kEmpty) return i;
        }
    }

    void grow() {
        std::vector<std::uint64_t> old;
        old.swap(keys_);
        std::size_t slots = old.empty() ? 16 : old.size() * 2;
        while (slots < 2 * expected_) slots *= 2;
        shift_ = 64;
        for (std::size_t n = slots; n > 1; n /= 2) --shift_;
        keys_.assign(slots, kEmpty);
        for (std::uint64_t key : old)
            if (key != kEmpty) keys_[slotOf(key)] = key;
    }

    std::size_t expected_;
    std::vector<std::uint64_t> keys_;
    std::size_t size_ = 0;
    int shift_ = 64;
};

// The pieces of one element, or why it has none.
enum class Taken { piece, circle, zeroLength, unusable };

Taken takeElement(const elmRecord& e, std::int32_t index, double tol, Piece& piece, ArcShape& shape, PieceEnds& ends) {
    piece.elm = index;
    piece.colour = e.colorNo;
    if (e.elmKind == elmLine) {
        if (!usable(e.startX) || !usable(e.startY) || !usable(e.endX) || !usable(e.endY)) return Taken::unusable;
        ends.a = {e.startX, e.startY};
        ends.b = {e.endX, e.endY};
        piece.length = distance(ends.a, ends.b);
        return piece.length <= tol ? Taken::zeroLength : Taken::piece;
    }
    if (!usable(e.centerX) || !usable(e.centerY) || !usable(e.radius) || e.radius < 0) return Taken::unusable;
    shape.center = {e.centerX, e.centerY};
    shape.radius = e.radius;
    if (e.elmKind == elmCircle) {
        piece.length = e.radius * 2.0 * kPi;
        return piece.length <= tol ? Taken::zeroLength : Taken::circle;
    }
    if (!usable(e.startAng) || !usable(e.endAng)) return Taken::unusable;
    // The stored arc runs counter-clockwise from startAng to endAng, once round when the
    // start lies above the end; the stored end points follow from the angles.
    double sweep = e.endAng - e.startAng;
    if (e.startAng > e.endAng) sweep += kTwoPi;
    sweep = std::min(sweep, kTwoPi);
    piece.isArc = true;
    shape.startAng = e.startAng;
    shape.sweep = sweep;
    piece.length = e.radius * sweep;
    if (!(sweep > 0) || piece.length <= tol) return Taken::zeroLength;
    ends.a = {arcPointX(e.startAng, e.radius, e.centerX), arcPointY(e.startAng, e.radius, e.centerY)};
    ends.b = {arcPointX(e.startAng + sweep, e.radius, e.centerX), arcPointY(e.startAng + sweep, e.radius, e.centerY)};
    return Taken::piece;
}

void includePoint(CutExtents& ext, double x, double y) {
    if (ext.empty) {
        ext = {false, x, y, x, y};
        return;
    }
    ext.minX = std::min(ext.minX, x);
    ext.minY = std::min(ext.minY, y);
    ext.maxX = std::max(ext.maxX, x);
    ext.maxY = std::max(ext.maxY, y);
}

// An arc adds its end points and every axis direction that it passes.
void includeSegment(CutExtents& ext, const CutSegment& s) {
    includePoint(ext, s.start.x, s.start.y);
    includePoint(ext, s.end.x, s.end.y);
    if (!s.isArc) return;
    const double from = s.sweep >= 0 ? s.startAng : s.startAng + s.sweep;
    const double turn = std::fabs(s.sweep);
    const double dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int k = 0; k < 4; ++k) {
        double d = std::fmod(k * kHalfPi - from, kTwoPi);
        if (d < 0) d += kTwoPi;
        if (d <= turn) includePoint(ext, s.center.x + s.radius * dirs[k][0], s.center.y + s.radius * dirs[k][1]);
    }
}

Contour circleContour(const Round& c) {
    Contour out;
    out.closed = true;
    out.isCircle = true;
    out.center = c.center;
    out.radius = c.radius;
    out.colorNo = c.colour;
    out.role = lineRole(c.colour);
    out.firstElm = c.elm;
    return out;
}

// A tolerance that is negative or not finite counts as 0.
double usableTolerance(double tolerance) { return (std::isfinite(tolerance) && tolerance > 0) ? tolerance : 0.0; }

// The pieces and circles of the cut pieces, duplicates and pieces of no length left out,
// with the joints their ends meet at: the first half of joining.
struct Intake {
    std::vector<Piece> pieces;
    std::vector<ArcShape> arcs;  // the shapes of the arcs among the pieces, when kept
    std::vector<Round> circles;
    PointGrid nodes;
    std::int32_t duplicatesDropped = 0, zeroLengthDropped = 0, unusableDropped = 0;

    bool keepShapes;

    Intake(double tol, std::size_t expected, bool keepArcShapes) : nodes(tol, 2 * expected), keepShapes(keepArcShapes) {}
};

// Pieces mostly come end to end, so an end usually lies on a joint of the piece before it.
// Joints lie more than the tolerance apart; a point within 0.4 tolerances of one joint is
// therefore farther than 0.6 tolerances from every other, and the grid would give that
// joint too. Such an end takes it without searching the grid (half the ends of a part).
class RecentJoints {
public:
    RecentJoints(PointGrid& grid, double tol) : grid_(grid), near2_((0.4 * tol) * (0.4 * tol)) {}

    std::int32_t jointOf(CutPoint p, std::uint64_t tag) const {
        if (tag == tag_) {
            for (const std::int32_t id : ids_) {
                if (id < 0) continue;
                const CutPoint q = grid_.point(id);
                const double dx = p.x - q.x, dy = p.y - q.y;
                if ((dx == 0 && dy == 0) || dx * dx + dy * dy < near2_) return id;
            }
        }
        return grid_.findOrAdd(p, tag);
    }

    void remember(std::int32_t a, std::int32_t b, std::uint64_t tag) {
        ids_[0] = b;  // the next piece most often starts where this one ended
        ids_[1] = a;
        tag_ = tag;
    }

private:
    PointGrid& grid_;
    double near2_;  // (0.4 tolerances) squared
    std::int32_t ids_[2] = {-1, -1};
    std::uint64_t tag_ = ~std::uint64_t{0};
};

void takePieces(std::span<const elmRecord> elms, double tol, Intake& in) {
    std::vector<Piece>& pieces = in.pieces;
    std::vector<Round>& circles = in.circles;
    PointGrid& nodes = in.nodes;
    // Reserved for every element: only the pages written are ever taken.
    pieces.reserve(elms.size());
    circles.reserve(elms.size());
    if (in.keepShapes) in.arcs.reserve(elms.size());
    PairSet lineKeys(elms.size() / 2);
    // Arcs by their centres, apart for each pair of joints they run between.
    // Their tables are made at their first point, for half the elements: the arcs and
    // circles of a drawing of parts fit without growing.
    const std::size_t some = elms.size() / 2;
    PointGrid arcCentres(tol, some);
    std::vector<double> arcRadius;  // per point of arcCentres: the radius of its arc
    arcRadius.reserve(elms.size());
    // Circles by their centres, then by their radii apart for each centre.
    PointGrid circleCentres(tol, some);
    PointGrid circleRadii(tol, some);
    RecentJoints nearby(nodes, tol);

    for (std::size_t i = 0; i < elms.size(); ++i) {
        const elmRecord& e = elms[i];
        if (!isCutPiece(e)) continue;
        Piece piece;
        ArcShape shape;
        PieceEnds ends;
        switch (takeElement(e, static_cast<std::int32_t>(i), tol, piece, shape, ends)) {
            case Taken::unusable: ++in.unusableDropped; continue;
            case Taken::zeroLength: ++in.zeroLengthDropped; continue;
            case Taken::circle: {
                const std::size_t centresBefore = circleCentres.size();
                const std::int32_t at = circleCentres.findOrAdd(shape.center, colourTag(piece.colour));
                const CutPoint radius{shape.radius, 0};
                const auto centreTag = static_cast<std::uint64_t>(at);
                if (circleCentres.size() > centresBefore) {  // a new centre: no radius about it yet
                    circleRadii.addFirstOfTag(radius, centreTag);
                    circles.push_back({piece.elm, piece.colour, shape.center, shape.radius});
                    continue;
                }
                const PointGrid::Spot same = circleRadii.find(radius, centreTag);
                if (same.found >= 0) {
                    ++in.duplicatesDropped;
                } else {
                    circleRadii.add(same);
                    circles.push_back({piece.elm, piece.colour, shape.center, shape.radius});
                }
                continue;
            }
            case Taken::piece: break;
        }
        const std::uint64_t tag = colourTag(piece.colour);
        const auto jointsBefore = static_cast<std::int32_t>(nodes.size());
        piece.na = nearby.jointOf(ends.a, tag);
        piece.nb = nearby.jointOf(ends.b, tag);
        nearby.remember(piece.na, piece.nb, tag);
        // Both ends in one joint: a line or a short arc has shrunk to nothing there; only an
        // arc of more than a half turn is a closed round of its own.
        if (piece.na == piece.nb && (!piece.isArc || shape.sweep <= kPi)) {
            ++in.zeroLengthDropped;
            continue;
        }
        bool duplicate = false;
        if (!piece.isArc) {
            duplicate = !lineKeys.insert(pairKey(std::min(piece.na, piece.nb), std::max(piece.na, piece.nb)));
        } else {
            // Between the same joints the same way round, an arc about the same centre is the
            // same arc.
            const std::uint64_t ends = pairKey(piece.na, piece.nb);
            if (piece.na >= jointsBefore || piece.nb >= jointsBefore) {  // a new joint: the first arc there
                arcCentres.addFirstOfTag(shape.center, ends);
                arcRadius.push_back(shape.radius);
            } else {
                const PointGrid::Spot same = arcCentres.find(shape.center, ends);
                duplicate = same.found >= 0 && std::fabs(arcRadius[static_cast<std::size_t>(same.found)] - shape.radius) <= tol;
                if (!duplicate) {
                    arcCentres.add(same);
                    arcRadius.push_back(shape.radius);
                }
            }
        }
        if (duplicate) {
            ++in.duplicatesDropped;
            continue;
        }
        if (piece.isArc && in.keepShapes) {
            piece.shape = static_cast<std::int32_t>(in.arcs.size());
            in.arcs.push_back(shape);
        }
        pieces.push_back(piece);
    }
}

// Walks the chains through the joints, in the order of their seeds: `begin(seed)` at the
// start of each, `take(piece, ahead, fromNode, toNode)` for each piece in the chain's
// direction, `end(closed)` when it ends.
template <typename Begin, typename Take, typename End>
void walkChains(const Intake& in, Begin begin, Take take, End end) {
    const std::vector<Piece>& pieces = in.pieces;
    // Per node the pieces ending there, in piece order (a loop twice): offsets into one array.
    // Counted in at each node and summed, firstAt[n] is where node n's pieces end; filled from
    // the back, each entry moving it down, it ends as where they start.
    std::vector<std::int32_t> firstAt(in.nodes.size() + 1, 0);
    for (const Piece& p : pieces) {
        ++firstAt[static_cast<std::size_t>(p.na)];
        ++firstAt[static_cast<std::size_t>(p.nb)];
    }
    for (std::size_t n = 1; n < firstAt.size(); ++n) firstAt[n] += firstAt[n - 1];
    std::vector<std::int32_t> incident(static_cast<std::size_t>(firstAt.back()));
    for (std::int32_t id = static_cast<std::int32_t>(pieces.size()) - 1; id >= 0; --id) {
        const Piece& p = pieces[static_cast<std::size_t>(id)];
        incident[static_cast<std::size_t>(--firstAt[static_cast<std::size_t>(p.nb)])] = id;
        incident[static_cast<std::size_t>(--firstAt[static_cast<std::size_t>(p.na)])] = id;
    }
    const auto degree = [&](std::int32_t node) {
        return firstAt[static_cast<std::size_t>(node) + 1] - firstAt[static_cast<std::size_t>(node)];
    };
    // At a joint of exactly two pieces, the piece that is not `edge`; -1 for a loop alone there.
    const auto otherEdgeAt = [&](std::int32_t node, std::int32_t edge) {
        const std::int32_t* at = &incident[static_cast<std::size_t>(firstAt[static_cast<std::size_t>(node)])];
        if (at[0] != edge) return at[0];
        return at[1] != edge ? at[1] : -1;
    };
    const auto otherEnd = [&](std::int32_t edge, std::int32_t node) {
        const Piece& p = pieces[static_cast<std::size_t>(edge)];
        return p.na == node ? p.nb : p.na;
    };

    std::vector<char> used(pieces.size(), 0);
    for (std::int32_t seed = 0; seed < static_cast<std::int32_t>(pieces.size()); ++seed) {
        if (used[static_cast<std::size_t>(seed)]) continue;
        // Back from the seed's start through plain joints to the chain's first point; coming
        // round to the seed means a closed chain, which then starts with the seed itself.
        // Pieces that are not cut stay as drawn, each on its own.
        const bool single = lineRole(pieces[static_cast<std::size_t>(seed)].colour) != LineRole::cut;
        std::int32_t node = pieces[static_cast<std::size_t>(seed)].na;
        std::int32_t edge = seed;
        for (std::size_t steps = 0; !single && steps < pieces.size(); ++steps) {
            if (degree(node) != 2) break;
            const std::int32_t prev = otherEdgeAt(node, edge);
            if (prev < 0 || used[static_cast<std::size_t>(prev)]) break;
            if (prev == seed) {
                node = pieces[static_cast<std::size_t>(seed)].na;
                edge = seed;
                break;
            }
            node = otherEnd(prev, node);
            edge = prev;
        }

        begin(pieces[static_cast<std::size_t>(seed)]);
        const std::int32_t firstNode = node;
        for (;;) {
            used[static_cast<std::size_t>(edge)] = 1;
            const Piece& p = pieces[static_cast<std::size_t>(edge)];
            const bool ahead = p.na == node;  // a loop is always taken ahead
            const std::int32_t next = ahead ? p.nb : p.na;
            take(p, ahead, node, next);
            node = next;
            if (single || degree(node) != 2) break;
            const std::int32_t follow = otherEdgeAt(node, edge);
            if (follow < 0 || used[static_cast<std::size_t>(follow)]) break;
            edge = follow;
        }
        end(node == firstNode);
    }
}

// Chains come in the order of their seeds, circles in element order: merged by first element.
template <typename T, typename FirstElm, typename FromCircle>
std::vector<T> mergedWithCircles(std::vector<T>& chains, const std::vector<Round>& circles, FirstElm firstElm,
                                 FromCircle fromCircle) {
    std::vector<T> out;
    out.reserve(chains.size() + circles.size());
    std::size_t ci = 0;
    for (T& chain : chains) {
        while (ci < circles.size() && circles[ci].elm < firstElm(chain)) out.push_back(fromCircle(circles[ci++]));
        out.push_back(std::move(chain));
    }
    for (; ci < circles.size(); ++ci) out.push_back(fromCircle(circles[ci]));
    return out;
}

}  // namespace

ContourSet joinContours(std::span<const elmRecord> elms, double tolerance) {
    const double tol = usableTolerance(tolerance);
    Intake in(tol, elms.size(), true);
    takePieces(elms, tol, in);

    std::vector<Contour> chains;
    walkChains(
        in,
        [&](const Piece& seed) {
            Contour& chain = chains.emplace_back();
            chain.colorNo = seed.colour;
            chain.role = lineRole(chain.colorNo);
            chain.firstElm = seed.elm;
        },
        [&](const Piece& p, bool ahead, std::int32_t from, std::int32_t to) {
            CutSegment s;
            s.start = in.nodes.point(from);
            s.end = in.nodes.point(to);
            s.isArc = p.isArc;
            s.length = p.length;
            s.elmIndex = p.elm;
            if (p.isArc) {
                const ArcShape& a = in.arcs[static_cast<std::size_t>(p.shape)];
                s.center = a.center;
                s.radius = a.radius;
                s.startAng = ahead ? a.startAng : a.startAng + a.sweep;
                s.sweep = ahead ? a.sweep : -a.sweep;
            }
            chains.back().segments.push_back(s);
        },
        [&](bool closed) { chains.back().closed = closed; });

    ContourSet set;
    set.duplicatesDropped = in.duplicatesDropped;
    set.zeroLengthDropped = in.zeroLengthDropped;
    set.unusableDropped = in.unusableDropped;
    set.contours = mergedWithCircles(
        chains, in.circles, [](const Contour& c) { return c.firstElm; }, circleContour);

    for (const Contour& c : set.contours) {
        if (c.isCircle) {
            includePoint(set.extents, c.center.x - c.radius, c.center.y - c.radius);
            includePoint(set.extents, c.center.x + c.radius, c.center.y + c.radius);
        } else {
            for (const CutSegment& s : c.segments) includeSegment(set.extents, s);
        }
    }
    return set;
}

std::vector<ContourTally> tallyContours(std::span<const elmRecord> elms, double tolerance) {
    const double tol = usableTolerance(tolerance);
    Intake in(tol, elms.size(), false);
    takePieces(elms, tol, in);

    // Chains come in the order of their seeds, circles in element order: each circle goes in
    // before the first chain whose seed comes after it, as mergedWithCircles places them.
    const std::vector<Round>& circles = in.circles;
    std::vector<ContourTally> out;
    out.reserve(in.pieces.size() + circles.size());
    std::size_t ci = 0;
    const auto circlesBefore = [&](std::int32_t elm) {
        for (; ci < circles.size() && circles[ci].elm < elm; ++ci)
            out.push_back({lineRole(circles[ci].colour), true, circles[ci].radius * 2.0 * kPi});
    };
    walkChains(
        in,
        [&](const Piece& seed) {
            circlesBefore(seed.elm);
            out.push_back({lineRole(seed.colour), false, 0.0});
        },
        // Summed piece by piece in the chain's order, as Contour::length sums its segments.
        [&](const Piece& p, bool, std::int32_t, std::int32_t) { out.back().length += p.length; },
        [&](bool closed) { out.back().closed = closed; });
    circlesBefore(std::numeric_limits<std::int32_t>::max());
    return out;
}

}  // namespace pendrake
