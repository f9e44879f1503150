// Every set of values a bundled pattern accepts makes a part that can be cut, judged by GEOS
// on the cutting contours (not by the program's own contour code).
#include <gtest/gtest.h>

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "catalogue/catalogue_support.h"
#include "edit/layout_export.h"
#include "pipeline/generation_run.h"
#include "pipeline/parameter_box.h"
#include "pipeline/template_text.h"
#include "view/load_slot.h"

namespace pendrake::catalogue {
namespace {

constexpr double kTwoPi = 6.283185307179586;
// Arcs become chords whose sagitta is at most this (mm); distances are judged with the
// tolerance below, which covers the sagitta and the rounding of the drawing's numbers.
constexpr double kSagitta = 0.0005;
constexpr double kTolerance = 0.005;
constexpr double kDefaultThickness = 2.0;
constexpr int kSetsPerPattern = 400;
// A sheet's thickness is drawn up to this many times its default, past the fixed webs (3 and
// 5 mm) that some patterns keep beside the thickness.
constexpr double kThicknessSpan = 4.0;

// Patterns whose checks do not yet refuse every broken part, with the first rule the search
// found broken; they are drawn but not judged. Every other pattern is held to every rule.
const std::map<std::string, std::string> kKnownBroken = {
};

class QuietHooks : public ViewHooks {
public:
    void showWindow(ViewWindow) override {}
    void hideWindow(ViewWindow) override {}
    port::DrawingSurface* surfaceOf(int) override { return nullptr; }
    bool picksOnScreen() const override { return false; }
    void setLayoutSize(const LayoutSize&) override {}
    void setLayoutStats(const LayoutStats&) override {}
    void showProgress(int, int) override {}
    void setProgress(int) override {}
    void hideProgress() override {}
};

void geosQuiet(const char*, void*) {}

// One GEOS context for the test, and owned geometries.
struct Geos {
    GEOSContextHandle_t h;
    Geos() : h(GEOS_init_r()) {
        GEOSContext_setNoticeMessageHandler_r(h, geosQuiet, nullptr);
        GEOSContext_setErrorMessageHandler_r(h, geosQuiet, nullptr);
    }
    ~Geos() { GEOS_finish_r(h); }
};
Geos& geos() {
    static Geos g;
    return g;
}
struct GeomFree {
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(geos().h, g); }
};
using Geom = std::unique_ptr<GEOSGeometry, GeomFree>;

using Ring = std::vector<CutPoint>;

void addArc(Ring& ring, CutPoint c, double r, double a0, double sweep) {
    const double step = r > kSagitta ? 2.0 * std::acos(1.0 - kSagitta / r) : kTwoPi;
    const int n = std::clamp(static_cast<int>(std::ceil(std::fabs(sweep) / step)), 4, 4000);
    for (int i = 1; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        ring.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

// The contour as points, first point repeated at the end when closed.
Ring flatten(const Contour& c) {
    Ring ring;
    if (c.isCircle) {
        ring.push_back({c.center.x + c.radius, c.center.y});
        addArc(ring, c.center, c.radius, 0, kTwoPi);
        ring.back() = ring.front();
        return ring;
    }
    if (c.segments.empty()) return ring;
    ring.push_back(c.segments.front().start);
    for (const auto& s : c.segments) {
        if (s.isArc) {
            addArc(ring, s.center, s.radius, s.startAng, s.sweep);
            ring.back() = s.end;
        } else {
            ring.push_back(s.end);
        }
    }
    if (c.closed) ring.back() = ring.front();
    return ring;
}

GEOSCoordSequence* sequence(const Ring& ring) {
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos().h, static_cast<unsigned>(ring.size()), 2);
    for (unsigned i = 0; i < ring.size(); ++i) GEOSCoordSeq_setXY_r(geos().h, seq, i, ring[i].x, ring[i].y);
    return seq;
}

Geom lineOf(const Ring& ring) {
    if (ring.size() < 2) return Geom(nullptr);
    return Geom(GEOSGeom_createLineString_r(geos().h, sequence(ring)));
}

Geom polygonOf(const Ring& ring) {
    if (ring.size() < 4) return Geom(nullptr);
    GEOSGeometry* shell = GEOSGeom_createLinearRing_r(geos().h, sequence(ring));
    if (!shell) return Geom(nullptr);
    return Geom(GEOSGeom_createPolygon_r(geos().h, shell, nullptr, 0));
}

struct Caption {
    int row;
    std::string text;
};

bool captionHas(const std::string& caption, const char* word) { return caption.find(word) != std::string::npos; }

// A box counting features: 穴数, 行数, 列数 and the like.
bool isCountBox(const std::string& caption) { return captionHas(caption, "数") && !captionHas(caption, "係数"); }
// A box choosing by number among the choices its caption names, as 逃げ1角2丸 does: two digits
// with words between them.
bool isChoiceBox(const std::string& caption) {
    const std::size_t first = caption.find_first_of("0123456789");
    if (first == std::string::npos) return false;
    const std::size_t word = caption.find_first_not_of("0123456789", first);
    return word != std::string::npos && caption.find_first_of("0123456789", word) != std::string::npos;
}
bool isThicknessBox(const std::string& caption) {
    return captionHas(caption, "板厚") || caption == "T" || (caption.size() > 1 && caption.back() == 'T' && captionHas(caption, "厚"));
}

struct Drawn {
    bool accepted = false;
    ContourSet contours;
};

Drawn draw(const TemplateTables& tables, const ChecksFile& checks, const EnteredTexts& boxes) {
    RunObserver quiet;
    GenerationRun run(tables, quiet);
    run.setChecks(checks);
    std::optional<SlotDrawing> drawing = run.runDrawing(boxes, "pattern.lay", kLayoutSlot);
    Drawn out;
    if (!drawing) return out;
    DrawingStore store;
    QuietHooks hooks;
    loadSlot(store, kLayoutSlot, std::move(*drawing), hooks);
    const ViewSlot& slot = store.slot(kLayoutSlot);
    if (!readableBack(slot)) return out;  // the export refuses it with a message
    out.accepted = true;
    out.contours = cuttingContours(slot);
    return out;
}

struct Features {
    int closedCuts = 0;
    int bendLines = 0;
};

Features featuresOf(const ContourSet& set) {
    Features f;
    for (const auto& c : set.contours) {
        if (c.role == LineRole::bend) ++f.bendLines;
        else if (c.closed) ++f.closedCuts;
    }
    return f;
}

// The rules a part that can be cut meets; the first broken one, empty when none is.
std::string brokenRule(const ContourSet& set, double thickness, bool openPattern) {
    if (set.contours.empty()) return "no contour at all";
    struct Piece {
        Geom polygon, ring;
        double area = 0;
        int parent = -1;
    };
    std::vector<Piece> closed;
    std::vector<Geom> bends;
    for (const auto& c : set.contours) {
        const Ring ring = flatten(c);
        if (c.role == LineRole::bend) {
            Geom line = lineOf(ring);
            if (!line) return "a bend line of no length";
            bends.push_back(std::move(line));
            continue;
        }
        if (!c.closed) {
            if (openPattern) continue;
            return "an open cut contour";
        }
        Piece p;
        p.polygon = polygonOf(ring);
        if (!p.polygon || GEOSisValid_r(geos().h, p.polygon.get()) != 1)
            return "a cut contour that is not simple (crosses or touches itself, or encloses nothing)";
        p.ring = lineOf(ring);
        GEOSArea_r(geos().h, p.polygon.get(), &p.area);
        if (!(p.area > kTolerance * kTolerance)) return "a cut contour enclosing no area";
        closed.push_back(std::move(p));
    }
    if (closed.empty()) return openPattern ? "" : "no closed cut contour";
    // Each contour lies inside the smallest one containing it, or outside all; contours that
    // neither contain nor miss each other cross.
    for (std::size_t i = 0; i < closed.size(); ++i) {
        for (std::size_t j = 0; j < closed.size(); ++j) {
            if (i == j) continue;
            const auto* a = closed[i].polygon.get();
            const auto* b = closed[j].polygon.get();
            if (GEOSContains_r(geos().h, b, a) == 1) {
                if (closed[i].parent < 0 || closed[j].area < closed[static_cast<std::size_t>(closed[i].parent)].area)
                    closed[i].parent = static_cast<int>(j);
            } else if (i < j && GEOSContains_r(geos().h, a, b) != 1 && GEOSIntersects_r(geos().h, a, b) == 1) {
                return "two cut contours cross or touch";
            }
        }
    }
    const double least = thickness - kTolerance;
    for (std::size_t i = 0; i < closed.size(); ++i) {
        const int parent = closed[i].parent;
        if (parent < 0) continue;
        double d = 0;
        GEOSDistance_r(geos().h, closed[i].ring.get(), closed[static_cast<std::size_t>(parent)].ring.get(), &d);
        if (d < least) {
            std::ostringstream s;
            s << "a hole " << d << " mm from its outline (sheet " << thickness << ")";
            return s.str();
        }
        for (std::size_t j = i + 1; j < closed.size(); ++j) {
            if (closed[j].parent != parent) continue;
            GEOSDistance_r(geos().h, closed[i].ring.get(), closed[j].ring.get(), &d);
            if (d < least) {
                std::ostringstream s;
                s << "two holes " << d << " mm apart (sheet " << thickness << ")";
                return s.str();
            }
        }
    }
    for (const auto& bend : bends) {
        bool inside = false;
        for (const auto& p : closed) {
            if (p.parent >= 0) continue;
            Geom grown(GEOSBuffer_r(geos().h, p.polygon.get(), kTolerance, 8));
            inside = inside || GEOSCovers_r(geos().h, grown.get(), bend.get()) == 1;
        }
        if (!inside) return "a bend line outside the outline";
    }
    return "";
}

std::string label(const PatternSource& p) { return p.type + "/" + p.group + "/" + p.path.filename().string(); }

std::string valuesText(const std::vector<Caption>& boxes, const EnteredTexts& texts) {
    std::string s;
    for (const auto& b : boxes) s += " " + std::to_string(b.row + 1) + "=" + texts[static_cast<std::size_t>(b.row)];
    return s;
}

std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

TEST(CutProperty, EveryAcceptedSetOfValuesMakesAPartThatCanBeCut) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::string> failures;
    std::set<std::string> brokenPatterns;
    int acceptedRuns = 0;
    // PENDRAKE_CUT_PATTERN=text judges only the patterns whose path holds text, listed or not:
    // for working on a pattern's checks.
    const char* only = std::getenv("PENDRAKE_CUT_PATTERN");
    for (const auto& p : bundledPatterns()) {
        const std::string name = label(p);
        if (only && name.find(only) == std::string::npos) continue;
        // Each pattern its own fixed sequence, so that one pattern's checks move no other's values.
        std::uint32_t seed = 2166136261u;
        for (const unsigned char ch : name) seed = (seed ^ ch) * 16777619u;
        std::mt19937 random(seed);
        const auto parsed = parseTemplateText(readFile(p.path), p.path.string());
        ASSERT_TRUE(parsed.ok()) << name;
        ChecksFile checks;
        checks.present = true;
        checks.checks = parsed.checks;
        const TemplateTables& tables = parsed.tables;
        const EnteredTexts defaults = defaultBoxTexts(tables);

        std::vector<Caption> boxes;
        double defaultThickness = kDefaultThickness;
        int thicknessRow = -1;
        for (int r = 0; r < kParameterRows; ++r) {
            const auto& row = tables.varTable[static_cast<std::size_t>(r)];
            if (row[0] == "0") continue;
            boxes.push_back({r, row[1]});
            if (thicknessRow < 0 && isThicknessBox(row[1])) thicknessRow = r, defaultThickness = std::stod(row[0]);
        }
        const Drawn atDefaults = draw(tables, checks, defaults);
        ASSERT_TRUE(atDefaults.accepted) << name;
        const Features base = featuresOf(atDefaults.contours);
        // A pattern with holes asks the sheet's thickness, which keeps them apart.
        if (base.closedCuts > 1 && thicknessRow < 0)
            failures.push_back(name + ": holes, but no sheet thickness box to keep them apart by");

        std::string firstFailure;
        for (int k = 0; k < kSetsPerPattern && firstFailure.empty(); ++k) {
            EnteredTexts texts = defaults;
            double thickness = defaultThickness;
            EnteredTexts countsOnly = defaults;  // the defaults with this set's counts
            for (const auto& b : boxes) {
                const double d = std::stod(tables.varTable[static_cast<std::size_t>(b.row)][0]);
                const double pick = unit(random);
                double v = d;
                if (pick < 0.08) v = 0;
                else if (pick < 0.16) v = -d * unit(random);
                else if (pick < 0.4) v = d;
                else v = d * (b.row == thicknessRow ? kThicknessSpan : 2.0) * unit(random);
                // Each choice and its neighbours outside the range, about evenly.
                if (isChoiceBox(b.text) && pick >= 0.16) v = std::floor(unit(random) * 4);
                if (isCountBox(b.text) || isChoiceBox(b.text) || unit(random) < 0.3) v = std::round(v);
                texts[static_cast<std::size_t>(b.row)] = numberText(v);
                v = std::stod(texts[static_cast<std::size_t>(b.row)]);
                if (b.row == thicknessRow) thickness = v;
                if (isCountBox(b.text)) countsOnly[static_cast<std::size_t>(b.row)] = texts[static_cast<std::size_t>(b.row)];
            }
            const Drawn drawn = draw(tables, checks, texts);
            if (!drawn.accepted) continue;
            ++acceptedRuns;
            std::string rule;
            if (!(thickness > 0)) rule = "accepted a sheet thickness that is not above 0";
            for (const auto& b : boxes) {
                const double v = std::stod(texts[static_cast<std::size_t>(b.row)]);
                if (rule.empty() && v < 0 && (captionHas(b.text, "半径") || captionHas(b.text, "径") || b.text.back() == 'R'))
                    rule = "accepted a negative size " + b.text;
            }
            if (rule.empty()) rule = brokenRule(drawn.contours, thickness, !p.closed);
            if (rule.empty()) {
                // As many features as the default sizes draw with the same counts.
                const Features now = featuresOf(drawn.contours);
                const Drawn counted = countsOnly == defaults ? atDefaults : draw(tables, checks, countsOnly);
                const int expected = counted.accepted ? featuresOf(counted.contours).closedCuts : 0;
                if (now.bendLines < base.bendLines) rule = "a bend line vanished";
                else if (now.closedCuts < expected) {
                    rule = "a feature vanished: " + std::to_string(now.closedCuts) + " closed contours, " +
                           std::to_string(expected) + " expected";
                }
            }
            if (!rule.empty()) firstFailure = name + ":" + valuesText(boxes, texts) + ": " + rule;
        }
        if (firstFailure.empty()) continue;
        if (!only && kKnownBroken.count(name)) {
            brokenPatterns.insert(name);
            continue;
        }
        failures.push_back(firstFailure);
    }
    if (!only) {
        EXPECT_GT(acceptedRuns, 1000);
    }
    std::string list;
    for (const auto& f : failures) list += "\n  " + f;
    EXPECT_TRUE(failures.empty()) << failures.size() << " patterns accept a part that cannot be cut:" << list;
}

}  // namespace
}  // namespace pendrake::catalogue
