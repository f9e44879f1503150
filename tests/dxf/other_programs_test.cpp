// Drawings of other programs: number forms, cut files, runaway arcs, units, sections, polylines, limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dxf/dxf_reader.h"
#include "dxf/dxf_values.h"
#include "support/fake_ports.h"
#include "support/presented.h"
#include "view/scratch_files.h"

namespace pendrake {
namespace {

using testing::RecordingMessages;
using testing::TempDir;

// Puts CRLF after every string, so each vector entry becomes one DXF line; an empty vector gives
// an empty string.
std::string lines(const std::vector<std::string>& l) {
    std::string out;
    for (const std::string& s : l) out += s + "\r\n";
    return out;
}

// A file of the system's form as other tools cut it down: the entity section alone.
std::string ownForm(const std::vector<std::string>& entities, bool closed = true) {
    // The leading "  0" pairs with the entity name that the caller's list starts with, and callers
    // end their list on "  0" so that ENDSEC completes the pair; with closed false the text stops
    // at the entities' last line, which the cut-file cases use.
    std::string text = lines({"  0", "SECTION", "  2", "ENTITIES", "  0"}) + lines(entities);
    return closed ? text + lines({"ENDSEC", "  0", "EOF"}) : text;
}

std::string header(const std::vector<std::string>& extra = {}) {
    // $ACADVER AC1015 is what marks the text as a later version; extra pairs such as $INSUNITS go
    // after it and before ENDSEC.
    std::vector<std::string> l = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015"};
    l.insert(l.end(), extra.begin(), extra.end());
    l.insert(l.end(), {"  0", "ENDSEC"});
    return lines(l);
}

// Without EOF, so sections can be chained, put before the header, or given twice.
std::string section(const std::vector<std::string>& entities) {
    return lines({"  0", "SECTION", "  2", "ENTITIES"}) + lines(entities) + lines({"  0", "ENDSEC"});
}

// A file of a later version: header, one entity section, EOF.
std::string tagged(const std::vector<std::string>& entities, const std::vector<std::string>& headerExtra = {}) {
    return header(headerExtra) + section(entities) + lines({"  0", "EOF"});
}

// A line from (x1, 0) to (x2, y2), carrying a handle (5) and subclass marker (100) as later
// versions write them; lineEntity("3", "4") is 5 long.
std::vector<std::string> lineEntity(const std::string& x2, const std::string& y2, const std::string& x1 = "0") {
    return {"  0", "LINE", "  5", "2A", "100", "AcDbLine", " 10", x1, " 20", "0", " 11", x2, " 21", y2};
}

// Centre at the origin, angles in degrees: radius "10" from "90" to "180" gives a quarter of
// kFullTurnOf10.
std::vector<std::string> arcEntity(const std::string& r, const std::string& a1, const std::string& a2) {
    return {"  0", "ARC", " 10", "0", " 20", "0", " 40", r, " 50", a1, " 51", a2};
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A closed (70 = 1) 10 x 10 square, four sides of total length 40; the POLYLINE form gives each
// vertex its own VERTEX record and ends on SEQEND, while LWPOLYLINE states the count 4 in group
// 90.
std::vector<std::string> square(const std::string& kind) {
    if (kind == "LWPOLYLINE")
        return {"  0", "LWPOLYLINE", " 90", "4", " 70", "1", " 10", "0", " 20", "0", " 10", "10", " 20", "0",
                " 10", "10", " 20", "10", " 10", "0", " 20", "10"};
    return {"  0", "POLYLINE", " 66", "1", " 70", "1", " 10", "0", " 20", "0",
            "  0", "VERTEX", " 10", "0", " 20", "0", "  0", "VERTEX", " 10", "10", " 20", "0",
            "  0", "VERTEX", " 10", "10", " 20", "10", "  0", "VERTEX", " 10", "0", " 20", "10", "  0", "SEQEND"};
}

// Gives "KIND count" pairs joined by ", ", in r.skipped's order, and "" when nothing was skipped,
// which is what most cases expect.
std::string skippedText(const DxfReadResult& r) {
    std::string s;
    for (const auto& k : r.skipped) s += (s.empty() ? "" : ", ") + k.kind + " " + std::to_string(k.count);
    return s;
}

struct Case {
    const char* why;
    std::string text;
    int elements;          // drawn elements, the reference point not counted
    double length;         // their total length (mm)
    std::size_t dropped;
    bool endedEarly;
    std::string skipped;   // "KIND count, ..."
    // These defaults are also what the millimetre ("4") and no-unit ("0") cases expect; only other
    // units report their code and scale.
    int insUnits = 0;
    double unitScale = 1;
};

double totalLength(const ViewSlot& slot) {
    double sum = 0;
    // Starts at 1 because element 0 is the reference point, which Case::length leaves out.
    for (std::size_t i = 1; i < slot.elms.size(); ++i) sum += slot.elms[i].elmLength;
    return sum;
}

class OtherPrograms : public ::testing::Test {
protected:
    TempDir dir;
    RecordingMessages messages;

    // Read as the command line reads (strict pairs for later versions), from the file in
    // default blocks, in blocks of a few bytes, and from memory: the same records each time.
    void check(const Case& c) {
        SCOPED_TRACE(c.why);
        // Written once and read by both file reads; the memory read takes c.text directly.
        const std::string path = dir.write("in.dxf", c.text);
        std::vector<ViewSlot> slots;
        // 0 means readDxfText from memory; 65536 and 5 are file block sizes, and 5 bytes split
        // most pairs and numbers across blocks.
        for (std::size_t block : {std::size_t{0}, std::size_t{1} << 16, std::size_t{5}}) {
            DxfReadOptions o;
            o.readTaggedFiles = true;
            o.rewrite = [](const std::string&, const std::string&) { return false; };
            ViewSlot slot;
            VertexTrail trail;
            DxfReadResult r;
            if (block == 0) {
                r = testing::presented(messages, readDxfText(c.text, kLayoutSlot, slot, trail, o));
            } else {
                o.readBlockBytes = block;
                r = testing::presented(messages, readDxf(path, kLayoutSlot, slot, trail, o));
            }
            EXPECT_TRUE(r.foundEntities) << block;
            // 1 + elements because the slot always holds the reference point first; an ASSERT, so
            // later checks never index a short slot.
            ASSERT_EQ(slot.elmCount(), 1 + c.elements) << block;
            // Relative tolerance: for a length of 45 it allows 4.6e-8.
            EXPECT_NEAR(totalLength(slot), c.length, 1e-9 * (1 + c.length)) << block;
            EXPECT_EQ(r.droppedElements, c.dropped) << block;
            EXPECT_EQ(r.endedEarly, c.endedEarly) << block;
            EXPECT_EQ(skippedText(r), c.skipped) << block;
            EXPECT_EQ(r.insUnits, c.insUnits) << block;
            EXPECT_EQ(r.unitScale, c.unitScale) << block;
            for (const auto& e : slot.elms) {
                EXPECT_TRUE(std::isfinite(e.elmLength) && e.elmLength >= 0);
                if (e.elmKind == elmArc) {
                    // Whatever the file's angles, a kept arc never sweeps more than one turn.
                    EXPECT_LE(e.endAng - e.startAng, kTwoPi);
                }
            }
            slots.push_back(slot);
        }
        // Every read is compared with the memory read, element by element, on start x, end y and
        // group.
        for (const ViewSlot& s : slots) {
            for (std::size_t i = 0; i < s.elms.size(); ++i) {
                EXPECT_EQ(s.elms[i].startX, slots[0].elms[i].startX);
                EXPECT_EQ(s.elms[i].endY, slots[0].elms[i].endY);
                EXPECT_EQ(s.elms[i].grpNo, slots[0].elms[i].grpNo);
            }
        }
        // Messages gather over all three reads, so a message from any of them fails the case.
        EXPECT_TRUE(messages.shown.empty());
    }
};

// The circumference of a radius-10 circle, 20π.
const double kFullTurnOf10 = 10 * kTwoPi;

TEST_F(OtherPrograms, NumbersWithLowerCaseExponentsReadWhole) {
    // The own-form LINE gives only 11 and 21, so it starts at the origin; 1e400 overflows a double
    // and is dropped and counted, not drawn.
    const Case cases[] = {
        {"a 250 x 0.00001 line, own form", ownForm({"LINE", " 11", "2.5e+02", " 21", "1e-05", "  0"}), 1,
         std::hypot(250, 1e-5), 0, false, ""},
        {"the same, a later version", tagged(lineEntity("2.5e+02", "1e-05")), 1, std::hypot(250, 1e-5), 0, false,
         ""},
        {"upper-case exponents read as ever", tagged(lineEntity("2.5E+02", "1E-05")), 1, std::hypot(250, 1e-5), 0,
         false, ""},
        {"a radius with an exponent", tagged(arcEntity("1e1", "0", "9e1")), 1, kFullTurnOf10 / 4, 0, false, ""},
        {"an exponent beyond doubles is no drawing", tagged(lineEntity("1e400", "0")), 0, 0, 1, false, ""},
    };
    for (const auto& c : cases) check(c);
}

TEST_F(OtherPrograms, ACutFileLeavesOutTheEntityItEndsIn) {
    const std::string whole = tagged(joined({lineEntity("3", "4"), square("LWPOLYLINE")}));
    // The find lands on the third vertex (10, 10); + 9 keeps " 10\r\n10\r\n" and loses its y, so
    // the whole polyline is left out and only the 5-long line of the 45 stays.
    const std::string cutPolyline = whole.substr(0, whole.find(" 10\r\n10\r\n 20\r\n10\r\n") + 9);
    // A cut after ENDSEC but before EOF loses nothing and is not an early end; in the own form the
    // last LINE is never followed by "  0", so it is not drawn.
    const Case cases[] = {
        {"whole", whole, 5, 45, 0, false, ""},
        {"cut inside the closed polyline's third vertex", cutPolyline, 1, 5, 0, true, ""},
        {"cut inside a number", tagged(lineEntity("3", "4")).substr(0, tagged(lineEntity("3", "4")).find(" 21")) +
                                     " 21\r\n12",
         0, 0, 0, true, ""},
        {"cut before the section's end", whole.substr(0, whole.find("  0\r\nENDSEC\r\n  0\r\nEOF")), 1, 5, 0, true,
         ""},
        {"cut after the section", whole.substr(0, whole.find("  0\r\nEOF")), 5, 45, 0, false, ""},
        {"own form, cut in a number", ownForm({"LINE", " 11", "3", "  0", "LINE", " 11", "123.456", " 21", "12"}, false),
         1, 3, 0, true, ""},
    };
    for (const auto& c : cases) check(c);
}

TEST_F(OtherPrograms, ArcSweepsCountOneTurnAtMostAndAnglesKeepTheirBounds) {
    // -3601 to 10 sweeps 3611 degrees, past ten turns, and is dropped; -3000 to 10 sweeps 3010,
    // within ten turns, and is drawn as one full turn, as is 0 to 720.
    const Case cases[] = {
        {"0 to 1E11 degrees is no drawing", tagged(arcEntity("10", "0", "1e11")), 0, 0, 1, false, ""},
        {"beyond ten turns is no drawing", tagged(arcEntity("10", "-3601", "10")), 0, 0, 1, false, ""},
        {"0 to 720 degrees: one turn", tagged(arcEntity("10", "0", "720")), 1, kFullTurnOf10, 0, false, ""},
        {"0 to 720 degrees in the own form", ownForm({"ARC", " 40", "10", " 50", "0", " 51", "720", "  0"}), 1,
         kFullTurnOf10, 0, false, ""},
        {"-3000 to 10 degrees in the own form", ownForm({"ARC", " 40", "10", " 50", "-3000", " 51", "10", "  0"}),
         1, kFullTurnOf10, 0, false, ""},
        {"a quarter", tagged(arcEntity("10", "90", "180")), 1, kFullTurnOf10 / 4, 0, false, ""},
    };
    for (const auto& c : cases) check(c);
}

TEST_F(OtherPrograms, ValuesThatAreNoNumberDropTheirElement) {
    // Each bad value drops only its own entity: in the own-form case the LINE and CIRCLE count 2
    // dropped and the last LINE of length 2 is drawn.
    const Case cases[] = {
        {"nan coordinate", tagged(joined({lineEntity("nan", "0"), lineEntity("1", "0")})), 1, 1, 1, false, ""},
        {"infinite radius", tagged(arcEntity("inf", "0", "90")), 0, 0, 1, false, ""},
        {"-Infinity", tagged(lineEntity("-Infinity", "0")), 0, 0, 1, false, ""},
        {"what some C libraries print", tagged(lineEntity("-1.#IND", "0")), 0, 0, 1, false, ""},
        {"a polyline with a NaN vertex", tagged({"  0", "LWPOLYLINE", " 10", "0", " 20", "0", " 10", "NaN", " 20", "1"}),
         0, 0, 1, false, ""},
        {"own form, nan", ownForm({"LINE", " 11", "nan", "  0", "CIRCLE", " 40", "inf", "  0", "LINE", " 11", "2", "  0"}),
         1, 2, 2, false, ""},
    };
    for (const auto& c : cases) check(c);
}

TEST_F(OtherPrograms, UnitsOfTheHeaderScaleToMillimetres) {
    // Group 70 after $INSUNITS carries the unit code into the header.
    const auto inUnits = [](const std::string& code, const std::vector<std::string>& entities) {
        return tagged(entities, {"  9", "$INSUNITS", " 70", code});
    };
    // Inches scale by 25.4: the square's 40 becomes 1016; 0.1 m becomes 100 mm; 2e9 m becomes 2e12
    // mm and is dropped; an unknown code 99 reports scale 0 yet draws unscaled.
    const Case cases[] = {
        {"a 100 in square", inUnits("1", square("LWPOLYLINE")), 4, 4 * 10 * 25.4, 0, false, "", 1, 25.4},
        {"metres", inUnits("6", lineEntity("0.1", "0")), 1, 100, 0, false, "", 6, 1000},
        {"millimetres", inUnits("4", lineEntity("100", "0")), 1, 100, 0, false, ""},
        {"no units named", inUnits("0", lineEntity("100", "0")), 1, 100, 0, false, ""},
        {"a unit that does not exist: as it stands", inUnits("99", lineEntity("100", "0")), 1, 100, 0, false, "", 99,
         0},
        {"metres past the bound of a drawing", inUnits("6", lineEntity("2e9", "0")), 0, 0, 1, false, "", 6, 1000},
        {"inches, radius scaled, angles not", inUnits("1", arcEntity("1", "0", "90")), 1, 25.4 * kTwoPi / 4, 0, false,
         "", 1, 25.4},
    };
    for (const auto& c : cases) check(c);
}

TEST_F(OtherPrograms, SectionsAreFoundByTheirPairsAndEveryKindIsReadOrNamed) {
    // A layer table entry named ENTITIES gives a "  2 ENTITIES" pair inside TABLES, which must not
    // start entity reading: only the one line of the real section is drawn.
    const std::string layerNamedEntities =
        header() + lines({"  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LAYER", "  0", "LAYER", "  2",
                          "ENTITIES", " 70", "0", "  0", "ENDTAB", "  0", "ENDSEC"}) +
        section(lineEntity("5", "0")) + lines({"  0", "EOF"});
    // A bulge of 1 from (0, 0) to (20, 0) is a half circle of radius 10, length 10π; the POLYLINE
    // without SEQEND ends at the next LINE, its vertices (0, 0) and (3, 0) giving 3 plus the 4 of
    // the line.
    const Case cases[] = {
        {"a layer named ENTITIES", layerNamedEntities, 1, 5, 0, false, ""},
        {"the entities before the header", section(square("LWPOLYLINE")) + header() + lines({"  0", "EOF"}), 4, 40, 0,
         false, ""},
        {"two entity sections", header() + section(lineEntity("5", "0")) + section(lineEntity("7", "0")) +
                                    lines({"  0", "EOF"}),
         2, 12, 0, false, ""},
        {"kinds not read are named and counted",
         tagged(joined({{"  0", "INSERT", "  2", "PART", " 10", "0", " 20", "0"}, {"  0", "SPLINE", " 70", "8"},
                        lineEntity("1", "0"), {"  0", "SPLINE"}, {"  0", "TEXT", "  1", "A"}})),
         1, 1, 0, false, "INSERT 1, SPLINE 2, TEXT 1"},
        {"a 2-D POLYLINE", tagged(square("POLYLINE")), 4, 40, 0, false, ""},
        {"a 2-D POLYLINE with a half-circle bulge",
         tagged({"  0", "POLYLINE", " 70", "0", "  0", "VERTEX", " 10", "0", " 20", "0", " 42", "1", "  0", "VERTEX",
                 " 10", "20", " 20", "0", "  0", "SEQEND"}),
         1, kFullTurnOf10 / 2, 0, false, ""},
        {"a 3-D POLYLINE is named", tagged(joined({{"  0", "POLYLINE", " 70", "8", "  0", "VERTEX", " 10", "1"},
                                                   {"  0", "SEQEND"}, lineEntity("1", "0")})),
         1, 1, 0, false, "POLYLINE (3-D) 1"},
        {"a POLYLINE the file ends in", header() + lines({"  0", "SECTION", "  2", "ENTITIES"}) +
                                            lines({"  0", "LINE", " 11", "2", "  0", "POLYLINE", " 70", "1", "  0",
                                                   "VERTEX", " 10", "0", " 20", "0", "  0", "VERTEX", " 10", "5"}),
         1, 2, 0, true, ""},
        {"a POLYLINE without SEQEND ends with the next entity",
         tagged(joined({{"  0", "POLYLINE", " 70", "0", "  0", "VERTEX", " 10", "0", "  0", "VERTEX", " 10", "3"},
                        lineEntity("4", "0")})),
         2, 7, 0, false, ""},
    };
    for (const auto& c : cases) check(c);
}

// A polyline of more vertices than a view holds is refused while its vertices are read:
// what fits is drawn, the rest is not kept in memory first.
TEST_F(OtherPrograms, APolylineOverTheElementLimitIsRefusedWhileRead) {
    for (const char* kind : {"LWPOLYLINE", "POLYLINE"}) {
        SCOPED_TRACE(kind);
        // Flag 70 = 1 closes the polyline.
        std::vector<std::string> e = {"  0", kind, " 70", "1"};
        for (int i = 0; i < 5000; ++i) {
            if (std::string(kind) == "POLYLINE") e.insert(e.end(), {"  0", "VERTEX"});
            // x steps by one and y alternates 0 and 1, so every piece is a short slanted line.
            e.insert(e.end(), {" 10", std::to_string(i), " 20", std::to_string(i % 2)});
        }
        if (std::string(kind) == "POLYLINE") e.insert(e.end(), {"  0", "SEQEND"});
        const std::vector<std::string> after = lineEntity("1", "0");
        e.insert(e.end(), after.begin(), after.end());
        DxfReadOptions o;
        o.readTaggedFiles = true;
        // The bound counts the reference point: 100 elements hold it and 99 pieces, the last
        // ending at x = 99.
        o.maxElements = 100;
        ViewSlot slot;
        VertexTrail trail;
        const auto r = testing::presented(messages, readDxfText(tagged(e), kLayoutSlot, slot, trail, o));
        EXPECT_TRUE(r.elementLimitHit);
        EXPECT_EQ(slot.elmCount(), 100);
        EXPECT_EQ(slot.elms[99].endX, 99) << "the pieces in order, up to the limit";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].title, "読み込みエラー");
        // Cleared so the next kind is checked for its own single message.
        messages.shown.clear();
    }
}

// Reading stops at the first character that cannot continue a number: "100a" gives 100, a bare "e"
// or "e+" is left off, empty or "abc" gives 0, "1.#INF" gives NaN and 1e400 gives infinity.
TEST(DxfNumber, ReadsWhatOtherProgramsWrite) {
    const struct {
        const char* text;
        double value;  // NaN: no number
    } cases[] = {
        {"2.5e+02", 250},   {"1e-05", 1e-5},  {"2.5E+02", 250},  {"-3.5e1", -35},  {"12", 12},
        {"  7.25", 7.25},   {"", 0},          {"abc", 0},        {"100a", 100},    {"1e", 1},
        {"1e+", 1},         {"nan", NAN},     {"-NaN", NAN},     {"inf", INFINITY}, {"-inf", -INFINITY},
        {"Infinity", INFINITY}, {"1.#INF", NAN}, {"-1.#IND", NAN}, {"1e400", INFINITY},
    };
    for (const auto& c : cases) {
        const double v = dxfNumber(c.text);
        // NaN never compares equal, so NaN cases are checked with isnan.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(v)) << c.text;
        } else {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace pendrake
