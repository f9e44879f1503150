// Entities of DXF files by strict pairs of code and value lines; LWPOLYLINE pieces as lines and arcs.
#include "dxf/dxf_tagged_reader.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "base/sjis.h"
#include "dxf/dxf_reader.h"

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

struct Group {
    int code;
    std::string_view value;
};

bool sane(double v) { return std::isfinite(v) && std::fabs(v) <= kMaxDrawingValue; }

class TaggedReader {
public:
    TaggedReader(int slotNo, ViewSlot& slot, std::int32_t maxElements, TaggedReadResult& result)
        : slotNo_(slotNo), slot_(slot), maxElements_(maxElements), result_(result) {}

    // False when the element limit stops the reading.
    bool entity(std::string_view kind, const std::vector<Group>& groups) {
        groups_ = &groups;
        bad_ = false;
        if (kind == "POINT") return point();
        if (kind == "LINE") return line();
        if (kind == "CIRCLE" || kind == "ARC") return round(kind == "ARC");
        if (kind == "LWPOLYLINE") return polyline();
        return true;
    }

private:
    double number(std::string_view text) {
        const double v = numericValue(text);
        if (!sane(v)) bad_ = true;
        return v;
    }

    // The groups every entity may carry, taken into a fresh element.
    elmRecord common(ElmKind kind) const {
        elmRecord e;
        e.elmKind = kind;
        for (const Group& g : *groups_) {
            if (g.code == 8) e.layerNo = wholeNumber16(g.value);
            if (g.code == 6) e.lineType = sjisToUtf8(g.value);
            if (g.code == 62) e.colorNo = wholeNumber16(g.value);
        }
        e.grpNo = slotNo_ == kLayoutSlot ? curGrpNo_ : 0;
        return e;
    }

    // A drawing seen from below (extrusion direction 0, 0, -1) has its x turned over.
    bool fromBelow() const {
        for (const Group& g : *groups_)
            if (g.code == 230) return numericValue(g.value) < 0;
        return false;
    }

    double first(int code, double fallback = 0) {
        for (const Group& g : *groups_)
            if (g.code == code) return number(g.value);
        return fallback;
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
        const double x = first(10), y = first(20);
        if (bad_) {
            ++result_.droppedElements;
            return true;
        }
        elmRecord e = common(elmPoint);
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
        return add(std::move(e));
    }

    bool line() {
        const double x1 = first(10), y1 = first(20), x2 = first(11), y2 = first(21);
        return lineFrom(common(elmLine), x1, y1, x2, y2);
    }

    bool round(bool isArc) {
        const double sign = fromBelow() ? -1 : 1;
        const double cx = sign * first(10), cy = first(20), r = first(40);
        if (!(r >= 0)) bad_ = true;
        if (isArc) {
            double from = first(50) * kPi / 180, to = first(51) * kPi / 180;
            if (sign < 0) {
                const double turnedFrom = kPi - to;
                to = kPi - from;
                from = turnedFrom;
            }
            return arcFrom(common(elmArc), cx, cy, r, from, to);
        }
        elmRecord e = common(elmCircle);
        e.centerX = cx;
        e.centerY = cy;
        e.radius = r;
        completeElement(e);
        return add(std::move(e));
    }

    struct Vertex {
        double x = 0, y = 0, bulge = 0;
    };

    // Each piece from a vertex to the next (and back to the first when closed): a line, or
    // an arc that turns by 4 atan(bulge), counter-clockwise when the bulge is positive.
    bool polyline() {
        std::vector<Vertex> vs;
        bool closed = false;
        for (const Group& g : *groups_) {
            if (g.code == 70) closed = (static_cast<long long>(numericValue(g.value)) & 1) != 0;
            if (g.code == 10) vs.push_back({number(g.value), 0, 0});
            if (vs.empty()) continue;
            if (g.code == 20) vs.back().y = number(g.value);
            if (g.code == 42) vs.back().bulge = number(g.value);
        }
        if (bad_) {
            ++result_.droppedElements;
            return true;
        }
        if (fromBelow()) {
            for (Vertex& v : vs) {
                v.x = -v.x;
                v.bulge = -v.bulge;
            }
        }
        const elmRecord base = common(elmLine);
        const std::size_t pieces = closed ? vs.size() : (vs.empty() ? 0 : vs.size() - 1);
        for (std::size_t i = 0; i < pieces; ++i) {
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
        return true;
    }

    int slotNo_;
    ViewSlot& slot_;
    std::int32_t maxElements_;
    TaggedReadResult& result_;
    const std::vector<Group>* groups_ = nullptr;
    bool bad_ = false;
    std::int32_t curGrpNo_ = 1000;
};

}  // namespace

bool isTaggedDxf(std::string_view header) {
    PairCursor in(header);
    double code = 0;
    std::string_view value;
    while (in.next(code, value)) {
        if (code == 9 && value == "$ACADVER") {
            if (!in.next(code, value)) return false;
            return code == 1 && value != "AC1006";
        }
    }
    return false;
}

TaggedReadResult readTaggedEntities(std::string_view entities, int slotNo, ViewSlot& slot, std::int32_t maxElements) {
    TaggedReadResult result;
    TaggedReader reader(slotNo, slot, maxElements, result);
    PairCursor in(entities);
    double code = 0;
    std::string_view value, kind;
    std::vector<Group> groups;
    bool open = false;
    while (in.next(code, value)) {
        if (code != 0) {
            if (open) groups.push_back({static_cast<int>(code), value});
            continue;
        }
        if (open && !reader.entity(kind, groups)) return result;
        if (value == "ENDSEC") return result;
        kind = value;
        groups.clear();
        open = true;
    }
    if (open) reader.entity(kind, groups);
    return result;
}

}  // namespace pendrake
