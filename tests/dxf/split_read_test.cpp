// Reading a large entity section in two parts on two cores: always the records and findings of one reader.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "dxf/dxf_reader.h"
#include "dxf/read_records.h"
#include "support/read_back.h"
#include "view/scratch_files.h"
#include "view/system_dxf.h"

namespace pendrake {
namespace {

using namespace testing;

// Records of every kind the reader meets, in a random order: what the second part can read on
// its own (lines, arcs, circles, dropped values, texts, kinds not read, a section's end),
// points, which raise the group and move the reference point (the second part counts them
// and hands both over), and polylines, which keep a vertex trail and tie the second part
// to the first. A text whose value reads "  0" before a "LINE" line looks like an entity's
// start to the other core and is none. Polylines come only among the first `tiedUntil`
// records; a section's end only where `ends`.
std::string randomBody(std::mt19937& rng, int records, int tiedUntil, bool ends) {
    std::uniform_int_distribution<int> kind(0, 99), colour(1, 7);
    std::uniform_real_distribution<double> coord(-2000, 2000), radius(0.5, 80), angle(0, 360);
    std::string body;
    for (int i = 0; i < records; ++i) {
        int k = kind(rng);
        if ((i >= tiedUntil && k >= 83 && k < 86) || (!ends && k >= 97)) k = 0;
        if (k < 45) {
            body += lineRecord(coord(rng), coord(rng), coord(rng), coord(rng), colour(rng));
        } else if (k < 62) {
            body += arcRecord(coord(rng), coord(rng), radius(rng), angle(rng), angle(rng), colour(rng));
        } else if (k < 75) {
            body += circleRecord(coord(rng), coord(rng), radius(rng), colour(rng));
        } else if (k < 79) {
            body += recordHead("LINE", 1) + " 10\r\n1E13\r\n 11\r\n4\r\n  0\r\n";  // beyond 10^12: dropped
        } else if (k < 81) {
            body += pointRecord(coord(rng), coord(rng), colour(rng));
        } else if (k < 82) {
            body += "POINT\r\n 62\r\n3\r\n 20\r\n7.5\r\n  0\r\n";  // keeps the reference point's x
        } else if (k < 83) {
            body += "POINT\r\n 10\r\n1E13\r\n  0\r\n";  // dropped, yet it raises the group
        } else if (k < 86) {
            body += "POLYLINE\r\n 66\r\n1\r\n  0\r\nVERTEX\r\n 10\r\n1\r\n 20\r\n2\r\n  0\r\nVERTEX\r\n 10\r\n3\r\n"
                    " 20\r\n4\r\n  0\r\nSEQEND\r\n  0\r\n";
        } else if (k < 92) {
            body += "TEXT\r\n  1\r\n  0\r\nLINE\r\n";  // the "LINE" line ends the text as its group 0
        } else if (k < 97) {
            body += "SPLINE\r\n  8\r\n1\r\n 10\r\n5\r\n  0\r\n";
        } else {
            body += "ENDSEC\r\n  0\r\n";
        }
    }
    return body;
}

struct Read {
    ViewSlot slot;
    VertexTrail trail;
    DxfReadResult result;
};

Read readFile(const std::string& path, const DxfReadOptions& options) {
    Read r;
    r.result = readDxf(path, kLayoutSlot, r.slot, r.trail, options);
    return r;
}

// The extents a read took as it went (in two parts, joined) are those of the records it
// kept, bit for bit: a zero keeps its sign. Its statistics are those the renderer counts
// over the slot, totals summed in the same order.
void expectExtentsOfItsRecords(const Read& r, const std::string& why) {
    SlotExtents want;
    LayoutStats counted;
    for (std::size_t i = 1; i < r.slot.elms.size(); ++i) want.include(r.slot.elms[i]);
    for (const elmRecord& e : r.slot.elms) counted.add(e);
    if (r.result.stats) {
        const LayoutStats& got = *r.result.stats;
        EXPECT_EQ(got, counted) << why;
        for (const auto& [g, w] : {std::pair{got.lineTotal, counted.lineTotal}, std::pair{got.arcTotal, counted.arcTotal},
                                   std::pair{got.circleTotal, counted.circleTotal}})
            EXPECT_EQ(std::bit_cast<std::uint64_t>(g), std::bit_cast<std::uint64_t>(w)) << why;
    } else {
        EXPECT_EQ(counted, LayoutStats{}) << why;
    }
    if (!r.result.extents) {
        EXPECT_FALSE(want.any) << why;
        return;
    }
    const SlotExtents& got = *r.result.extents;
    EXPECT_EQ(got.any, want.any) << why;
    for (const auto& [g, w] : {std::pair{got.minX, want.minX}, std::pair{got.maxX, want.maxX},
                               std::pair{got.minY, want.minY}, std::pair{got.maxY, want.maxY}})
        EXPECT_EQ(std::bit_cast<std::uint64_t>(g), std::bit_cast<std::uint64_t>(w)) << why;
}

void expectSameRead(const Read& a, const Read& b, const std::string& why) {
    EXPECT_EQ(a.result.opened, b.result.opened) << why;
    EXPECT_EQ(a.result.endedEarly, b.result.endedEarly) << why;
    EXPECT_EQ(a.result.droppedElements, b.result.droppedElements) << why;
    EXPECT_EQ(a.result.elementLimitHit, b.result.elementLimitHit) << why;
    EXPECT_EQ(a.result.vertexLimitHit, b.result.vertexLimitHit) << why;
    EXPECT_EQ(a.result.tooLarge, b.result.tooLarge) << why;
    ASSERT_EQ(a.result.findings.size(), b.result.findings.size()) << why;
    for (std::size_t i = 0; i < a.result.findings.size(); ++i)
        EXPECT_EQ(a.result.findings[i].kind, b.result.findings[i].kind) << why;
    EXPECT_EQ(a.trail.lastX, b.trail.lastX) << why;
    EXPECT_EQ(a.trail.lastY, b.trail.lastY) << why;
    EXPECT_TRUE(sameRecords(b.slot.elms, a.slot.elms)) << why;
    expectExtentsOfItsRecords(a, why);
    expectExtentsOfItsRecords(b, why);
}

// Drawings of every mix, whole, cut short or without their section's end, split at places
// all along the section, in large blocks and in blocks of a few bytes, with the element
// bound below, at and above what they hold: every read in two parts gives what one reader
// gives, and many of them are read in two parts (so the comparison is not of one reader
// with itself).
TEST(SplitRead, TwoPartsGiveTheRecordsAndFindingsOfOneReader) {
    TempDir dir;
    std::mt19937 rng(20261213);
    int reads = 0, inTwoParts = 0;
    for (int drawing = 0; drawing < 40; ++drawing) {
        std::string text = systemDxf(randomBody(rng, 150, drawing % 2 == 0 ? 150 : 20, drawing % 5 != 2));
        if (drawing % 5 == 1) text.resize(text.size() - 1 - rng() % 2000);               // cut short
        if (drawing % 5 == 2) text.resize(text.size() - systemDxfFooter().size());       // no section end
        const std::string path = dir.write("d" + std::to_string(drawing) + ".dxf", text);

        DxfReadOptions alone;
        alone.splitFileBytes = std::numeric_limits<std::uintmax_t>::max();
        const Read one = readFile(path, alone);
        const auto held = static_cast<std::int32_t>(one.slot.elms.size());
        for (std::int32_t bound : {std::numeric_limits<std::int32_t>::max(), held, held - 3, held + 1}) {
            if (bound != std::numeric_limits<std::int32_t>::max() && drawing % 4 != 1) continue;
            alone.maxElements = bound;
            const Read reference = bound == std::numeric_limits<std::int32_t>::max() ? one : readFile(path, alone);
            for (double share : {0.01, 0.2, 0.45, 0.5, 0.7, 0.93, 0.999}) {
                for (std::size_t block : {std::size_t{1} << 16, std::size_t{5}}) {
                    DxfReadOptions split;
                    split.splitFileBytes = 0;
                    split.splitWaits = true;
                    split.splitShare = share;
                    split.readBlockBytes = block;
                    split.maxElements = bound;
                    const Read two = readFile(path, split);
                    expectSameRead(two, reference,
                                   "drawing " + std::to_string(drawing) + ", bound " + std::to_string(bound) +
                                       ", split at " + std::to_string(share) + ", blocks of " + std::to_string(block));
                    ++reads;
                    if (two.result.readInTwoParts) ++inTwoParts;
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
    EXPECT_GT(inTwoParts, reads / 5) << inTwoParts << " of " << reads << " reads in two parts";
}

// Of equal extremes in the two parts the one read first stays when their extents are
// joined, a zero's sign included, as it does when one reader takes every record.
TEST(SplitRead, JoinedExtentsKeepTheFirstOfEqualExtremes) {
    TempDir dir;
    for (const bool negativeFirst : {false, true}) {
        const std::string first = negativeFirst ? "-0.000000" : "0.000000";
        const std::string later = negativeFirst ? "0.000000" : "-0.000000";
        std::string body;
        for (int i = 0; i < 400; ++i) {
            // From x = 0 to the right and from below up to y = 0: the least x and the greatest
            // y are zeros, of one sign in the first half and of the other in the second.
            const std::string& zero = i < 200 ? first : later;
            body += recordHead("LINE", 1) + " 10\r\n" + zero + "\r\n 20\r\n-5\r\n 11\r\n7\r\n 21\r\n" + zero +
                    "\r\n  0\r\n";
        }
        const std::string path = dir.write(negativeFirst ? "negative.dxf" : "positive.dxf", systemDxf(body));
        DxfReadOptions alone;
        alone.splitFileBytes = std::numeric_limits<std::uintmax_t>::max();
        DxfReadOptions split;
        split.splitFileBytes = 0;
        split.splitWaits = true;
        const Read two = readFile(path, split);
        ASSERT_TRUE(two.result.readInTwoParts);
        expectSameRead(two, readFile(path, alone), first);
        ASSERT_TRUE(two.result.extents);
        EXPECT_EQ(std::signbit(two.result.extents->minX), negativeFirst);
        EXPECT_EQ(std::signbit(two.result.extents->maxY), negativeFirst);
    }
}

// A drawing of the system's own, its groups begun by points all along, is read in two
// parts: the groups count on across the split, and the last point is the reference point.
TEST(SplitRead, DrawingOfGroupsIsReadInTwoPartsAndItsGroupsCountOn) {
    TempDir dir;
    std::string body = pointRecord(1, 1) + pointRecord(2, 2);
    for (int i = 0; i < 400; ++i) {
        if (i % 40 == 0) body += pointRecord(i, -i, 1 + i / 40 % 7);
        body += i % 3 == 1 ? arcRecord(i, i, 2, 0, 90) : lineRecord(i, 0, i, 5);
    }
    const std::string path = dir.write("plain.dxf", systemDxf(body));
    DxfReadOptions split;
    split.splitFileBytes = 0;
    split.splitWaits = true;
    const Read two = readFile(path, split);
    EXPECT_TRUE(two.result.readInTwoParts);
    EXPECT_FALSE(two.result.endedEarly);
    ASSERT_EQ(two.slot.elms.size(), 401u);
    EXPECT_EQ(two.slot.elms[1].grpNo, kFirstReadGroup + 300);
    EXPECT_EQ(two.slot.elms.back().grpNo, kFirstReadGroup + 1200);
    EXPECT_EQ(two.slot.elms.back().endY, 5);
    EXPECT_EQ(two.slot.elms[0].startX, 360);
    EXPECT_EQ(two.slot.elms[0].endY, -360);
    EXPECT_EQ(two.slot.elms[0].colorNo, 3);
}

}  // namespace
}  // namespace pendrake
