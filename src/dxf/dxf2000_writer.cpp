// Writing the R2000 cutting file: fixed tables and objects with known handles, then the contours.
#include "dxf/dxf2000_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/constants.h"
#include "model/line_roles.h"
#include "model/round_contour.h"

namespace pendrake {

namespace {

// Handles of the fixed objects. Owners point at them (group 330), so they are chosen
// before anything is written; entities count up from kFirstEntity, and $HANDSEED is the
// first handle after the last entity.
enum Handle : std::uint32_t {
    // Each value is distinct and below kFirstEntity, so no fixed object shares a handle with an
    // entity; the bend and mark layers take 0x1F and 0x20, after the block handles, so the numbers
    // do not follow the order of the members.
    hBlockRecordTable = 0x1,
    hLayerTable = 0x2,
    hStyleTable = 0x3,
    hLtypeTable = 0x5,
    hViewTable = 0x6,
    hUcsTable = 0x7,
    hVportTable = 0x8,
    hAppidTable = 0x9,
    hDimstyleTable = 0xA,
    hRootDict = 0xC,
    hGroupDict = 0xD,
    hVportActive = 0x10,
    hLtypeByBlock = 0x11,
    hLtypeByLayer = 0x12,
    hLtypeContinuous = 0x13,
    hLayer0 = 0x14,
    hLayerCut = 0x15,
    hLayerBend = 0x1F,
    hLayerMark = 0x20,
    hStyleStandard = 0x16,
    hAppidAcad = 0x17,
    hDimstyleStandard = 0x18,
    hModelSpaceRecord = 0x19,
    hPaperSpaceRecord = 0x1A,
    hModelSpaceBlock = 0x1B,
    hModelSpaceEnd = 0x1C,
    hPaperSpaceBlock = 0x1D,
    hPaperSpaceEnd = 0x1E,
    kFirstEntity = 0x100,
};

// Tag lines: the group code right-aligned in three characters, then the value, each line
// ending in CR LF.
class TagWriter {
public:
    // The writer only appends to the caller's string, which must outlive it.
    explicit TagWriter(std::string& out) : out_(out) {}

    // For example, code 0 gives "  0", then CR LF, then the value and CR LF; a code of three
    // digits or more, such as 330, is not padded.
    void text(int code, std::string_view value) {
        char buf[16];
        // Sixteen characters hold any int, so the result code is not checked.
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, code);
        (void)ec;
        const auto width = static_cast<std::size_t>(end - buf);
        if (width < 3) out_.append(3 - width, ' ');
        out_.append(buf, end).append("\r\n").append(value).append("\r\n");
    }

    // Twenty-four characters hold any long long, sign included.
    void integer(int code, long long value) {
        char buf[24];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        (void)ec;
        text(code, std::string_view(buf, static_cast<std::size_t>(end - buf)));
    }

    // Fixed-point with at most `decimals` decimals and at least one; never "-0.0".
    void real(int code, double value, int decimals = 6) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
        // to_chars fails only when the fixed form does not fit the 64 characters, and "0.0" is
        // then written.
        std::string_view s = ec == std::errc() ? std::string_view(buf, static_cast<std::size_t>(end - buf)) : "0.0";
        while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.') s.remove_suffix(1);
        // Trailing zeros are trimmed down to one decimal. For example, 1.5 gives "1.500000",
        // written as "1.5"; 2 gives "2.0"; and -0.0000001 rounds to "-0.000000", which trims to
        // "-0.0" and is written as "0.0".
        if (s == "-0.0") s = "0.0";
        text(code, s);
    }

    // Hexadecimal without leading zeros: 0x1F is written "1F", and 0 is written "0", which the
    // tables and the root dictionary use in group 330 for having no owner.
    void handle(int code, std::uint32_t h) {
        char buf[16];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, h, 16);
        (void)ec;
        std::string hex(buf, end);
        // to_chars writes lowercase digits; subtracting 32 turns ASCII 'a' to 'f' into 'A' to 'F'.
        std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return c >= 'a' && c <= 'f' ? char(c - 32) : c; });
        text(code, hex);
    }

    // The y group is the x group plus 10 (10 and 20); point3 puts z at the x group plus 20.
    void point(int code, double x, double y) {
        real(code, x);
        real(code + 10, y);
    }

    void point3(int code, double x, double y, double z) {
        point(code, x, y);
        real(code + 20, z);
    }

private:
    std::string& out_;
};

int entityColour(std::int16_t colorNo) { return colorNo >= 1 && colorNo <= 255 ? colorNo : 7; }

// $HANDSEED comes first in the file, so the caller must count the entities before any of them is
// written. The CLASSES section is written empty.
void header(TagWriter& w, const CutExtents& ext, std::uint32_t handSeed) {
    w.text(0, "SECTION");
    w.text(2, "HEADER");
    w.text(9, "$ACADVER");
    w.text(1, "AC1015");
    w.text(9, "$DWGCODEPAGE");
    w.text(3, "ANSI_1252");
    w.text(9, "$INSBASE");
    w.point3(10, 0, 0, 0);
    w.text(9, "$EXTMIN");
    // With no extents, both $EXTMIN and $EXTMAX are the origin.
    w.point3(10, ext.empty ? 0 : ext.minX, ext.empty ? 0 : ext.minY, 0);
    w.text(9, "$EXTMAX");
    w.point3(10, ext.empty ? 0 : ext.maxX, ext.empty ? 0 : ext.maxY, 0);
    w.text(9, "$MEASUREMENT");
    w.integer(70, 1);
    w.text(9, "$INSUNITS");
    w.integer(70, 4);
    // The paper limits, ISO A3 as other writers give them: LibreCAD 2.2 takes its print
    // paper from them and, without them, fits some drawings so that arcs on the paper's
    // edge come out wrong in its PDF output.
    w.text(9, "$PLIMMIN");
    w.point(10, 0, 0);
    w.text(9, "$PLIMMAX");
    w.point(10, 420, 297);
    w.text(9, "$HANDSEED");
    w.handle(5, handSeed);
    w.text(0, "ENDSEC");
    w.text(0, "SECTION");
    w.text(2, "CLASSES");
    w.text(0, "ENDSEC");
}

// Group 70 gives the count of records that follow; each caller passes the number of records it
// actually writes.
void tableStart(TagWriter& w, const char* name, std::uint32_t h, int count) {
    w.text(0, "TABLE");
    w.text(2, name);
    w.handle(5, h);
    w.handle(330, 0);
    w.text(100, "AcDbSymbolTable");
    w.integer(70, count);
}

// Every record names its table's handle as its owner in group 330.
void recordStart(TagWriter& w, const char* kind, std::uint32_t h, std::uint32_t table, const char* subclass,
                 int handleCode = 5) {
    w.text(0, kind);
    w.handle(handleCode, h);
    w.handle(330, table);
    w.text(100, "AcDbSymbolTableRecord");
    w.text(100, subclass);
}

void vportTable(TagWriter& w, const CutExtents& ext) {
    // The opening view shows the whole drawing with a tenth to spare.
    const double aspect = 1.5;
    double cx = 0, cy = 0, height = 100;
    if (!ext.empty) {
        cx = (ext.minX + ext.maxX) / 2;
        cy = (ext.minY + ext.maxY) / 2;
        // For example, extents x 0 to 300 and y 0 to 100 give centre (150, 50) and height max(100,
        // 300/1.5, 1) × 1.1 = 220. The width divided by the aspect lets a wide drawing fit, and
        // the floor of 1 keeps a drawing with no size from getting a zero height.
        height = std::max({ext.maxY - ext.minY, (ext.maxX - ext.minX) / aspect, 1.0}) * 1.1;
    }
    tableStart(w, "VPORT", hVportTable, 1);
    recordStart(w, "VPORT", hVportActive, hVportTable, "AcDbViewportTableRecord");
    w.text(2, "*Active");
    w.integer(70, 0);
    w.point(10, 0, 0);
    w.point(11, 1, 1);
    w.point(12, cx, cy);
    w.point(13, 0, 0);
    w.point(14, 10, 10);
    w.point(15, 10, 10);
    w.point3(16, 0, 0, 1);
    w.point3(17, 0, 0, 0);
    w.real(40, height);
    w.real(41, aspect);
    w.real(42, 50);
    w.real(43, 0);
    w.real(44, 0);
    w.real(50, 0);
    w.real(51, 0);
    w.integer(71, 0);
    w.integer(72, 1000);
    w.integer(73, 1);
    w.integer(74, 3);
    w.integer(75, 0);
    w.integer(76, 0);
    w.integer(77, 0);
    w.integer(78, 0);
    w.text(0, "ENDTAB");
}

void ltypeTable(TagWriter& w) {
    // The count of 3 matches the three records of the loop.
    tableStart(w, "LTYPE", hLtypeTable, 3);
    const struct {
        std::uint32_t h;
        const char* name;
        const char* description;
    } types[] = {{hLtypeByBlock, "ByBlock", ""}, {hLtypeByLayer, "ByLayer", ""}, {hLtypeContinuous, "CONTINUOUS", "Solid line"}};
    for (const auto& t : types) {
        recordStart(w, "LTYPE", t.h, hLtypeTable, "AcDbLinetypeTableRecord");
        w.text(2, t.name);
        w.integer(70, 0);
        w.text(3, t.description);
        w.integer(72, 65);
        w.integer(73, 0);
        w.real(40, 0);
    }
    w.text(0, "ENDTAB");
}

constexpr const char* kMarkLayer = "MARK";
constexpr int kMarkColour = 3;

void layerTable(TagWriter& w, bool withMark) {
    // The count is 4 with MARK and 3 without it, matching the loop below, which skips the MARK
    // record when there are no marks.
    tableStart(w, "LAYER", hLayerTable, withMark ? 4 : 3);
    const struct {
        std::uint32_t h;
        const char* name;
        int colour;
    } layers[] = {{hLayer0, "0", 7}, {hLayerCut, roleLayerName(LineRole::cut), 7},
                  {hLayerBend, roleLayerName(LineRole::bend), kBendColour}, {hLayerMark, kMarkLayer, kMarkColour}};
    for (const auto& l : layers) {
        if (l.h == hLayerMark && !withMark) continue;
        recordStart(w, "LAYER", l.h, hLayerTable, "AcDbLayerTableRecord");
        w.text(2, l.name);
        w.integer(70, 0);
        w.integer(62, l.colour);
        w.text(6, "CONTINUOUS");
        w.integer(370, -3);
    }
    w.text(0, "ENDTAB");
}

void styleTable(TagWriter& w) {
    tableStart(w, "STYLE", hStyleTable, 1);
    recordStart(w, "STYLE", hStyleStandard, hStyleTable, "AcDbTextStyleTableRecord");
    w.text(2, "Standard");
    w.integer(70, 0);
    w.real(40, 0);
    w.real(41, 1);
    w.real(50, 0);
    w.integer(71, 0);
    w.real(42, 2.5);
    w.text(3, "txt");
    w.text(4, "");
    w.text(0, "ENDTAB");
}

// VIEW and UCS get a table header with count 0 and no records.
void emptyTable(TagWriter& w, const char* name, std::uint32_t h) {
    tableStart(w, name, h, 0);
    w.text(0, "ENDTAB");
}

void appidTable(TagWriter& w) {
    tableStart(w, "APPID", hAppidTable, 1);
    recordStart(w, "APPID", hAppidAcad, hAppidTable, "AcDbRegAppTableRecord");
    w.text(2, "ACAD");
    w.integer(70, 0);
    w.text(0, "ENDTAB");
}

void dimstyleTable(TagWriter& w) {
    tableStart(w, "DIMSTYLE", hDimstyleTable, 1);
    // The DIMSTYLE table carries one more subclass marker after the generic one written by
    // tableStart.
    w.text(100, "AcDbDimStyleTable");
    // A dimension style carries its handle in group 105, not 5.
    recordStart(w, "DIMSTYLE", hDimstyleStandard, hDimstyleTable, "AcDbDimStyleTableRecord", 105);
    w.text(2, "Standard");
    w.integer(70, 0);
    w.real(40, 1);       // overall scale
    w.real(41, 2.5);     // arrow size, millimetre drawing
    w.real(42, 0.625);   // extension line offset
    w.real(43, 3.75);    // baseline spacing
    w.real(44, 1.25);    // extension line overshoot
    w.real(140, 2.5);    // text height
    w.real(141, 2.5);    // centre mark
    w.real(147, 0.625);  // text gap
    w.integer(77, 1);    // text above the line
    w.integer(78, 8);    // no trailing zeros
    w.integer(271, 2);   // decimals
    w.handle(340, hStyleStandard);
    w.text(0, "ENDTAB");
}

// These two handles are the owners that the BLOCK and ENDBLK pairs and every entity name in group
// 330.
void blockRecordTable(TagWriter& w) {
    tableStart(w, "BLOCK_RECORD", hBlockRecordTable, 2);
    recordStart(w, "BLOCK_RECORD", hModelSpaceRecord, hBlockRecordTable, "AcDbBlockTableRecord");
    w.text(2, "*Model_Space");
    recordStart(w, "BLOCK_RECORD", hPaperSpaceRecord, hBlockRecordTable, "AcDbBlockTableRecord");
    w.text(2, "*Paper_Space");
    w.text(0, "ENDTAB");
}

void tables(TagWriter& w, const CutExtents& ext, bool withMark) {
    w.text(0, "SECTION");
    w.text(2, "TABLES");
    vportTable(w, ext);
    ltypeTable(w);
    layerTable(w, withMark);
    styleTable(w);
    emptyTable(w, "VIEW", hViewTable);
    emptyTable(w, "UCS", hUcsTable);
    appidTable(w);
    dimstyleTable(w);
    blockRecordTable(w);
    w.text(0, "ENDSEC");
}

// Paper space marks both its BLOCK and its ENDBLK with group 67 set to 1; model space leaves the
// group out.
void block(TagWriter& w, const char* name, std::uint32_t record, std::uint32_t begin, std::uint32_t end, bool paper) {
    w.text(0, "BLOCK");
    w.handle(5, begin);
    w.handle(330, record);
    w.text(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    w.text(8, "0");
    w.text(100, "AcDbBlockBegin");
    w.text(2, name);
    w.integer(70, 0);
    w.point3(10, 0, 0, 0);
    w.text(3, name);
    w.text(1, "");
    w.text(0, "ENDBLK");
    w.handle(5, end);
    w.handle(330, record);
    w.text(100, "AcDbEntity");
    if (paper) w.integer(67, 1);
    w.text(8, "0");
    w.text(100, "AcDbBlockEnd");
}

void blocks(TagWriter& w) {
    w.text(0, "SECTION");
    w.text(2, "BLOCKS");
    block(w, "*Model_Space", hModelSpaceRecord, hModelSpaceBlock, hModelSpaceEnd, false);
    block(w, "*Paper_Space", hPaperSpaceRecord, hPaperSpaceBlock, hPaperSpaceEnd, true);
    w.text(0, "ENDSEC");
}

// Every entity is owned by the model space record, lies on its role's layer, and has its colour
// passed through entityColour.
void entityStart(TagWriter& w, const char* kind, std::uint32_t h, const Contour& c, const char* subclass) {
    w.text(0, kind);
    w.handle(5, h);
    w.handle(330, hModelSpaceRecord);
    w.text(100, "AcDbEntity");
    w.text(8, roleLayerName(c.role));
    w.integer(62, entityColour(c.colorNo));
    w.text(100, subclass);
}

// A bulge of 0 is a straight piece; the writer leaves out group 42 for it, and a reader takes it
// as straight.
struct Vertex {
    CutPoint at;
    double bulge = 0;
};

// The polyline's vertices: each piece's start with the bulge of the piece that leaves it,
// and for an open chain the last end point as well.
std::vector<Vertex> chainVertices(const Contour& c) {
    std::vector<Vertex> vs;
    for (const CutSegment& s : c.segments) {
        // Each segment is replaced by the pieces that halfTurnPieces gives, and each piece's start
        // takes that piece's own bulge.
        for (const CutSegment& piece : halfTurnPieces(s)) vs.push_back({piece.start, piece.bulge()});
    }
    // A closed chain does not repeat its first point, because flag 70 = 1 closes it. An open chain
    // ends with its last end point at bulge 0. A contour with no segments gives no vertices.
    if (!c.closed && !c.segments.empty()) vs.push_back({c.segments.back().end, 0});
    return vs;
}

// A piece as drawn: a LINE, or an ARC counter-clockwise from its lower angle in degrees.
void pieceEntity(TagWriter& w, std::uint32_t h, const Contour& c, const CutSegment& s) {
    if (!s.isArc) {
        entityStart(w, "LINE", h, c, "AcDbLine");
        w.point3(10, s.start.x, s.start.y, 0);
        w.point3(11, s.end.x, s.end.y, 0);
        return;
    }
    entityStart(w, "ARC", h, c, "AcDbCircle");
    w.point3(10, s.center.x, s.center.y, 0);
    w.real(40, s.radius);
    // A clockwise sweep is drawn from its far end. For example, startAng π/2 with sweep −π/2 gives
    // from = 0, so the arc runs from 0° to 90°.
    const double from = s.sweep >= 0 ? s.startAng : s.startAng + s.sweep;
    w.text(100, "AcDbArc");
    w.real(50, from * 180.0 / kPi);
    w.real(51, (from + std::fabs(s.sweep)) * 180.0 / kPi);
}

// Entities one per contour, except bend contours: one per piece (they are single pieces).
std::uint32_t entityCount(const ContourSet& set) {
    // This count must equal the handles that entities() takes for contours, because $HANDSEED is
    // written from it before them.
    std::uint32_t n = 0;
    for (const Contour& c : set.contours) {
        n += c.isCircle || c.role == LineRole::cut ? 1 : static_cast<std::uint32_t>(c.segments.size());
    }
    return n;
}

// The text as an R2000 reader takes it: ASCII as it is, every other character of the UTF-8
// as \U+XXXX (a character beyond the first plane as its two UTF-16 halves), controls as "?".
std::string markText(std::string_view utf8) {
    std::string out;
    auto hex4 = [&out](std::uint32_t u) {
        char buf[8];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, u, 16);
        (void)ec;
        std::string h(buf, end);
        std::transform(h.begin(), h.end(), h.begin(), [](char c) { return c >= 'a' && c <= 'f' ? char(c - 32) : c; });
        // The code is padded to four hex digits: é (U+E9) becomes \U+00E9.
        out += "\\U+" + std::string(4 - std::min<std::size_t>(4, h.size()), '0') + h;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // A byte from 0x80 to 0xBF cannot lead a sequence (−1); it is written as "?".
        int extra = c < 0x80 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
        // A sequence cut off by the end of the text is written as "?" for its lead byte, and
        // scanning goes on at the next byte.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            out += '?';
            ++i;
            continue;
        }
        if (extra == 0) {
            out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
            ++i;
            continue;
        }
        // The lead byte keeps its payload bits: 5 bits for two-byte sequences (0x1F), 4 for
        // three-byte (0x0F) and 3 for four-byte (0x07).
        std::uint32_t u = c & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) u = (u << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3Fu);
        i += static_cast<std::size_t>(extra) + 1;
        if (u > 0xFFFF) {
            // For example, U+1F600: 0x1F600 − 0x10000 = 0xF600, which gives the high half 0xD800 +
            // 0x3D = D83D and the low half 0xDC00 + 0x200 = DE00.
            hex4(0xD800 + ((u - 0x10000) >> 10));
            hex4(0xDC00 + ((u - 0x10000) & 0x3FF));
        } else {
            hex4(u);
        }
    }
    return out;
}

void markEntity(TagWriter& w, std::uint32_t h, const Dxf2000Mark& m) {
    w.text(0, "TEXT");
    w.handle(5, h);
    w.handle(330, hModelSpaceRecord);
    w.text(100, "AcDbEntity");
    w.text(8, kMarkLayer);
    w.integer(62, kMarkColour);
    w.text(100, "AcDbText");
    // The insertion point and, below, the alignment point (group 11) both take the centre, which
    // the justification groups 72 and 73 refer to.
    w.point3(10, m.x, m.y, 0);
    w.real(40, m.height);
    w.text(1, markText(m.text));
    w.text(7, "Standard");
    w.integer(72, 1);  // centred
    w.point3(11, m.x, m.y, 0);
    w.text(100, "AcDbText");
    w.integer(73, 2);  // on the middle
}

void entities(TagWriter& w, const ContourSet& set, const std::vector<Dxf2000Mark>& marks) {
    w.text(0, "SECTION");
    w.text(2, "ENTITIES");
    // Handles are taken in the same order they were counted: contours first, then marks, starting
    // at kFirstEntity.
    std::uint32_t h = kFirstEntity;
    for (const Contour& c : set.contours) {
        // A contour that roundContourOf accepts becomes one CIRCLE, whatever its role.
        if (const std::optional<RoundContour> round = roundContourOf(c)) {
            entityStart(w, "CIRCLE", h++, c, "AcDbCircle");
            w.point3(10, round->center.x, round->center.y, 0);
            w.real(40, round->radius);
            continue;
        }
        if (c.role != LineRole::cut) {
            // Other roles write each segment as its own LINE or ARC, as it stands, without
            // halfTurnPieces.
            for (const CutSegment& s : c.segments) pieceEntity(w, h++, c, s);
            continue;
        }
        const std::vector<Vertex> vs = chainVertices(c);
        entityStart(w, "LWPOLYLINE", h++, c, "AcDbPolyline");
        // The vertex count comes before the vertices; group 43 gives a constant width of 0.
        w.integer(90, static_cast<long long>(vs.size()));
        w.integer(70, c.closed ? 1 : 0);
        w.real(43, 0);
        for (const Vertex& v : vs) {
            w.point(10, v.at.x, v.at.y);
            if (v.bulge != 0) w.real(42, v.bulge, 12);
        }
    }
    for (const Dxf2000Mark& m : marks) markEntity(w, h++, m);
    w.text(0, "ENDSEC");
}

// The root dictionary has no owner and lists ACAD_GROUP by handle; the group dictionary names the
// root as its owner. Both handles are fixed, so each can refer to the other.
void objects(TagWriter& w) {
    w.text(0, "SECTION");
    w.text(2, "OBJECTS");
    w.text(0, "DICTIONARY");
    w.handle(5, hRootDict);
    w.handle(330, 0);
    w.text(100, "AcDbDictionary");
    w.integer(281, 1);
    w.text(3, "ACAD_GROUP");
    w.handle(350, hGroupDict);
    w.text(0, "DICTIONARY");
    w.handle(5, hGroupDict);
    w.handle(330, hRootDict);
    w.text(100, "AcDbDictionary");
    w.integer(281, 1);
    w.text(0, "ENDSEC");
}

}  // namespace

// An empty list of marks gives the three-layer table and no TEXT entities.
std::string dxf2000Text(const ContourSet& contours) { return dxf2000Text(contours, {}); }

std::string dxf2000Text(const ContourSet& contours, const std::vector<Dxf2000Mark>& marks) {
    std::string out;
    TagWriter w(out);
    // For example, two cut contours and one mark give 0x100 + 2 + 1 = 0x103, the first handle
    // after the last entity.
    const auto handSeed = static_cast<std::uint32_t>(kFirstEntity + entityCount(contours) + marks.size());
    header(w, contours.extents, handSeed);
    // The MARK layer is written only when there are marks, because only then does any entity use
    // it.
    tables(w, contours.extents, !marks.empty());
    blocks(w);
    entities(w, contours, marks);
    objects(w);
    // The file ends with the EOF pair after the OBJECTS section.
    w.text(0, "EOF");
    return out;
}

}  // namespace pendrake
