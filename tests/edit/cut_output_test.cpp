// The R2000 and SVG cutting files, read back with small parsers of their own and checked against the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dxf/dxf2000_writer.h"
#include "dxf/svg_writer.h"
#include "edit/contour_direction.h"
#include "edit/contours.h"
#include "edit/cut_fixtures.h"
#include "support/dxf_records.h"
#include "view/view_colours.h"

namespace pendrake {
namespace {

using namespace cut_fixtures;

// ---- R2000 read back strictly: CR LF lines, group code / value pairs, sections and records.

using Tag = testing::DxfTag;
using Record = testing::DxfRecord;

struct DxfFile {
    // Section names in the order their SECTION records appear, so a test can check the exact
    // sequence and see a repeated section listed twice.
    std::vector<std::string> sectionOrder;
    std::map<std::string, std::vector<Record>> sections;  // records between SECTION/name and ENDSEC
    // True only when the EOF record is the very last tag; an EOF followed by anything leaves it
    // false.
    bool endsWithEof = false;
};

// Splits on CR LF and fails the test on any other line end.
std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Each pass takes the text up to the next CR LF as one line and moves past those two bytes;
    // empty text gives no lines, and text ending in CR LF leaves nothing over.
    while (from < text.size()) {
        const std::size_t cr = text.find("\r\n", from);
        if (cr == std::string::npos) {
            // Reports the failure but keeps the lines found so far, so parsing goes on and later
            // checks still run.
            ADD_FAILURE() << "text after the last CR LF";
            break;
        }
        std::string line = text.substr(from, cr - from);
        // find only stops at a CR directly followed by LF, so a lone CR or LF ends up inside the
        // line, where this check catches it.
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare CR or LF in line " << lines.size();
        lines.push_back(std::move(line));
        from = cr + 2;
    }
    return lines;
}

DxfFile parseDxf(const std::string& text) {
    const std::vector<std::string> lines = crlfLines(text);
    // DXF text is pairs of a group code line and a value line, so an odd count means a value is
    // missing; the loop below then drops the last, unpaired line.
    EXPECT_EQ(lines.size() % 2, 0u);
    std::vector<Tag> tags;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        // A code line may be at most three characters, so a code written wider fails here; atoi
        // skips leading spaces, so a right-justified code such as "  0" still parses.
        EXPECT_LE(lines[i].size(), 3u) << "group code line " << i;
        tags.push_back({std::atoi(lines[i].c_str()), lines[i + 1]});
    }
    DxfFile file;
    std::string section;
    // Code 0 tags open records; every other tag belongs to the record last opened in the current
    // section. Tags that come before any record, such as all of HEADER's variables, are dropped,
    // which is why parseHeader reads the header separately.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const Tag& t = tags[i];
        if (t.code != 0) {
            // operator[] creates the section's entry on its first non-zero tag, even when no
            // record takes it, so only a section with no tags at all has no entry.
            if (!section.empty() && !file.sections[section].empty()) file.sections[section].back().tags.push_back(t);
            continue;
        }
        if (t.value == "SECTION") {
            EXPECT_TRUE(section.empty()) << "nested section";
            // SECTION must be followed by its name under group code 2; the ++i below skips that
            // name tag so it joins no record.
            EXPECT_TRUE(i + 1 < tags.size() && tags[i + 1].code == 2);
            section = tags[i + 1].value;
            file.sectionOrder.push_back(section);
            ++i;
        } else if (t.value == "ENDSEC") {
            // With no section open, the tags up to the next SECTION are dropped, and any record
            // there fails the check below.
            section.clear();
        } else if (t.value == "EOF") {
            // For "0 / EOF" as the last pair, i + 1 equals the tag count; anything after it leaves
            // the flag false.
            file.endsWithEof = i + 1 == tags.size();
        } else {
            EXPECT_FALSE(section.empty()) << t.value << " outside a section";
            file.sections[section].push_back({t.value, {}});
        }
    }
    return file;
}

// Header variables as pairs of a group 9 name and its first value.
std::map<std::string, std::string> parseHeader(const std::string& text) {
    std::map<std::string, std::string> vars;
    const std::vector<std::string> lines = crlfLines(text);
    // Walks the lines two at a time from the first code line; i + 3 < size keeps the next pair's
    // value in range. Example: "9", "$INSUNITS", "70", "4" maps $INSUNITS to "4", the value of the
    // pair after the name.
    for (std::size_t i = 0; i + 3 < lines.size(); i += 2) {
        // Stops at the first ENDSEC so that group 9 pairs in later sections are not read as header
        // variables.
        if (std::atoi(lines[i].c_str()) == 0 && lines[i + 1] == "ENDSEC") break;
        if (std::atoi(lines[i].c_str()) == 9) vars[lines[i + 1]] = lines[i + 3];
    }
    return vars;
}

// One LWPOLYLINE as read back: colour from group 62, closed from bit 1 of group 70, the vertices,
// and for each vertex the bulge of the segment leaving it, 0 when none is given.
struct Polyline {
    int colour = 0;
    bool closed = false;
    std::vector<CutPoint> at;
    std::vector<double> bulge;
};

std::vector<Polyline> polylines(const DxfFile& f) {
    std::vector<Polyline> out;
    // at throws std::out_of_range when the file has no ENTITIES section, which fails the calling
    // test.
    for (const Record& r : f.sections.at("ENTITIES")) {
        if (r.type != "LWPOLYLINE") continue;
        Polyline p;
        p.colour = std::atoi(r.first(62).c_str());
        p.closed = (std::atoi(r.first(70).c_str()) & 1) != 0;
        for (const Tag& t : r.tags) {
            // Group 10 starts a new vertex with bulge 0; the 20 and 42 that follow fill in its y
            // and bulge, so each vertex's tags must come in that order.
            if (t.code == 10) {
                p.at.push_back({std::atof(t.value.c_str()), 0});
                p.bulge.push_back(0);
            } else if (t.code == 20) {
                p.at.back().y = std::atof(t.value.c_str());
            } else if (t.code == 42) {
                p.bulge.back() = std::atof(t.value.c_str());
            }
        }
        // Group 90 is the stated vertex count and must match the vertices actually found.
        EXPECT_EQ(std::atoi(r.first(90).c_str()), static_cast<int>(p.at.size()));
        out.push_back(p);
    }
    return out;
}

// The middle of the arc from p to q with bulge b: the chord's middle moved by the sagitta,
// to the right of the chord for a positive (counter-clockwise) bulge.
CutPoint bulgeMiddle(CutPoint p, CutPoint q, double b) {
    const double dx = q.x - p.x, dy = q.y - p.y, chord = std::hypot(dx, dy);
    // The bulge is both the tangent of a quarter of the included angle and the ratio of sagitta to
    // half chord, so sagitta = b * chord / 2. Example: p = (1, 0), q = (-1, 0), b = 1, a half turn
    // counter-clockwise, gives sagitta 1.
    const double sagitta = b * chord / 2;
    // Moving by sagitta times (dy, -dx) / chord goes to the right of the direction from p to q; in
    // the example the chord's middle (0, 0) moves by 1 * (0, 1) to (0, 1).
    return {(p.x + q.x) / 2 + sagitta * dy / chord, (p.y + q.y) / 2 - sagitta * dx / chord};
}

CutPoint arcMiddle(const elmRecord& a) {
    // The angles are used as radians by cos and sin. A start above the end means the arc crosses
    // angle 0, so a whole turn is added: from 350 to 10 degrees the sweep is 20 degrees and the
    // middle lies at 360, direction 0.
    double sweep = a.endAng - a.startAng;
    if (a.startAng > a.endAng) sweep += kTwoPi;
    const double mid = a.startAng + sweep / 2;
    return {a.centerX + a.radius * std::cos(mid), a.centerY + a.radius * std::sin(mid)};
}

// A rounded rectangle with two holes of colour 3 and an open mark of colour 5, a line and an arc,
// above it.
ContourSet plate() {
    std::vector<elmRecord> pieces = roundedRectangle(true);
    pieces.push_back(circleElm(30, 30, 6, layoutPen(3)));
    pieces.push_back(circleElm(70, 30, 6, layoutPen(3)));
    pieces.push_back(lineElm(20, 70, 80, 70, layoutPen(5)));  // an open mark line above the part
    pieces.push_back(readArcElm(50, 70, 8, 200, 340, layoutPen(5)));
    return joinContours(withReferencePoint(pieces));
}

TEST(CutDxf, FileHasTheStructureAnR2000ReaderNeeds) {
    const std::string text = dxf2000Text(plate());
    const DxfFile f = parseDxf(text);
    // The six sections must come in exactly this order, each once.
    EXPECT_EQ(f.sectionOrder, (std::vector<std::string>{"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
    EXPECT_TRUE(f.endsWithEof);

    auto vars = parseHeader(text);
    EXPECT_EQ(vars["$ACADVER"], "AC1015");
    EXPECT_EQ(vars["$INSUNITS"], "4");
    EXPECT_EQ(vars["$MEASUREMENT"], "1");
    // The seed is read as a hexadecimal number, and each handle below is compared with it as a
    // number, not as text.
    const unsigned long handSeed = std::stoul(vars["$HANDSEED"], nullptr, 16);

    // Every handle is unique and below $HANDSEED; every owner and pointer names one of them.
    std::set<std::string> handles;
    std::vector<std::string> references;
    for (const auto& [name, records] : f.sections) {
        if (name == "HEADER") continue;
        for (const Record& r : records) {
            for (const Tag& t : r.tags) {
                // Group 5 is the usual handle code and 105 the one DIMSTYLE entries use, so both
                // go into the set; insert's second is false for a repeat.
                if (t.code == 5 || t.code == 105) {
                    EXPECT_TRUE(handles.insert(t.value).second) << "handle " << t.value << " twice";
                    EXPECT_LT(std::stoul(t.value, nullptr, 16), handSeed);
                }
                // Codes 330, 340 and 350 point at other objects; they are checked after the loop,
                // once every handle is known, so a pointer to a later record is not taken as
                // dangling.
                if (t.code == 330 || t.code == 340 || t.code == 350) references.push_back(t.value);
            }
        }
    }
    for (const std::string& h : references) {
        // "0" is the null handle, used as the root dictionary's owner, and need not exist.
        if (h != "0") {
            EXPECT_TRUE(handles.count(h)) << "dangling reference " << h;
        }
    }

    // The tables and their entries, by name.
    std::map<std::string, std::vector<std::string>> entries;
    std::map<std::string, int> counts;
    std::map<std::string, std::string> entryHandle;
    std::string table;
    for (const Record& r : f.sections.at("TABLES")) {
        // TABLE opens a table named by group 2 with its entry count in group 70; records up to
        // ENDTAB must be of that same type. entries[table] makes an empty table such as VIEW
        // appear in the map.
        if (r.type == "TABLE") {
            table = r.first(2);
            counts[table] = std::atoi(r.first(70).c_str());
            entries[table];
        } else if (r.type == "ENDTAB") {
            table.clear();
        } else {
            EXPECT_EQ(r.type, table);
            entries[table].push_back(r.first(2));
            // Handles are kept under "TABLE/name" so block and entity owners below can be matched
            // against the BLOCK_RECORD entries.
            entryHandle[table + "/" + r.first(2)] = r.type == "DIMSTYLE" ? r.first(105) : r.first(5);
        }
    }
    const std::map<std::string, std::vector<std::string>> required = {
        {"VPORT", {"*Active"}},
        {"LTYPE", {"ByBlock", "ByLayer", "CONTINUOUS"}},
        {"LAYER", {"0", "CUT", "BEND"}},
        {"STYLE", {"Standard"}},
        {"VIEW", {}},
        {"UCS", {}},
        {"APPID", {"ACAD"}},
        {"DIMSTYLE", {"Standard"}},
        {"BLOCK_RECORD", {"*Model_Space", "*Paper_Space"}},
    };
    // The map comparison requires exactly these tables, with these entries in this order, and no
    // others.
    EXPECT_EQ(entries, required);
    // Group 70 of each TABLE must equal the number of entries that follow it, zero for VIEW and
    // UCS.
    for (const auto& [name, list] : entries) EXPECT_EQ(counts[name], static_cast<int>(list.size())) << name;

    // Both blocks exist and belong to their records; every entity belongs to model space.
    const auto& blocks = f.sections.at("BLOCKS");
    // Exactly two BLOCK/ENDBLK pairs: model space first, paper space second, each owned by its
    // block record.
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].type, "BLOCK");
    EXPECT_EQ(blocks[0].first(2), "*Model_Space");
    EXPECT_EQ(blocks[0].first(330), entryHandle["BLOCK_RECORD/*Model_Space"]);
    EXPECT_EQ(blocks[1].type, "ENDBLK");
    EXPECT_EQ(blocks[2].first(2), "*Paper_Space");
    EXPECT_EQ(blocks[2].first(330), entryHandle["BLOCK_RECORD/*Paper_Space"]);
    EXPECT_EQ(blocks[3].type, "ENDBLK");
    // plate() has no colour 2 pieces, so every entity is expected on layer CUT.
    for (const Record& r : f.sections.at("ENTITIES")) {
        EXPECT_EQ(r.first(330), entryHandle["BLOCK_RECORD/*Model_Space"]);
        EXPECT_EQ(r.first(8), "CUT");
    }

    // The root dictionary names the group dictionary.
    const auto& objects = f.sections.at("OBJECTS");
    // The first object is the root dictionary with owner "0"; its first entry is named ACAD_GROUP
    // and its 350 pointer is the handle of the object right after it.
    ASSERT_GE(objects.size(), 2u);
    EXPECT_EQ(objects[0].type, "DICTIONARY");
    EXPECT_EQ(objects[0].first(330), "0");
    EXPECT_EQ(objects[0].first(3), "ACAD_GROUP");
    EXPECT_EQ(objects[0].first(350), objects[1].first(5));
}

TEST(CutDxf, ContoursComeBackAsBulgedPolylinesAndCircles) {
    std::vector<elmRecord> pieces = roundedRectangle(false);  // clockwise: negative bulges
    pieces.push_back(circleElm(30, 30, 6, layoutPen(3)));
    pieces.push_back(lineElm(20, 70, 80, 70, layoutPen(5)));
    pieces.push_back(readArcElm(80, 78, 8, 270, 360, layoutPen(5)));  // continues the line upwards
    const std::vector<elmRecord> all = withReferencePoint(pieces);
    const DxfFile f = parseDxf(dxf2000Text(joinContours(all)));

    const std::vector<Polyline> polys = polylines(f);
    // The rectangle and the line-plus-arc mark become two polylines; the circle is written as a
    // CIRCLE.
    ASSERT_EQ(polys.size(), 2u);
    const Polyline& outline = polys[0];
    EXPECT_TRUE(outline.closed);
    EXPECT_EQ(outline.colour, 1);
    ASSERT_EQ(outline.at.size(), 8u);
    // Vertex 1 starts the first corner (pieces[1], clockwise): its bulge is -tan(22.5 degrees)
    // and the arc it describes passes the corner arc's own middle.
    int bulged = 0;
    // Only the four corner vertices carry a bulge: a clockwise quarter turn gives -tan(90 / 4
    // degrees), about -0.4142, and the straight segments keep 0.
    for (std::size_t i = 0; i < outline.at.size(); ++i) {
        if (outline.bulge[i] == 0) continue;
        ++bulged;
        EXPECT_NEAR(outline.bulge[i], -std::tan(kHalfPi / 4), 1e-9);
    }
    EXPECT_EQ(bulged, 4);
    // Checks the bulge against geometry, not just its size: the middle of the arc from vertex 1 to
    // vertex 2 must be the corner arc's middle, which the test takes from all[2]; a bulge of the
    // wrong sign puts it on the other side of the chord.
    const CutPoint mid = bulgeMiddle(outline.at[1], outline.at[2], outline.bulge[1]);
    const CutPoint want = arcMiddle(all[2]);
    EXPECT_NEAR(mid.x, want.x, 1e-5);
    EXPECT_NEAR(mid.y, want.y, 1e-5);

    const Polyline& mark = polys[1];
    EXPECT_FALSE(mark.closed);
    EXPECT_EQ(mark.colour, 5);
    ASSERT_EQ(mark.at.size(), 3u);  // two pieces, open: both ends
    // The arc from (80, 70) to (88, 78) is a counter-clockwise quarter turn, so the line's end
    // vertex carries +tan(22.5 degrees); the last vertex of an open polyline starts no segment and
    // keeps 0.
    EXPECT_NEAR(mark.bulge[1], std::tan(kHalfPi / 4), 1e-9);
    EXPECT_EQ(mark.bulge[2], 0);
    EXPECT_NEAR(mark.at[2].x, 88, 1e-6);
    EXPECT_NEAR(mark.at[2].y, 78, 1e-6);

    int circles = 0;
    for (const Record& r : f.sections.at("ENTITIES")) {
        if (r.type != "CIRCLE") continue;
        ++circles;
        EXPECT_EQ(r.first(62), "3");
        EXPECT_DOUBLE_EQ(std::atof(r.first(10).c_str()), 30);
        EXPECT_DOUBLE_EQ(std::atof(r.first(20).c_str()), 30);
        EXPECT_DOUBLE_EQ(std::atof(r.first(40).c_str()), 6);
    }
    EXPECT_EQ(circles, 1);
}

TEST(CutDxf, EdgeCasesStayReadable) {
    // An arc of more than a half turn needs two pieces (a bulge describes at most a half
    // turn well); a whole turn is a circle (CutRound). Odd colour numbers become 7.
    const ContourSet set =
        joinContours(withReferencePoint({readArcElm(0, 0, 5, 0, 300, layoutPen(0)),
                                         lineElm(0, 20, 10, 20, layoutPen(300)), circleElm(0, 40, 2, layoutPen(256))}));
    const DxfFile f = parseDxf(dxf2000Text(set));
    const std::vector<Polyline> polys = polylines(f);
    // The 300-degree arc and the line share no end, so they are two open polylines; the circle
    // goes out as a CIRCLE.
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_FALSE(polys[0].closed);
    ASSERT_EQ(polys[0].at.size(), 3u);
    // The arc is split into two halves of 150 degrees, so both segments have bulge tan(150 / 4
    // degrees), about 0.767, and the end vertex lies at 300 degrees: x = 5 * cos(300 degrees) =
    // 2.5.
    EXPECT_NEAR(polys[0].bulge[0], std::tan(150 * kPi / 180 / 4), 1e-9);
    EXPECT_NEAR(polys[0].bulge[1], std::tan(150 * kPi / 180 / 4), 1e-9);
    EXPECT_EQ(polys[0].bulge[2], 0);
    EXPECT_NEAR(polys[0].at[2].x, 5 * std::cos(300 * kPi / 180), 1e-6);
    // Colour 0 on the arc and 300 on the line are both written as 7, as is 256 on the circle
    // below.
    EXPECT_EQ(polys[0].colour, 7);
    EXPECT_EQ(polys[1].colour, 7);
    for (const Record& r : f.sections.at("ENTITIES")) {
        if (r.type == "CIRCLE") {
            EXPECT_EQ(r.first(62), "7");
        }
    }

    // An empty layout is still a whole file.
    DxfFile empty = parseDxf(dxf2000Text(joinContours(withReferencePoint({}))));
    // empty is not const so that sections["ENTITIES"] can be asked for even when that section had
    // no tags and so no entry; sectionOrder still lists all six.
    EXPECT_TRUE(empty.endsWithEof);
    EXPECT_TRUE(empty.sections["ENTITIES"].empty());
    EXPECT_EQ(empty.sectionOrder.size(), 6u);
}

TEST(CutDxf, BendLinesAreLinesAndArcsOnTheirOwnLayer) {
    std::vector<elmRecord> pieces = roundedRectangle(true);
    pieces.push_back(lineElm(10, 0, 10, 60, layoutPen(2)));
    pieces.push_back(lineElm(10, 60, 90, 60, layoutPen(2)));  // meets the one before, still not joined
    pieces.push_back(readArcElm(50, 30, 10, 350, 10, layoutPen(2)));
    const DxfFile f = parseDxf(dxf2000Text(joinContours(withReferencePoint(pieces))));
    std::vector<const Record*> bends;
    // Colour 2 pieces are written as separate LINE and ARC entities on layer BEND; every other
    // piece must be a CUT polyline.
    for (const Record& r : f.sections.at("ENTITIES")) {
        if (r.first(8) == "BEND") {
            bends.push_back(&r);
        } else {
            EXPECT_EQ(r.first(8), "CUT");
            EXPECT_EQ(r.type, "LWPOLYLINE");
        }
    }
    // Two lines and one arc, in drawing order, although the two lines touch at (10, 60).
    ASSERT_EQ(bends.size(), 3u);
    EXPECT_EQ(bends[0]->type, "LINE");
    EXPECT_EQ(bends[0]->first(62), "2");
    // Coordinates are compared as text, so 10 must print as "10.0"; group 21 is the y of the
    // line's end, 60.
    EXPECT_EQ(bends[0]->first(10), "10.0");
    EXPECT_EQ(bends[0]->first(21), "60.0");
    EXPECT_EQ(bends[1]->type, "LINE");
    EXPECT_EQ(bends[2]->type, "ARC");
    // The arc drawn from 350 to 10 degrees crosses angle 0 and is written with start angle -10 and
    // end angle 10.
    EXPECT_NEAR(std::atof(bends[2]->first(50).c_str()), -10, 1e-9);
    EXPECT_NEAR(std::atof(bends[2]->first(51).c_str()), 10, 1e-9);
    EXPECT_EQ(bends[2]->first(40), "10.0");
}

// ---- SVG read back: a small XML parser, enough for well-formed documents without DTDs.

struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attrs;
    // Character data of the element with entities decoded, including whitespace between child
    // elements, concatenated in order.
    std::string text;
    std::vector<XmlElement> children;
};

class XmlParser {
public:
    // Keeps a reference to s, so the string must outlive the parser; parseSvg builds and uses it
    // within one expression.
    explicit XmlParser(const std::string& s) : s_(s) {}

    // Succeeds only when one root element is read and nothing but declarations, comments and
    // whitespace follows it; on false, root may be partly filled.
    bool parse(XmlElement& root) {
        skipMisc();
        if (!element(root)) return false;
        skipMisc();
        return pos_ == s_.size();
    }

private:
    void skipSpace() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Skips whitespace, "<?...?>" declarations and "<!--...-->" comments in any number and order;
    // an unclosed one runs to the end of the text. It is only called around the root.
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (s_.compare(pos_, 2, "<?") == 0) {
                pos_ = s_.find("?>", pos_);
                pos_ = pos_ == std::string::npos ? s_.size() : pos_ + 2;
            } else if (s_.compare(pos_, 4, "<!--") == 0) {
                pos_ = s_.find("-->", pos_);
                pos_ = pos_ == std::string::npos ? s_.size() : pos_ + 3;
            } else {
                return;
            }
        }
    }
    // Reads letters, digits, '-', ':' and '_'; an empty result means no name was there, which
    // every caller treats as an error.
    std::string name() {
        const std::size_t from = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '-' ||
                                    s_[pos_] == ':' || s_[pos_] == '_'))
            ++pos_;
        return s_.substr(from, pos_ - from);
    }
    // Replaces the five predefined entities and rejects any other, numeric references included, as
    // well as an '&' without ';' and a raw '<'. Example: "A&amp;B" gives "A&B", while "&#38;"
    // fails.
    bool decode(const std::string& raw, std::string& out) {
        out.clear();
        for (std::size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '<') return false;
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const std::size_t semi = raw.find(';', i);
            if (semi == std::string::npos) return false;
            const std::string ent = raw.substr(i + 1, semi - i - 1);
            static const std::map<std::string, char> named = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            auto it = named.find(ent);
            if (it == named.end()) return false;
            out += it->second;
            i = semi;
        }
        return true;
    }
    // Reads a start tag and its attributes, then text and children up to the matching end tag,
    // recursing for each child.
    bool element(XmlElement& e) {
        if (pos_ >= s_.size() || s_[pos_] != '<') return false;
        ++pos_;
        e.name = name();
        if (e.name.empty()) return false;
        for (;;) {
            skipSpace();
            // "/>" closes an empty element, which then has no text or children.
            if (s_.compare(pos_, 2, "/>") == 0) {
                pos_ += 2;
                return true;
            }
            if (pos_ < s_.size() && s_[pos_] == '>') {
                ++pos_;
                break;
            }
            const std::string key = name();
            // An attribute needs a name directly followed by '=' and a quoted value; whitespace
            // around '=' is not accepted.
            if (key.empty() || pos_ >= s_.size() || s_[pos_] != '=') return false;
            ++pos_;
            const char quote = pos_ < s_.size() ? s_[pos_] : 0;
            if (quote != '"' && quote != '\'') return false;
            // The value runs to the next matching quote, so the other quote character may stand
            // raw inside it.
            const std::size_t end = s_.find(quote, pos_ + 1);
            if (end == std::string::npos) return false;
            std::string value;
            if (!decode(s_.substr(pos_ + 1, end - pos_ - 1), value)) return false;
            // A repeated attribute name fails the parse.
            if (!e.attrs.emplace(key, value).second) return false;
            pos_ = end + 1;
        }
        for (;;) {
            // Text up to the next '<' is decoded and added; with no '<' left the element was never
            // closed.
            const std::size_t lt = s_.find('<', pos_);
            if (lt == std::string::npos) return false;
            std::string text;
            if (!decode(s_.substr(pos_, lt - pos_), text)) return false;
            e.text += text;
            pos_ = lt;
            // An end tag must carry the same name; whitespace is allowed before its '>'.
            if (s_.compare(pos_, 2, "</") == 0) {
                pos_ += 2;
                if (name() != e.name) return false;
                skipSpace();
                if (pos_ >= s_.size() || s_[pos_] != '>') return false;
                ++pos_;
                return true;
            }
            // Any other '<' starts a child; "<!--" or "<![CDATA[" inside an element gives an empty
            // name there and fails.
            XmlElement child;
            if (!element(child)) return false;
            e.children.push_back(std::move(child));
        }
    }

    const std::string& s_;
    std::size_t pos_ = 0;
};

XmlElement parseSvg(const std::string& text) {
    XmlElement root;
    // The failure message shows the first 400 characters of the text; root is returned either way.
    EXPECT_TRUE(XmlParser(text).parse(root)) << "not well-formed:\n" << text.substr(0, 400);
    EXPECT_EQ(root.name, "svg");
    // root.attrs is not const here, so a missing xmlns reads as an empty string and fails the
    // check instead of throwing.
    EXPECT_EQ(root.attrs["xmlns"], "http://www.w3.org/2000/svg");
    return root;
}

double mmValue(const std::string& s) {
    // Expects a number followed by "mm"; atof stops at the 'm', so "100.1mm" gives 100.1, while
    // "mm" alone fails the size check.
    EXPECT_TRUE(s.size() > 2 && s.substr(s.size() - 2) == "mm") << s;
    return std::atof(s.c_str());
}

std::string hex(port::Rgb c) {
    // "#rrggbb" is seven characters plus the terminating zero, filling the eight bytes; each
    // channel prints as two lowercase hex digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// One drawn piece of a path, back in drawing coordinates (y up).
struct PathPiece {
    // 'L' for a line, 'A' for an arc: the path command that drew the piece.
    char command;
    CutPoint from, to;
    CutPoint center;  // arcs: found from the end points, radius and flags as SVG does
};

// Page coordinates back to the drawing's: the drawing starts half the stroke width (0.05)
// in from the lower left corner.
constexpr double kMargin = 0.05;

// Reads the d attribute token by token, so commands and numbers must be separated by whitespace:
// "M 0 0" reads, "M0,0" does not. The mapping back assumes the drawing's lowest left point is (0,
// 0), as in the test that calls it.
std::vector<PathPiece> readPath(const std::string& d, double height, bool& closed) {
    std::istringstream in(d);
    std::vector<PathPiece> pieces;
    std::string cmd;
    CutPoint pen;
    closed = false;
    // Undoes the page mapping: x moves back by the margin and y flips about the page height.
    // Example: with height 86.1, page y 56.05 is drawing y 86.1 - 0.05 - 56.05 = 30.
    const auto back = [&](double x, double y) { return CutPoint{x - kMargin, height - kMargin - y}; };
    while (in >> cmd) {
        if (cmd == "M") {
            double x, y;
            in >> x >> y;
            pen = back(x, y);
        } else if (cmd == "L") {
            double x, y;
            in >> x >> y;
            pieces.push_back({'L', pen, back(x, y), {}});
            pen = pieces.back().to;
        } else if (cmd == "A") {
            double rx, ry, rot, x, y;
            int large, sweep;
            in >> rx >> ry >> rot >> large >> sweep >> x >> y;
            // Only circular arcs are expected: equal radii and no rotation.
            EXPECT_EQ(rx, ry);
            EXPECT_EQ(rot, 0);
            // SVG's own end point to centre conversion, worked in page coordinates (y down).
            const double x1 = pen.x + kMargin, y1 = height - kMargin - pen.y;
            // (hx, hy) is half the vector from end to start and d2 its squared length; a radius
            // too short to span the chord is grown to half the chord.
            const double hx = (x1 - x) / 2, hy = (y1 - y) / 2;
            const double d2 = hx * hx + hy * hy;
            double r = rx;
            if (d2 > r * r) r = std::sqrt(d2);
            // coef is the distance from the chord's middle to the centre in units of half the
            // chord; the max with 0 keeps rounding from making the root's argument negative for a
            // half turn. Example: (0, 0) to (20, 0) with radius 10 gives d2 = 100, coef 0 and
            // centre (10, 0).
            double coef = std::sqrt(std::max(0.0, (r * r - d2) / d2));
            // Equal large-arc and sweep flags flip the side of the chord on which the centre lies.
            if (large == sweep) coef = -coef;
            const double cx = coef * hy + (x1 + x) / 2, cy = -coef * hx + (y1 + y) / 2;
            pieces.push_back({'A', pen, back(x, y), back(cx, cy)});
            pen = pieces.back().to;
        } else if (cmd == "Z") {
            // Z only marks the path closed and adds no piece, so the ends meeting is checked
            // separately.
            closed = true;
        } else {
            ADD_FAILURE() << "unexpected path command " << cmd;
            break;
        }
    }
    return pieces;
}

TEST(CutSvg, PictureIsInMillimetresWithYUpAndTrueArcs) {
    std::vector<elmRecord> pieces = roundedRectangle(false, 0, 0, 4);  // colour 2 would be bend lines
    pieces.push_back(circleElm(30, 30, 6, layoutPen(3)));
    pieces.push_back(lineElm(20, 70, 80, 70, layoutPen(5)));
    pieces.push_back(readArcElm(80, 78, 8, 270, 360 + 180, layoutPen(5)));  // 270 degrees on from the line's end
    const std::vector<elmRecord> all = withReferencePoint(pieces);
    const ContourSet set = joinContours(all);
    const XmlElement svg = parseSvg(svgText(set));

    const double width = mmValue(svg.attrs.at("width")), height = mmValue(svg.attrs.at("height"));
    // The page is the drawing's extent plus the margin on each side, 100 + 0.1 wide, and the
    // viewBox must carry the same numbers, so one user unit is one millimetre.
    EXPECT_NEAR(width, 100 + 2 * kMargin, 1e-5);
    EXPECT_NEAR(height, 86 + 2 * kMargin, 1e-5);  // up to the top of the arc at 78 + 8
    std::istringstream vb(svg.attrs.at("viewBox"));
    double vx, vy, vw, vh;
    vb >> vx >> vy >> vw >> vh;
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, 0);
    // Exact comparison: the viewBox numbers must read back exactly as the width and height.
    EXPECT_EQ(vw, width);
    EXPECT_EQ(vh, height);

    std::vector<const XmlElement*> paths, circles;
    for (const XmlElement& c : svg.children) {
        if (c.name == "path") paths.push_back(&c);
        if (c.name == "circle") circles.push_back(&c);
        // Every outline is drawn with fill none, so closed paths are not filled in.
        if (c.name == "path" || c.name == "circle") {
            EXPECT_EQ(c.attrs.at("fill"), "none");
        }
    }
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_EQ(circles.size(), 1u);

    // The outline: closed, its corner arcs centred where the drawing has them.
    bool closed = false;
    const std::vector<PathPiece> outline = readPath(paths[0]->attrs.at("d"), height, closed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(paths[0]->attrs.at("stroke"), hex(lineColour(4)));
    ASSERT_EQ(outline.size(), 8u);
    // The last piece must end within 1e-6 of where the first began, tighter than the fixture's own
    // 4.7e-6 gaps between lines and arcs.
    EXPECT_NEAR(outline.back().to.x, outline.front().from.x, 1e-6);
    EXPECT_NEAR(outline.back().to.y, outline.front().from.y, 1e-6);
    const CutPoint centres[] = {{10, 10}, {10, 50}, {90, 50}, {90, 10}};  // clockwise from the first corner
    int k = 0;
    // The centres come from readPath's conversion, so a wrong sweep or large-arc flag moves a
    // centre to the far side of its chord and fails here.
    for (const PathPiece& p : outline) {
        if (p.command != 'A') continue;
        ASSERT_LT(k, 4);
        EXPECT_NEAR(p.center.x, centres[k].x, 1e-5) << "corner " << k;
        EXPECT_NEAR(p.center.y, centres[k].y, 1e-5) << "corner " << k;
        ++k;
    }
    EXPECT_EQ(k, 4);

    // The mark: open, the wide arc in half-turn pieces around (80, 78), ending at (72, 78).
    const std::vector<PathPiece> mark = readPath(paths[1]->attrs.at("d"), height, closed);
    EXPECT_FALSE(closed);
    ASSERT_EQ(mark.size(), 3u);
    EXPECT_EQ(mark[0].command, 'L');
    // The 270-degree arc from (80, 70) is split into two 135-degree pieces, both around (80, 78);
    // the first ends at 270 + 135 = 405, that is 45 degrees.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(mark[i].command, 'A');
        EXPECT_NEAR(mark[i].center.x, 80, 1e-5);
        EXPECT_NEAR(mark[i].center.y, 78, 1e-5);
    }
    EXPECT_NEAR(mark[1].to.x, 80 + 8 * std::cos(kPi / 4), 1e-5);  // half way: 45 degrees
    EXPECT_NEAR(mark[1].to.y, 78 + 8 * std::sin(kPi / 4), 1e-5);
    EXPECT_NEAR(mark[2].to.x, 72, 1e-5);
    EXPECT_NEAR(mark[2].to.y, 78, 1e-5);

    const XmlElement& hole = *circles[0];
    // The hole is at drawing (30, 30): page x is 30.05 and page y is the height less 30.05.
    EXPECT_NEAR(std::atof(hole.attrs.at("cx").c_str()), 30 + kMargin, 1e-9);
    EXPECT_NEAR(std::atof(hole.attrs.at("cy").c_str()), height - kMargin - 30, 1e-6);
    // Compared as text, so the width must print exactly as "0.1".
    EXPECT_EQ(hole.attrs.at("stroke-width"), "0.1");
    EXPECT_DOUBLE_EQ(std::atof(hole.attrs.at("r").c_str()), 6);
    EXPECT_EQ(hole.attrs.at("stroke"), hex(lineColour(3)));
}

TEST(CutSvg, StrokesFollowTheLineColoursOfTheViews) {
    std::vector<elmRecord> pieces;
    for (int colour = -1; colour <= 8; ++colour)
        pieces.push_back(lineElm(0, colour * 10.0, 50, colour * 10.0, layoutPen(static_cast<std::int16_t>(colour))));
    const XmlElement svg = parseSvg(svgText(joinContours(withReferencePoint(pieces))));
    // Ten children means no title element is written when no title is set.
    ASSERT_EQ(svg.children.size(), 10u);
    for (int colour = -1; colour <= 8; ++colour) {
        const XmlElement& path = svg.children[static_cast<std::size_t>(colour + 1)];
        EXPECT_EQ(path.attrs.at("stroke"), hex(lineColour(colour))) << colour;
        // Only colour 2 gets class BEND; -1, 0, 1 and colours from 3 on are CUT.
        EXPECT_EQ(path.attrs.at("class"), colour == 2 ? "BEND" : "CUT") << colour;
    }
}

TEST(CutSvg, TitleIsEscapedAndAlwaysWellFormed) {
    SvgOptions options;
    // The title mixes non-ASCII text, the five XML special characters and two bytes that are not
    // valid text.
    options.title = "穴あき板 <A&B> \"q\" 'a'\x01\xff";
    const XmlElement svg =
        parseSvg(svgText(joinContours(withReferencePoint({circleElm(5, 5, 5, layoutPen())})), options));
    ASSERT_FALSE(svg.children.empty());
    EXPECT_EQ(svg.children[0].name, "title");
    // After decoding, the special characters come back as written, which shows the writer escaped
    // them; each of the two odd bytes comes back as the same three-byte sequence.
    EXPECT_EQ(svg.children[0].text, "穴あき板 <A&B> \"q\" 'a'\xEF\xBF\xBD\xEF\xBF\xBD");

    // Nothing to draw still gives a document.
    const XmlElement empty = parseSvg(svgText(joinContours(withReferencePoint({}))));
    // With nothing to draw the width is exactly "0mm" and the root has no children.
    EXPECT_EQ(empty.attrs.at("width"), "0mm");
    EXPECT_TRUE(empty.children.empty());
}

// ---- Round contours: arcs once round one circle reach the cutting forms as circles.

// One contour as a writer gives it: its entity kind and, for circles, centre and radius.
struct Written {
    std::string kind;  // R2000: CIRCLE, LWPOLYLINE, LINE, ARC; SVG: circle, path
    double cx = 0, cy = 0, r = 0;
};

// One round case: its name for SCOPED_TRACE, the pieces drawn, and the entities expected in
// writing order.
struct RoundCase {
    const char* what;
    std::vector<elmRecord> pieces;
    std::vector<Written> want;  // R2000 entity kinds; circles with centre and radius
};

// Four counter-clockwise quarter arcs from 0 to 360 degrees, each ending where the next begins:
// one full turn.
std::vector<elmRecord> quarterArcs(double cx, double cy, double r, std::int16_t colour = 1) {
    std::vector<elmRecord> v;
    for (int q = 0; q < 4; ++q) v.push_back(readArcElm(cx, cy, r, q * 90.0, q * 90.0 + 90, layoutPen(colour)));
    return v;
}

// a is taken by value and extended with b, so the callers' vectors stay unchanged.
std::vector<elmRecord> joined(std::vector<elmRecord> a, const std::vector<elmRecord>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<RoundCase> roundCases() {
    std::vector<RoundCase> cases;
    cases.push_back({"a hole of four quarter arcs in a rounded plate",
                     joined(roundedRectangle(true), quarterArcs(30, 30, 6)),
                     {{"LWPOLYLINE"}, {"CIRCLE", 30, 30, 6}}});
    // The second half runs from 270 to 90 degrees, across angle 0, so a start above the end must
    // still count as part of the turn.
    cases.push_back({"a hole of two half arcs, the second across direction 0",
                     joined(roundedRectangle(true), {readArcElm(70, 30, 5, 90, 270, layoutPen()),
                                                     readArcElm(70, 30, 5, 270, 90, layoutPen())}),
                     {{"LWPOLYLINE"}, {"CIRCLE", 70, 30, 5}}});
    cases.push_back({"a whole turn drawn as one arc", {readArcElm(0, 0, 5, 0, 360, layoutPen())}, {{"CIRCLE", 0, 0, 5}}});
    // Centres and radii as apart as the system's rounded DXF numbers leave them: the ends
    // still meet within the join tolerance, and the first arc gives the circle.
    {
        std::vector<elmRecord> v;
        // Quarter q moves by q * 1.5e-4 in x, -q * 1e-4 in y and q * 1e-4 in radius, so the last
        // arc is off the first by 4.5e-4, 3e-4 and 3e-4; the expected circle is exactly the first
        // arc's (30, 30, 6).
        for (int q = 0; q < 4; ++q)
            v.push_back(readArcElm(30 + q * 1.5e-4, 30 - q * 1e-4, 6 + q * 1e-4, q * 90.0, q * 90.0 + 90, layoutPen()));
        cases.push_back({"quarter arcs whose centres and radii differ within the tolerance", v, {{"CIRCLE", 30, 30, 6}}});
    }
    cases.push_back({"a round outline with a round hole (a washer)",
                     joined(quarterArcs(0, 0, 20), {circleElm(0, 0, 5, layoutPen())}),
                     {{"CIRCLE", 0, 0, 20}, {"CIRCLE", 0, 0, 5}}});
    // The arcs share a centre but not a radius, so the contour is no circle.
    cases.push_back({"arcs round one centre with two radii, lines between (a ring sector)",
                     {readArcElm(0, 0, 20, 0, 90, layoutPen()), lineElm(0, 20, 0, 10, layoutPen()),
                      readArcElm(0, 0, 10, 0, 90, layoutPen()), lineElm(10, 0, 20, 0, layoutPen())},
                     {{"LWPOLYLINE"}}});
    cases.push_back({"two arcs of one radius round two centres (a lens)",
                     {readArcElm(0, 0, 10, -60, 60, layoutPen()), readArcElm(10, 0, 10, 120, 240, layoutPen())},
                     {{"LWPOLYLINE"}}});
    // Three quarters leave the chain open, and the expected result is a polyline, not a circle.
    cases.push_back({"three quarter arcs: an open chain",
                     {readArcElm(0, 0, 8, 0, 90, layoutPen()), readArcElm(0, 0, 8, 90, 180, layoutPen()),
                      readArcElm(0, 0, 8, 180, 270, layoutPen())},
                     {{"LWPOLYLINE"}}});
    // Colour 2 pieces are not joined, so each half arc is written as its own ARC on layer BEND.
    cases.push_back({"a circle of arcs in the bend colour stays pieces as drawn",
                     {readArcElm(0, 0, 8, 0, 180, layoutPen(2)), readArcElm(0, 0, 8, 180, 360, layoutPen(2))},
                     {{"ARC"}, {"ARC"}}});
    return cases;
}

// The contours as the export gives them: joined, then one way round.
ContourSet exported(const std::vector<elmRecord>& pieces) {
    ContourSet set = joinContours(withReferencePoint(pieces));
    // The direction rule changes the joined set in place, after joining.
    applyDirectionRule(set);
    return set;
}

TEST(CutRound, ArcsOnceRoundOneCircleAreWrittenAsACircle) {
    for (const RoundCase& c : roundCases()) {
        SCOPED_TRACE(c.what);
        const ContourSet set = exported(c.pieces);
        const DxfFile f = parseDxf(dxf2000Text(set));
        const std::vector<Record>& entities = f.sections.at("ENTITIES");
        // The count and order of entities must match the case exactly, so an extra polyline or a
        // circle written twice fails here.
        ASSERT_EQ(entities.size(), c.want.size());
        for (std::size_t i = 0; i < entities.size(); ++i) {
            const Record& e = entities[i];
            const Written& w = c.want[i];
            EXPECT_EQ(e.type, w.kind) << "entity " << i;
            // Only ARC entities, the bend pieces, go on layer BEND.
            EXPECT_EQ(e.first(8), w.kind == "ARC" ? "BEND" : "CUT");
            if (w.kind != "CIRCLE") continue;
            // Every circle in these cases is expected in colour 1.
            EXPECT_EQ(e.first(62), "1");
            // Within 1e-9 for the tolerance case means the circle takes the first arc's centre and
            // radius, not an average.
            EXPECT_NEAR(std::atof(e.first(10).c_str()), w.cx, 1e-9);
            EXPECT_NEAR(std::atof(e.first(20).c_str()), w.cy, 1e-9);
            EXPECT_NEAR(std::atof(e.first(40).c_str()), w.r, 1e-9);
        }
        // The header's handle seed still counts every entity written.
        EXPECT_EQ(std::stoul(parseHeader(dxf2000Text(set))["$HANDSEED"], nullptr, 16), 0x100 + entities.size());
    }
}

TEST(CutRound, SvgDrawsTheSameContoursAsCircles) {
    for (const RoundCase& c : roundCases()) {
        SCOPED_TRACE(c.what);
        const ContourSet set = exported(c.pieces);
        const XmlElement svg = parseSvg(svgText(set));
        // atof stops at "mm", giving the page height in millimetres.
        const double height = std::atof(svg.attrs.at("height").c_str());
        ASSERT_EQ(svg.children.size(), c.want.size());
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            const XmlElement& e = svg.children[i];
            const Written& w = c.want[i];
            // Circles become circle elements and every other kind a path, in the same order as the
            // DXF entities.
            EXPECT_EQ(e.name, w.kind == "CIRCLE" ? "circle" : "path") << "element " << i;
            EXPECT_EQ(e.attrs.at("class"), w.kind == "ARC" ? "BEND" : "CUT");
            if (w.kind != "CIRCLE") continue;
            // Page coordinates: the drawing's lowest left point half a stroke in, y downwards.
            EXPECT_NEAR(std::atof(e.attrs.at("cx").c_str()), w.cx - set.extents.minX + 0.05, 1e-6);
            EXPECT_NEAR(std::atof(e.attrs.at("cy").c_str()), height - 0.05 - (w.cy - set.extents.minY), 1e-6);
            EXPECT_NEAR(std::atof(e.attrs.at("r").c_str()), w.r, 1e-9);
        }
    }
}

}  // namespace
}  // namespace pendrake
