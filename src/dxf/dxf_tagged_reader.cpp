// Drawings of other programs by strict pairs of code and value lines: sections, units, polylines.
#include "dxf/dxf_tagged_reader.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/sjis.h"
#include "dxf/dxf_reader.h"
#include "dxf/dxf_values.h"

namespace pendrake {

namespace {

// Lines end at CR LF, CR or LF: files of other programs use any of them.
class PairCursor {
public:
    explicit PairCursor(std::string_view text) : text_(text) {}

    bool next(double& code, std::string_view& value) {
        if (pos_ >= text_.size()) return false;
        code = numericValue(line());
        if (!(std::fabs(code) < 1.0e6)) code = -1;  // no group; kept inside an int
        if (pos_ >= text_.size()) return false;
        value = trimmed(line());
        return true;
    }

private:
    std::string_view line() {
        const std::size_t end = text_.find_first_of("\r\n", pos_);
        std::string_view l;
        if (end == std::string_view::npos) {
            l = text_.substr(pos_);
            pos_ = text_.size();
        } else {
            l = text_.substr(pos_, end - pos_);
            pos_ = end + 1;
            if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        }
        return l;
    }

    static std::string_view trimmed(std::string_view v) {
        while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
        while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
        return v;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// The groups of one entity that the reader uses, in a fixed room whatever the entity
// repeats: a coordinate, radius, angle or flag keeps its first value, the layer, line type
// and colour their last (as the system's reader takes them).
class Groups {
public:
    void clear() { has_ = 0; }
    void take(int code, std::string_view value) {
        const int i = slotOf(code);
        if (i < 0) return;
        const bool keepsLast = code == 6 || code == 8 || code == 62;
        if (keepsLast || !(has_ & (1u << i))) values_[i] = value;
        has_ |= 1u << i;
    }
    const std::string_view* find(int code) const {
        const int i = slotOf(code);
        return i >= 0 && (has_ & (1u << i)) ? &values_[i] : nullptr;
    }

private:
    static int slotOf(int code) {
        switch (code) {
            case 6: return 0;
            case 8: return 1;
            case 62: return 2;
            case 70: return 3;
            case 230: return 4;
            case 10: return 5;
            case 20: return 6;
            case 11: return 7;
            case 21: return 8;
            case 40: return 9;
            case 50: return 10;
            case 51: return 11;
            case 42: return 12;
            default: return -1;
        }
    }
    std::string_view values_[13];
    unsigned has_ = 0;
};

bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxDrawingValue; }

struct Vertex {
    double x = 0, y = 0, bulge = 0;
};

// Kinds that are counted one by one in the notice; more distinct names (a file of made-up
// names) are counted together.
constexpr std::size_t kNamedSkippedKinds = 16;
constexpr std::size_t kLongestKindName = 32;

class TaggedReader {
public:
    TaggedReader(int slotNo, ViewSlot& slot, std::int32_t maxElements, double scale, DxfReadResult& result)
        : slotNo_(slotNo), slot_(slot), maxElements_(maxElements), scale_(scale), result_(result) {}

    // A "0" group opens the entity `kind` (and ends the one before). False when the
    // element limit stops the reading.
    bool begin(std::string_view kind) {
        if (!finish()) return false;
        kind_ = kind;
        groups_.clear();
        vertexGroups_.clear();
        vertices_.clear();
        bad_ = false;
        if (kind == "VERTEX" || kind == "SEQEND") {
            // The vertices of a polyline that is passed over go with it.
            if (!inPolyline_ && !inSkippedPolyline_) skip(nameOf(kind));
            if (kind == "SEQEND") inSkippedPolyline_ = false;
        } else {
            inSkippedPolyline_ = false;
            if (inPolyline_ && !polylineEnd(false)) return false;
            if (kind != "POINT" && kind != "LINE" && kind != "ARC" && kind != "CIRCLE" && kind != "POLYLINE" &&
                kind != "LWPOLYLINE")
                skip(nameOf(kind));
        }
        open_ = true;
        return true;
    }

    // A group of the open entity; false when a polyline's vertices reach the element limit.
    bool group(int code, std::string_view value) {
        if (!open_) return true;
        if (kind_ == "LWPOLYLINE" && (code == 10 || code == 20 || code == 42)) return lwVertexGroup(code, value);
        if (kind_ == "VERTEX" && inPolyline_) {
            vertexGroups_.take(code, value);
            return true;
        }
        groups_.take(code, value);
        return true;
    }

    // The section ends: the open entity with it (and a polyline without its SEQEND).
    bool endSection() {
        if (!finish()) return false;
        return !inPolyline_ || polylineEnd(false);
    }

    // The file ends inside an entity section: the entity it ends in is left out.
    void cutOff() {
        result_.endedEarly = true;
        open_ = false;
        inPolyline_ = false;
    }

private:
    // An entity name as the notice shows it: a long name or one of other characters than
    // printable ASCII is counted with the other kinds.
    static std::string_view nameOf(std::string_view kind) {
        if (kind.size() > kLongestKindName) return "(other kinds)";
        for (char c : kind)
            if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) return "(other kinds)";
        return kind;
    }

    void skip(std::string_view kind) {
        for (SkippedEntities& s : result_.skipped) {
            if (s.kind == kind) {
                ++s.count;
                return;
            }
        }
        if (result_.skipped.size() >= kNamedSkippedKinds) kind = "(other kinds)";
        for (SkippedEntities& s : result_.skipped) {
            if (s.kind == kind) {
                ++s.count;
                return;
            }
        }
        result_.skipped.push_back({std::string(kind), 1});
    }

    // The open entity is whole: it is stored.
    bool finish() {
        if (!open_) return true;
        open_ = false;
        if (kind_ == "POINT") return point();
        if (kind_ == "LINE") return line();
        if (kind_ == "CIRCLE" || kind_ == "ARC") return round(kind_ == "ARC");
        if (kind_ == "LWPOLYLINE") {
            closed_ = flag(groups_, 1);
            return pieces(groups_, false);
        }
        if (kind_ == "POLYLINE") return polylineBegin();
        if (kind_ == "VERTEX" && inPolyline_) return polylineVertex();
        if (kind_ == "SEQEND" && inPolyline_) return polylineEnd(false);
        return true;
    }

    double number(std::string_view text, double factor) {
        const double v = dxfNumber(text) * factor;
        if (!sane(v)) bad_ = true;
        return v;
    }
    double first(const Groups& g, int code, double factor) {
        const std::string_view* v = g.find(code);
        return v ? number(*v, factor) : 0;
    }
    double coord(int code) { return first(groups_, code, scale_); }
    // An angle in degrees, to radians; beyond ten turns it is no drawing.
    double angle(int code) {
        const double degrees = first(groups_, code, 1);
        if (std::fabs(degrees) > kMaxArcAngleDegrees) bad_ = true;
        return degrees * kPi / 180;
    }
    static bool flag(const Groups& g, long long bit) {
        const std::string_view* v = g.find(70);
        return v && (static_cast<long long>(numericValue(*v)) & bit) != 0;
    }

    // The groups every entity may carry, taken into a fresh element.
    elmRecord common(const Groups& g, ElmKind kind) const {
        elmRecord e;
        e.elmKind = kind;
        if (const auto* v = g.find(8)) e.layerNo = wholeNumber16(*v);
        if (const auto* v = g.find(6)) e.lineType = sjisToUtf8(*v);
        if (const auto* v = g.find(62)) e.colorNo = wholeNumber16(*v);
        e.grpNo = slotNo_ == kLayoutSlot ? curGrpNo_ : 0;
        return e;
    }

    // A drawing seen from below (extrusion direction 0, 0, -1) has its x turned over.
    static bool fromBelow(const Groups& g) {
        const std::string_view* v = g.find(230);
        return v && dxfNumber(*v) < 0;
    }

    bool add(elmRecord e) {
        if (bad_ || !sane(e.elmLength) || !sane(e.startX) || !sane(e.startY) || !sane(e.endX) || !sane(e.endY)) {
            ++result_.droppedElements;
            return true;
        }
        if (slot_.elmCount() >= maxElements_) {
            result_.elementLimitHit = true;
            return false;
        }
        slot_.elms.push_back(std::move(e));
        return true;
    }

    bool point() {
        if (curGrpNo_ <= std::numeric_limits<std::int32_t>::max() - 100) curGrpNo_ += 100;
        const double x = coord(10), y = coord(20);
        if (bad_) {
            ++result_.droppedElements;
            return true;
        }
        elmRecord e = common(groups_, elmPoint);
        e.grpNo = 0;
        e.startX = e.endX = x;
        e.startY = e.endY = y;
        slot_.elms[0] = std::move(e);
        return true;
    }

    bool lineFrom(elmRecord e, double x1, double y1, double x2, double y2) {
        e.elmKind = elmLine;
        e.startX = x1;
        e.startY = y1;
        e.endX = x2;
        e.endY = y2;
        completeElement(e);
        return add(std::move(e));
    }

    // An arc counter-clockwise from `from` to `to` (radians), stored as the reader stores arcs.
    bool arcFrom(elmRecord e, double cx, double cy, double r, double from, double to) {
        if (!(r > 0)) bad_ = true;
        e.elmKind = elmArc;
        e.centerX = cx;
        e.centerY = cy;
        e.radius = r;
        e.startAng = from;
        e.endAng = to;
        completeElement(e);
        atMostOneTurn(e);
        return add(std::move(e));
    }

    bool line() {
        const double x1 = coord(10), y1 = coord(20), x2 = coord(11), y2 = coord(21);
        return lineFrom(common(groups_, elmLine), x1, y1, x2, y2);
    }

    bool round(bool isArc) {
        const double sign = fromBelow(groups_) ? -1 : 1;
        const double cx = sign * coord(10), cy = coord(20), r = coord(40);
        if (!(r >= 0)) bad_ = true;
        if (isArc) {
            double from = angle(50), to = angle(51);
            if (sign < 0) {
                const double turnedFrom = kPi - to;
                to = kPi - from;
                from = turnedFrom;
            }
            return arcFrom(common(groups_, elmArc), cx, cy, r, from, to);
        }
        elmRecord e = common(groups_, elmCircle);
        e.centerX = cx;
        e.centerY = cy;
        e.radius = r;
        completeElement(e);
        return add(std::move(e));
    }

    // Vertices beyond what the slot can still take as pieces are not kept: the polyline is
    // drawn as far as the limit and the reading stops there.
    bool roomFor(std::size_t vertices) const {
        const auto room = static_cast<std::size_t>(std::max<std::int32_t>(maxElements_ - slot_.elmCount(), 0));
        return vertices <= room + 1;
    }

    bool lwVertexGroup(int code, std::string_view value) {
        if (code == 10) {
            if (!roomFor(vertices_.size() + 1)) {
                open_ = false;
                pieces(groups_, true);
                result_.elementLimitHit = true;
                return false;
            }
            vertices_.push_back({number(value, scale_), 0, 0});
        } else if (!vertices_.empty()) {
            if (code == 20) vertices_.back().y = number(value, scale_);
            if (code == 42) vertices_.back().bulge = number(value, 1);
        }
        return true;
    }

    bool polylineBegin() {
        // 3-D polylines (8), meshes (16) and polyface meshes (64) are no outline.
        if (flag(groups_, 8) || flag(groups_, 16 | 64)) {
            skip(flag(groups_, 8) ? "POLYLINE (3-D)" : "POLYLINE (mesh)");
            inSkippedPolyline_ = true;
            return true;
        }
        polyline_ = groups_;
        closed_ = flag(groups_, 1);
        polylineVertices_.clear();
        polylineBad_ = false;
        inPolyline_ = true;
        return true;
    }

    bool polylineVertex() {
        // A spline frame's control point (16) is not on the curve; the fitted vertices are.
        if (flag(vertexGroups_, 16)) {
            vertexGroups_.clear();
            return true;
        }
        if (!roomFor(polylineVertices_.size() + 1)) {
            polylineEnd(true);
            result_.elementLimitHit = true;
            return false;
        }
        Vertex v{first(vertexGroups_, 10, scale_), first(vertexGroups_, 20, scale_), first(vertexGroups_, 42, 1)};
        vertexGroups_.clear();
        if (bad_) polylineBad_ = true;
        polylineVertices_.push_back(v);
        return true;
    }

    bool polylineEnd(bool cutAtLimit) {
        inPolyline_ = false;
        vertices_.swap(polylineVertices_);
        polylineVertices_.clear();
        bad_ = polylineBad_;
        return pieces(polyline_, cutAtLimit);
    }

    // Each piece from a vertex to the next (and back to the first when closed, unless the
    // vertices were cut at the limit): a line, or an arc that turns by 4 atan(bulge),
    // counter-clockwise when the bulge is positive. A vertex that is no drawing drops the
    // whole polyline.
    bool pieces(const Groups& g, bool cutAtLimit) {
        std::vector<Vertex> vs;
        vs.swap(vertices_);
        if (bad_) {
            ++result_.droppedElements;
            return !cutAtLimit;
        }
        if (fromBelow(g)) {
            for (Vertex& v : vs) {
                v.x = -v.x;
                v.bulge = -v.bulge;
            }
        }
        const elmRecord base = common(g, elmLine);
        const bool closing = closed_ && !cutAtLimit;
        const std::size_t count = closing ? vs.size() : (vs.empty() ? 0 : vs.size() - 1);
        for (std::size_t i = 0; i < count; ++i) {
            const Vertex& a = vs[i];
            const Vertex& b = vs[(i + 1) % vs.size()];
            const double chord = calcDistance(a.x, a.y, b.x, b.y);
            if (chord == 0) continue;  // a repeated vertex draws nothing
            bool going = true;
            if (a.bulge == 0) {
                going = lineFrom(base, a.x, a.y, b.x, b.y);
            } else {
                const double turn = 4 * std::atan(a.bulge);
                // The centre lies c / (2 tan(turn / 2)) left of the chord's middle.
                const double toCentre = chord / (2 * std::tan(turn / 2));
                const double nx = -(b.y - a.y) / chord, ny = (b.x - a.x) / chord;
                const double cx = (a.x + b.x) / 2 + nx * toCentre, cy = (a.y + b.y) / 2 + ny * toCentre;
                const double r = std::fabs(chord / (2 * std::sin(turn / 2)));
                const double angA = std::atan2(a.y - cy, a.x - cx), angB = std::atan2(b.y - cy, b.x - cx);
                going = turn > 0 ? arcFrom(base, cx, cy, r, angA, angB) : arcFrom(base, cx, cy, r, angB, angA);
            }
            bad_ = false;
            if (!going) return false;
        }
        return !cutAtLimit;
    }

    int slotNo_;
    ViewSlot& slot_;
    std::int32_t maxElements_;
    double scale_;
    DxfReadResult& result_;
    std::string_view kind_;
    Groups groups_, vertexGroups_, polyline_;
    std::vector<Vertex> vertices_, polylineVertices_;
    bool open_ = false, bad_ = false, closed_ = false;
    bool inPolyline_ = false, polylineBad_ = false, inSkippedPolyline_ = false;
    std::int32_t curGrpNo_ = 1000;
};

// The header's $INSUNITS (70), 0 when there is none. Only the HEADER section is read.
int headerUnits(std::string_view text) {
    if (text.find("$INSUNITS") == std::string_view::npos) return 0;
    PairCursor in(text);
    double code = 0;
    std::string_view value;
    bool inHeader = false;
    while (in.next(code, value)) {
        if (code == 0 && value == "SECTION") {
            if (!in.next(code, value)) return 0;
            inHeader = code == 2 && value == "HEADER";
        } else if (code == 0 && value == "ENDSEC") {
            if (inHeader) return 0;
        } else if (inHeader && code == 9 && value == "$INSUNITS") {
            if (!in.next(code, value) || code != 70) return 0;
            const double units = roundHalfEven(numericValue(value));
            return std::fabs(units) < 1e6 ? static_cast<int>(units) : -1;
        }
    }
    return 0;
}

}  // namespace

namespace {

// The first $ACADVER pair and the pair after it; false when there is none.
bool versionPair(std::string_view text, double& code, std::string_view& value) {
    if (text.find("$ACADVER") == std::string_view::npos) return false;
    PairCursor in(text);
    while (in.next(code, value)) {
        if (code == 9 && value == "$ACADVER") return in.next(code, value);
    }
    return false;
}

}  // namespace

bool isTaggedDxf(std::string_view text) {
    double code = 0;
    std::string_view value;
    return versionPair(text, code, value) && code == 1 && value != "AC1006";
}

bool namesDxfVersion(std::string_view text) {
    double code = 0;
    std::string_view value;
    return versionPair(text, code, value);
}

void readTaggedDrawing(std::string_view text, int slotNo, ViewSlot& slot, std::int32_t maxElements,
                       DxfReadResult& result) {
    const int units = headerUnits(text);
    double scale = 1;
    if (units != 0 && units != 4) {
        result.insUnits = units;
        result.unitScale = millimetresPerUnit(units);
        if (result.unitScale != 0) scale = result.unitScale;
    }
    TaggedReader reader(slotNo, slot, maxElements, scale, result);
    PairCursor in(text);
    double code = 0;
    std::string_view value;
    bool inSection = false, inEntities = false;
    while (in.next(code, value)) {
        if (code == 0 && value == "SECTION") {
            // A section opened inside the entities closes them, as a missing ENDSEC would.
            if (inEntities && !reader.endSection()) return;
            inSection = true;
            if (!in.next(code, value)) break;
            inEntities = code == 2 && value == "ENTITIES";
        } else if (code == 0 && value == "ENDSEC") {
            if (inEntities && !reader.endSection()) return;
            inSection = inEntities = false;
        } else if (inEntities) {
            if (code == 0 ? !reader.begin(value) : !reader.group(static_cast<int>(code), value)) return;
        }
    }
    if (inSection) {
        if (inEntities) reader.cutOff();
        result.endedEarly = true;
    }
}

}  // namespace pendrake
