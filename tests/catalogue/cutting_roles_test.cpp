// The R2000 cutting files of the bundled patterns: roles on their layers, one contour direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_support.h"
#include "support/dxf_records.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

// The bulge belongs to the piece that starts at this vertex. Four times its arctangent is the
// piece's signed turn, positive counterclockwise, so 0 is a straight piece and 1 a half circle.
struct Vertex {
    double x = 0, y = 0, bulge = 0;
};

// One entity of an R2000 file.
struct CutEntity {
    std::string kind, layer;
    bool closed = false;
    std::vector<Vertex> at;  // LWPOLYLINE vertices; LINE its two ends
    double cx = 0, cy = 0, r = 0, a0 = 0, a1 = 0;
};

// Codes 20 and 42 attach to the vertex last started by code 10 (or 11 on a line), so they rely on
// following it in the record. Values go through atof, so text reads as 0; the layer is kept as
// written, untrimmed.
std::vector<CutEntity> readR2000(const std::string& dxf) {
    std::vector<CutEntity> out;
    for (const auto& record : testing::dxfRecords(dxf)) {
        CutEntity* e = &out.emplace_back();
        e->kind = record.type;
        for (const auto& [c, value] : record.tags) {
            const double v = std::atof(value.c_str());
            if (c == 8) e->layer = value;
            if (e->kind == "LWPOLYLINE") {
                if (c == 70) e->closed = (std::stoi(value) & 1) != 0;
                if (c == 10) e->at.push_back({v, 0, 0});
                if (c == 20) e->at.back().y = v;
                if (c == 42) e->at.back().bulge = v;
            } else if (e->kind == "LINE") {
                if (c == 10) e->at.push_back({v, 0, 0});
                if (c == 20) e->at.back().y = v;
                if (c == 11) e->at.push_back({v, 0, 0});
                if (c == 21) e->at.back().y = v;
            } else {
                if (c == 10) e->cx = v;
                if (c == 20) e->cy = v;
                if (c == 40) e->r = v;
                if (c == 50) e->a0 = v;
                if (c == 51) e->a1 = v;
            }
        }
    }
    return out;
}

// Length of a polyline piece from a to b with a's bulge.
double pieceLength(const Vertex& a, const Vertex& b) {
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (a.bulge == 0) return chord;
    // The arc's length is its radius times its turn, with radius chord / (2 sin(turn / 2)). A
    // bulge of 1 turns by pi, so a chord of 10 gives radius 5 and length 5 pi, about 15.71.
    const double turn = 4 * std::atan(std::fabs(a.bulge));
    return chord / (2 * std::sin(turn / 2)) * turn;
}

double polylineLength(const CutEntity& p) {
    double sum = 0;
    const std::size_t n = p.at.size();
    for (std::size_t i = 0; i + 1 < n; ++i) sum += pieceLength(p.at[i], p.at[i + 1]);
    // Only a closed polyline adds the piece back to its first vertex, and that piece is bulged by
    // the last vertex.
    if (p.closed && n > 0) sum += pieceLength(p.at[n - 1], p.at[0]);
    return sum;
}

// Twice the signed area of a closed polyline, the bulges' segments included: positive
// counter-clockwise.
double signedArea(const CutEntity& p) {
    double a = 0;
    const std::size_t n = p.at.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& u = p.at[i];
        const Vertex& w = p.at[(i + 1) % n];
        a += u.x * w.y - w.x * u.y;
        if (u.bulge != 0) {
            const double turn = 4 * std::atan(u.bulge);
            const double chord = std::hypot(w.x - u.x, w.y - u.y);
            const double r = chord / (2 * std::sin(std::fabs(turn) / 2));
            a += r * r * (turn - std::sin(turn));
        }
    }
    return a;
}

// The cutting file of a pattern at its defaults and the layout report of its drawing.
struct Cut {
    std::vector<CutEntity> entities;
    std::string report;
};

// The pattern is built, written as plain DXF, then turned by the layout command into the R2000
// file; the report is what layout prints. The steps are EXPECTs, so a failure still reads whatever
// cut.dxf holds.
Cut cutOf(const PatternSource& p, const ScratchDir& dir) {
    const fs::path lay = dir.path() / "p.lay", plain = dir.path() / "p.dxf", cut = dir.path() / "cut.dxf";
    const auto built = runCli({"template", "build", p.path.string(), "-o", lay.string()});
    EXPECT_EQ(built.status, 0) << built.err;
    const auto gen = runCli({"generate", lay.string(), "-o", plain.string(), "--format", "dxf"});
    EXPECT_EQ(gen.status, 0) << gen.err;
    const auto layout = runCli({"layout", plain.string(), "-o", cut.string(), "--format", "dxf2000"});
    EXPECT_EQ(layout.status, 0) << layout.err;
    return {readR2000(readFile(cut)), layout.out};
}

// The number before " ミリ" on the report line that starts with `head`.
double reportedLength(const std::string& report, const std::string& head) {
    const auto at = report.find(head);
    if (at == std::string::npos) return -1;
    const auto end = report.find(" ミリ", at);
    const auto comma = report.rfind(", ", end);
    return std::atof(report.substr(comma + 2, end - comma - 2).c_str());
}

TEST(CuttingRoles, BoxAndTrayOutlinesAreOneClosedCutContourWithTheBendLinesApart) {
    int checked = 0;
    for (const PatternSource& p : bundledPatterns()) {
        if (p.type != "箱・トレイ展開") continue;
        SCOPED_TRACE(p.path.string());
        ScratchDir dir("cut-roles");
        const Cut cut = cutOf(p, dir);
        std::vector<const CutEntity*> outlines;
        int bends = 0;
        double bendLength = 0;
        for (const CutEntity& e : cut.entities) {
            // CUT entities are collected as outlines; every other entity must be a BEND line, and
            // its length adds to the bend total.
            if (e.layer == "CUT") {
                outlines.push_back(&e);
            } else {
                EXPECT_EQ(e.layer, "BEND") << e.kind;
                EXPECT_EQ(e.kind, "LINE");  // drawn as lines, written as lines
                ASSERT_EQ(e.at.size(), 2u);
                ++bends;
                bendLength += std::hypot(e.at[1].x - e.at[0].x, e.at[1].y - e.at[0].y);
            }
        }
        ASSERT_EQ(outlines.size(), 1u);
        const CutEntity& outline = *outlines[0];
        EXPECT_EQ(outline.kind, "LWPOLYLINE");
        EXPECT_TRUE(outline.closed);
        EXPECT_GE(bends, 4);
        // What is cut is the outline's perimeter, nothing more; the bend lines are told apart.
        EXPECT_NEAR(reportedLength(cut.report, "切断:"), polylineLength(outline), 0.01);
        EXPECT_NE(cut.report.find("曲げ線 " + std::to_string(bends) + " 本 , "), std::string::npos) << cut.report;
        EXPECT_NEAR(reportedLength(cut.report, "曲げ線"), bendLength, 0.01);
        // The total allows 0.02, the sum of the two 0.01 margins of its parts.
        EXPECT_NEAR(reportedLength(cut.report, "総要素:"), polylineLength(outline) + bendLength, 0.02);
        EXPECT_NE(cut.report.find("閉じた輪郭 1 個 , 開いた線 0 個"), std::string::npos) << cut.report;
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

// The polyline as points, each bulged piece in 32 chords; and a point on its first piece.
std::vector<Vertex> flattened(const CutEntity& p, Vertex& sample) {
    std::vector<Vertex> out;
    const std::size_t n = p.at.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex& u = p.at[i];
        const Vertex& w = p.at[(i + 1) % n];
        const int steps = u.bulge == 0 ? 1 : 32;
        const double turn = 4 * std::atan(u.bulge);
        const double chord = std::hypot(w.x - u.x, w.y - u.y);
        // The centre lies left of the chord for a positive (counterclockwise) turn below a
        // half turn, at c / (2 tan(turn / 2)) from the chord's middle.
        const double r = u.bulge == 0 ? 0 : std::fabs(chord / (2 * std::sin(turn / 2)));
        const double mx = (u.x + w.x) / 2, my = (u.y + w.y) / 2;
        // The distance is signed with the turn, so a negative bulge puts the centre on the right.
        // A bulge of 1 turns by pi, tan(pi / 2) is huge, and the centre falls on the chord's
        // middle.
        const double toCentre = u.bulge == 0 ? 0 : chord / (2 * std::tan(turn / 2));
        const double nx = -(w.y - u.y) / chord, ny = (w.x - u.x) / chord;
        const double cx = mx + nx * toCentre, cy = my + ny * toCentre;
        const double a0 = std::atan2(u.y - cy, u.x - cx);
        for (int k = 0; k < steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            if (u.bulge == 0) {
                out.push_back({u.x + (w.x - u.x) * t, u.y + (w.y - u.y) * t, 0});
            } else {
                out.push_back({cx + r * std::cos(a0 + turn * t), cy + r * std::sin(a0 + turn * t), 0});
            }
        }
        if (i == 0) {
            sample = u.bulge == 0 ? Vertex{mx, my, 0} : Vertex{cx + r * std::cos(a0 + turn / 2), cy + r * std::sin(a0 + turn / 2), 0};
        }
    }
    return out;
}

bool inside(const std::vector<Vertex>& poly, const Vertex& p) {
    bool in = false;
    // This is an even-odd test along a ray to +x: each edge that crosses the point's height to its
    // right flips the result. j starts at the last point so the closing edge counts, and level
    // edges never pass the first test.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < poly[j].x + (p.y - poly[j].y) * (poly[i].x - poly[j].x) / (poly[i].y - poly[j].y)) {
            in = !in;
        }
    }
    return in;
}

// Each closed polyline on CUT counts the other closed contours whose ring holds its sample point.
// At even depth it is an outline and must run counterclockwise; at odd depth it is a hole and must
// run clockwise. Circles are not checked and only count as containers.
TEST(CuttingRoles, EveryPatternsContoursRunOneWay) {
    int outer = 0, holes = 0;
    for (const PatternSource& p : bundledPatterns()) {
        SCOPED_TRACE(p.path.string());
        ScratchDir dir("cut-direction");
        const Cut cut = cutOf(p, dir);
        struct Closed {
            const CutEntity* e;
            std::vector<Vertex> poly;
            Vertex sample;
        };
        std::vector<Closed> closed;
        for (const CutEntity& e : cut.entities) {
            if (e.layer != "CUT") continue;
            if (e.kind == "LWPOLYLINE" && e.closed) {
                Closed c{&e, {}, {}};
                c.poly = flattened(e, c.sample);
                closed.push_back(c);
            } else if (e.kind == "CIRCLE") {
                Closed c{&e, {}, {}};
                for (int k = 0; k < 128; ++k)
                    c.poly.push_back({e.cx + e.r * std::cos(k * 2 * M_PI / 128), e.cy + e.r * std::sin(k * 2 * M_PI / 128), 0});
                closed.push_back(c);
            }
        }
        for (const Closed& c : closed) {
            if (c.e->kind != "LWPOLYLINE") continue;
            int depth = 0;
            for (const Closed& o : closed)
                if (&o != &c && inside(o.poly, c.sample)) ++depth;
            const bool ccw = signedArea(*c.e) > 0;
            EXPECT_EQ(ccw, depth % 2 == 0) << "contour at depth " << depth;
            (depth % 2 == 0 ? outer : holes) += 1;
        }
    }
    // The catalogue has both kinds: plates with slots, rings with their bores.
    EXPECT_GT(outer, 30);
    EXPECT_GT(holes, 5);
}

// One piece of a cutting file, without its direction: its ends in order of x then y, and
// a point half way along it (the arc's middle for bulged pieces and arcs).
struct Piece {
    std::string layer;
    bool circle = false;
    Vertex a, b, mid;  // circles: a is the centre, mid.x the radius
};

// The bulge is the sagitta over half the chord, so the arc's middle lies bulge × chord / 2 off the
// chord's middle, to the right going from u to w for a positive bulge: (0,0) to (10,0) with bulge
// 1 gives (5, -5).
Vertex bulgeMiddle(const Vertex& u, const Vertex& w) {
    const double mx = (u.x + w.x) / 2, my = (u.y + w.y) / 2;
    if (u.bulge == 0) return {mx, my, 0};
    const double chord = std::hypot(w.x - u.x, w.y - u.y);
    const double sagitta = u.bulge * chord / 2;  // right of the chord for a positive bulge
    return {mx + (w.y - u.y) / chord * sagitta, my - (w.x - u.x) / chord * sagitta, 0};
}

// Each piece keeps its ends sorted by x then y, so direction is forgotten, and its middle, which
// tells a bulged piece from a straight one with the same ends. An open polyline of n vertices
// gives n − 1 pieces and a closed one gives n.
std::vector<Piece> piecesOf(const std::vector<CutEntity>& entities) {
    std::vector<Piece> out;
    const auto add = [&](const std::string& layer, Vertex a, Vertex b, Vertex mid) {
        if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
        out.push_back({layer, false, a, b, mid});
    };
    for (const CutEntity& e : entities) {
        if (e.kind == "LWPOLYLINE") {
            const std::size_t n = e.at.size();
            for (std::size_t i = 0; i + 1 < n + (e.closed ? 1 : 0); ++i) {
                const Vertex& u = e.at[i];
                const Vertex& w = e.at[(i + 1) % n];
                add(e.layer, u, w, bulgeMiddle(u, w));
            }
        } else if (e.kind == "LINE") {
            add(e.layer, e.at[0], e.at[1], bulgeMiddle(e.at[0], e.at[1]));
        } else if (e.kind == "ARC") {
            // The end angle is unwrapped past the start: 350 to 10 degrees becomes 350 to 370,
            // whose middle is 0.
            const double a0 = e.a0 * M_PI / 180, a1 = e.a1 * M_PI / 180 + (e.a1 < e.a0 ? 2 * M_PI : 0);
            const auto at = [&](double t) { return Vertex{e.cx + e.r * std::cos(t), e.cy + e.r * std::sin(t), 0}; };
            add(e.layer, at(a0), at(a1), at((a0 + a1) / 2));
        } else if (e.kind == "CIRCLE") {
            out.push_back({e.layer, true, {e.cx, e.cy, 0}, {e.cx, e.cy, 0}, {e.r, 0, 0}});
        }
    }
    return out;
}

// The pieces moved so that their lowest point coordinates are 0.
void toOrigin(std::vector<Piece>& pieces) {
    double minX = 1e300, minY = 1e300;
    for (const Piece& p : pieces) {
        for (const Vertex* v : {&p.a, &p.b, &p.mid}) {
            if (p.circle && v == &p.mid) continue;
            minX = std::min(minX, v->x);
            minY = std::min(minY, v->y);
        }
    }
    for (Piece& p : pieces) {
        for (Vertex* v : {&p.a, &p.b, &p.mid}) {
            if (p.circle && v == &p.mid) continue;
            v->x -= minX;
            v->y -= minY;
        }
    }
}

bool near(const Vertex& u, const Vertex& w) { return std::fabs(u.x - w.x) < 1e-3 && std::fabs(u.y - w.y) < 1e-3; }

// The cutting file goes through layout with --rotate and --mirror. The result must hold the same
// entities by layer, kind and closure, and the same pieces once the expected turn and mirror are
// applied and both sides are moved to the origin.
TEST(CuttingRoles, CuttingFileReadsBackTurnedAndMirrored) {
    for (const PatternSource& p : bundledPatterns()) {
        SCOPED_TRACE(p.path.string());
        ScratchDir dir("cut-roundtrip");
        const fs::path lay = dir.path() / "p.lay", cut = dir.path() / "cut.dxf", back = dir.path() / "back.dxf";
        ASSERT_EQ(runCli({"template", "build", p.path.string(), "-o", lay.string()}).status, 0);
        ASSERT_EQ(runCli({"generate", lay.string(), "-o", cut.string(), "--format", "dxf2000"}).status, 0);
        const auto turned = runCli({"layout", cut.string(), "--rotate", "--mirror", "-o", back.string(), "--format", "dxf2000"});
        ASSERT_EQ(turned.status, 0) << turned.err;
        const std::vector<CutEntity> before = readR2000(readFile(cut)), after = readR2000(readFile(back));

        // The same contours: as many of each kind on each layer, closed as before.
        const auto census = [](const std::vector<CutEntity>& es) {
            std::map<std::string, int> n;
            // Keys take the form CUT/LWPOLYLINE/closed; open entities have no /closed part.
            for (const CutEntity& e : es) ++n[e.layer + "/" + e.kind + (e.closed ? "/closed" : "")];
            return n;
        };
        EXPECT_EQ(census(after), census(before));

        // The same pieces, turned by 90 degrees counterclockwise, then mirrored left to right.
        std::vector<Piece> want = piecesOf(before), got = piecesOf(after);
        for (Piece& q : want) {
            for (Vertex* v : {&q.a, &q.b, &q.mid}) {
                if (q.circle && v == &q.mid) continue;
                *v = Vertex{v->y, v->x, 0};  // (x, y) turned is (-y, x), mirrored (y, x)
            }
            // Swapping x and y can reverse the order of the ends, so they are sorted again as
            // piecesOf does.
            if (!q.circle && (q.b.x < q.a.x || (q.b.x == q.a.x && q.b.y < q.a.y))) std::swap(q.a, q.b);
        }
        toOrigin(want);
        toOrigin(got);
        ASSERT_EQ(got.size(), want.size());
        // Each found piece is marked as taken, so pieces that coincide each need their own
        // partner; the search is greedy, and the first match wins.
        std::vector<bool> taken(got.size(), false);
        for (const Piece& w : want) {
            bool found = false;
            for (std::size_t i = 0; i < got.size() && !found; ++i) {
                const Piece& g = got[i];
                if (taken[i] || g.layer != w.layer || g.circle != w.circle) continue;
                const bool same = g.circle ? near(g.a, w.a) && std::fabs(g.mid.x - w.mid.x) < 1e-3
                                           : near(g.a, w.a) && near(g.b, w.b) && near(g.mid, w.mid);
                if (same) taken[i] = found = true;
            }
            EXPECT_TRUE(found) << w.layer << " piece from " << w.a.x << "," << w.a.y << " to " << w.b.x << "," << w.b.y;
        }
    }
}

}  // namespace
}  // namespace pendrake::catalogue
