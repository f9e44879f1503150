// Reading DXF files of later versions by strict pairs: LWPOLYLINE pieces, handles, subclasses.
#include "dxf/dxf_tagged_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include "base/number_text.h"
#include "dxf/dxf_reader.h"
#include "support/fake_ports.h"
#include "view/scratch_files.h"
#include "view/system_dxf.h"
#include "support/presented.h"

namespace pendrake {
namespace {

using testing::crlf;
using testing::RecordingMessages;
using testing::TempDir;

std::string exact(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// A file of a later version: its header names it, and its entities carry handles (5),
// owners (330) and subclass markers (100) that a reader of the system's form cannot pass over.
std::string taggedFile(const std::vector<std::string>& entityLines, const std::string& version = "AC1015") {
    std::vector<std::string> lines = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", version,
                                      "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"};
    lines.insert(lines.end(), entityLines.begin(), entityLines.end());
    for (const char* l : {"  0", "ENDSEC", "  0", "EOF"}) lines.push_back(l);
    return joined(lines);
}

std::vector<std::string> lwpolyline(bool closed, const std::vector<std::array<double, 3>>& vertices,
                                    const std::string& extra = "") {
    std::vector<std::string> l = {"  0", "LWPOLYLINE", "  5", "1A0", "330", "1F", "100", "AcDbEntity", "  8", "CUT",
                                  " 62", "     3", "100", "AcDbPolyline", " 90", std::to_string(vertices.size()),
                                  " 70", closed ? "1" : "0"};
    if (!extra.empty()) {
        l.push_back("230");
        l.push_back(extra);
    }
    for (const auto& v : vertices) {
        l.push_back(" 10");
        l.push_back(exact(v[0]));
        l.push_back(" 20");
        l.push_back(exact(v[1]));
        if (v[2] != 0) {
            l.push_back(" 42");
            l.push_back(exact(v[2]));
        }
    }
    return l;
}

class TaggedReaderTest : public ::testing::Test {
protected:
    TempDir dir;
    ViewSlot slot;
    VertexTrail trail;
    RecordingMessages messages;

    DxfReadResult read(const std::string& bytes, bool tagged = true) {
        DxfReadOptions o;
        o.readTaggedFiles = tagged;
        slot = ViewSlot{};
        return testing::presented(messages, readDxf(dir.write("in.dxf", bytes), kLayoutSlot, slot, trail, o));
    }
};

TEST_F(TaggedReaderTest, PolylinePiecesBecomeLinesAndArcsInBothDirections) {
    const double b = std::tan(kPi / 8);  // a quarter turn
    // A 20 x 10 rectangle with a counterclockwise quarter arc out of its lower right corner
    // and a clockwise one back: closed, so the last vertex joins the first.
    read(taggedFile(lwpolyline(true, {{0, 0, 0}, {20, 0, b}, {25, 5, -b}, {20, 10, 0}, {0, 10, 0}})));
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(slot.elmCount(), 1 + 5);
    const elmRecord& bottom = slot.elms[1];
    EXPECT_EQ(bottom.elmKind, elmLine);
    EXPECT_EQ(bottom.colorNo, 3);
    EXPECT_EQ(bottom.layerNo, 0);
    EXPECT_EQ(bottom.grpNo, 1000);
    EXPECT_DOUBLE_EQ(bottom.elmLength, 20);

    const elmRecord& ccw = slot.elms[2];  // from (20, 0) to (25, 5) about (20, 5)
    ASSERT_EQ(ccw.elmKind, elmArc);
    EXPECT_NEAR(ccw.centerX, 20, 1e-6);
    EXPECT_NEAR(ccw.centerY, 5, 1e-6);
    EXPECT_NEAR(ccw.radius, 5, 1e-6);
    EXPECT_NEAR(ccw.startX, 20, 1e-9);
    EXPECT_NEAR(ccw.startY, 0, 1e-9);
    EXPECT_NEAR(ccw.endX, 25, 1e-9);
    EXPECT_NEAR(ccw.endY, 5, 1e-9);
    EXPECT_NEAR(ccw.elmLength, 5 * kHalfPi, 1e-9);

    const elmRecord& cw = slot.elms[3];  // from (25, 5) to (20, 10) clockwise about (25, 10)
    ASSERT_EQ(cw.elmKind, elmArc);
    EXPECT_NEAR(cw.centerX, 25, 1e-6);
    EXPECT_NEAR(cw.centerY, 10, 1e-6);
    // Stored counterclockwise: from (20, 10) to (25, 5).
    EXPECT_NEAR(cw.startX, 20, 1e-9);
    EXPECT_NEAR(cw.startY, 10, 1e-9);
    EXPECT_NEAR(cw.endX, 25, 1e-9);
    EXPECT_NEAR(cw.endY, 5, 1e-9);
    EXPECT_NEAR(cw.elmLength, 5 * kHalfPi, 1e-9);

    const elmRecord& closing = slot.elms[5];  // the closed flag: back to the first vertex
    EXPECT_EQ(closing.elmKind, elmLine);
    EXPECT_DOUBLE_EQ(closing.startY, 10);
    EXPECT_DOUBLE_EQ(closing.endX, 0);
    EXPECT_DOUBLE_EQ(closing.endY, 0);
}

TEST_F(TaggedReaderTest, EntitiesWithHandlesAndSubclassesReadWhole) {
    const std::vector<std::string> entities = {
        "  0", "CIRCLE", "  5", "100", "330", "1F", "100", "AcDbEntity", "  8", "BEND", " 62", "     2",
        "100", "AcDbCircle", " 10", "30.0", " 20", "40.0", " 30", "0.0", " 40", "6.0",
        "  0", "ARC", "  5", "101", "330", "1F", "100", "AcDbEntity", "  8", "CUT", "100", "AcDbCircle",
        " 10", "0.0", " 20", "0.0", " 40", "10.0", "100", "AcDbArc", " 50", "350.0", " 51", "10.0",
        "  0", "POINT", "  8", "0", " 10", "1.0", " 20", "2.0",
        "  0", "LINE", "  5", "102", "100", "AcDbLine", " 10", "1.0", " 20", "1.0", " 11", "4.0", " 21", "5.0",
        "  0", "TEXT", "  1", "0", " 10", "1E300",
        "  0", "ARC", " 10", "0.0", " 20", "0.0", " 40", "-3.0", " 50", "0.0", " 51", "90.0"};
    const auto r = read(taggedFile(entities));
    ASSERT_EQ(slot.elmCount(), 1 + 3);
    EXPECT_EQ(r.droppedElements, 1u);  // the arc of negative radius
    EXPECT_EQ(slot.elms[1].elmKind, elmCircle);
    EXPECT_EQ(slot.elms[1].colorNo, 2);
    EXPECT_DOUBLE_EQ(slot.elms[1].radius, 6);
    EXPECT_DOUBLE_EQ(slot.elms[1].startX, 24);
    EXPECT_EQ(slot.elms[2].elmKind, elmArc);
    EXPECT_NEAR(slot.elms[2].startAng, -10 * kPi / 180, 1e-12);
    EXPECT_NEAR(slot.elms[2].elmLength, 10 * 20 * kPi / 180, 1e-9);
    EXPECT_EQ(slot.elms[3].grpNo, 1100);  // after the POINT
    EXPECT_DOUBLE_EQ(slot.elms[3].elmLength, 5);
    EXPECT_DOUBLE_EQ(slot.elms[0].startX, 1);
}

TEST_F(TaggedReaderTest, ADrawingSeenFromBelowIsTurnedOver) {
    // Extrusion (0, 0, -1): x runs the other way and so do the bulges.
    read(taggedFile(lwpolyline(false, {{-10, 0, 1}, {10, 0, 0}}, "-1.0")));
    ASSERT_EQ(slot.elmCount(), 2);
    const elmRecord& half = slot.elms[1];  // from (10, 0) to (-10, 0), clockwise: the lower half
    ASSERT_EQ(half.elmKind, elmArc);
    EXPECT_NEAR(half.centerX, 0, 1e-9);
    EXPECT_NEAR(half.startAng, kPi, 1e-9);
    EXPECT_NEAR(half.endAng, kTwoPi, 1e-9);
}

TEST_F(TaggedReaderTest, TheSystemsOwnFormAndTheOptionOffReadAsBefore) {
    using namespace testing;
    const std::string own = systemDxf(lineRecord(0, 0, 3, 4, 3) + arcRecord(10, 20, 2, 0, 90, 5));
    read(own, true);
    const ViewSlot withOption = slot;
    read(own, false);
    ASSERT_EQ(withOption.elmCount(), slot.elmCount());
    for (std::size_t i = 0; i < slot.elms.size(); ++i) {
        EXPECT_EQ(withOption.elms[i].elmKind, slot.elms[i].elmKind);
        EXPECT_EQ(withOption.elms[i].elmLength, slot.elms[i].elmLength);
    }
    EXPECT_FALSE(isTaggedDxf(""));
    EXPECT_FALSE(isTaggedDxf(crlf({"  9", "$ACADVER", "  1", "AC1006"})));
    EXPECT_TRUE(isTaggedDxf(crlf({"  9", "$ACADVER", "  1", "AC1009"})));

    // Without the option an R2000 polyline is passed over, as the system's reader does.
    read(taggedFile(lwpolyline(true, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}})), false);
    EXPECT_EQ(slot.elmCount(), 1);
}

TEST_F(TaggedReaderTest, BrokenPolylinesGiveNoElementAndNoCrash) {
    const std::vector<std::vector<std::string>> cases = {
        {"  0", "LWPOLYLINE", " 70", "1"},                                  // no vertex at all
        {"  0", "LWPOLYLINE", " 20", "5.0", " 42", "1.0", " 70", "1"},      // groups before any vertex
        {"  0", "LWPOLYLINE", " 10", "1E400", " 20", "0", " 10", "1", " 20", "1"},  // not a number
        {"  0", "LWPOLYLINE", " 10", "1", " 20", "1", " 10", "1", " 20", "1"},      // one point twice
        {"  0", "LWPOLYLINE", " 10", "1", " 20"},                           // cut short
    };
    for (const auto& c : cases) {
        read(taggedFile(c));
        EXPECT_EQ(slot.elmCount(), 1) << c.size();
    }
}

}  // namespace
}  // namespace pendrake
