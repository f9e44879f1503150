// Tests of the DXF reader: the system's own files, line ends, groups, arcs, limits, bad input.
#include "dxf/dxf_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "base/number_text.h"
#include "support/fake_ports.h"
#include "support/files.h"
#include "view/scratch_files.h"
#include "view/system_dxf.h"
#include "support/presented.h"

namespace pendrake {
namespace {

using testing::crlf;
using testing::RecordingMessages;
using testing::TempDir;
namespace fs = std::filesystem;

// Factor from degrees to radians, used to check the arc angles that the reader stores in radians.
constexpr double kDeg = kPi / 180;

// Message the reader shows when no ENTITIES section is found.
const char* const kNotOursText =
    "このソフトのバックアップファイルではありません。\r\n　　ファイルを指定し直してください。";

// Each read resets the slot, so element counts belong to one file only. The trail and the recorded
// messages carry over between reads within a test, which is why vertex tests reset the trail and
// message tests check counts.
class ReaderTest : public ::testing::Test {
protected:
    TempDir dir;
    ViewSlot slot;
    VertexTrail trail;
    RecordingMessages messages;

    // Writes the bytes to in.dxf in the temporary folder, replacing any earlier file of that name,
    // then reads it from disk.
    DxfReadResult read(const std::string& bytes, int slotNo = kLayoutSlot, const DxfReadOptions& o = {}) {
        return readPath(dir.write("in.dxf", bytes), slotNo, o);
    }
    DxfReadResult readPath(const std::string& path, int slotNo = kLayoutSlot, const DxfReadOptions& o = {}) {
        slot = ViewSlot{};
        return testing::presented(messages, readDxf(path, slotNo, slot, trail, o));
    }
    // Only the entity section matters to the reader.
    static std::string entities(const std::string& records) { return crlf({"  2", "ENTITIES", "  0"}) + records; }
};

// --- the system's own files ------------------------------------------------------------------

TEST_F(ReaderTest, GoldenFileOfTheSystemReadsToTheseRecords) {
    using namespace testing;
    const std::string file = systemDxf(lineRecord(0, 0, 3, 4, 3) + pointRecord(7, 8, 2) +
                                       arcRecord(10, 20, 2, 0, 90, 5) + circleRecord(10, 20, 5, 7) +
                                       pointRecord(1.5, -2.25, 4) + lineRecord(1, 1, 1, 6));
    const std::string header = systemDxfHeader();
    // Pins the header of the system's own files at 245 lines.
    ASSERT_EQ(std::count(header.begin(), header.end(), '\n'), 245);
    const auto r = read(file);
    EXPECT_TRUE(r.opened && r.foundEntities);
    EXPECT_FALSE(r.repairedLineEnds);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(slot.elmCount(), 5);

    const elmRecord& ref = slot.elms[0];  // the second POINT
    EXPECT_EQ(ref.elmKind, elmPoint);
    EXPECT_EQ(ref.grpNo, 0);
    EXPECT_EQ(ref.colorNo, 4);
    EXPECT_EQ(ref.layerNo, 1);
    EXPECT_EQ(ref.lineType, "CONTINUOUS");
    EXPECT_EQ(ref.startX, 1.5);
    EXPECT_EQ(ref.endY, -2.25);

    const elmRecord& line = slot.elms[1];
    EXPECT_EQ(line.elmKind, elmLine);
    EXPECT_EQ(line.grpNo, 1000);
    EXPECT_EQ(line.layerNo, 1);
    EXPECT_EQ(line.lineType, "CONTINUOUS");
    EXPECT_EQ(line.colorNo, 3);
    EXPECT_EQ(line.endX, 3);
    EXPECT_EQ(line.endY, 4);
    // The line from (0,0) to (3,4) has length 5.
    EXPECT_EQ(line.elmLength, 5);
    EXPECT_EQ(line.radius, 0);

    const elmRecord& arc = slot.elms[2];
    EXPECT_EQ(arc.elmKind, elmArc);
    EXPECT_EQ(arc.grpNo, 1100);
    EXPECT_EQ(arc.colorNo, 5);
    EXPECT_EQ(arc.startAng, 0);
    // Arc with centre (10,20), radius 2, from 0° to 90°. Its start is (12,20), its end (10,22),
    // and its length is 2·π/2 = π; angles are kept in radians.
    EXPECT_EQ(arc.endAng, 90 * kPi / 180);
    EXPECT_DOUBLE_EQ(arc.startX, 12);
    EXPECT_DOUBLE_EQ(arc.startY, 20);
    EXPECT_NEAR(arc.endX, 10, 1e-12);
    EXPECT_DOUBLE_EQ(arc.endY, 22);
    EXPECT_DOUBLE_EQ(arc.elmLength, kPi);

    const elmRecord& circle = slot.elms[3];
    EXPECT_EQ(circle.elmKind, elmCircle);
    EXPECT_EQ(circle.grpNo, 1100);
    EXPECT_EQ(circle.colorNo, 7);
    // A circle with centre (10,20) and radius 5 stores the corners (5,15) and (15,25) as its start
    // and end points, and 2π·5 as its length.
    EXPECT_EQ(circle.startX, 5);
    EXPECT_EQ(circle.startY, 15);
    EXPECT_EQ(circle.endX, 15);
    EXPECT_EQ(circle.endY, 25);
    EXPECT_EQ(circle.elmLength, 5 * 2 * kPi);

    EXPECT_EQ(slot.elms[4].grpNo, 1200);
    for (const auto& e : slot.elms) EXPECT_FALSE(e.removed);
}

// With no POINT, element 0 takes default values: line type "1", colour 1, layer 0, at the origin.
// That makes 3 elements: reference point, line and circle.
TEST_F(ReaderTest, WithoutPointTheReferencePointIsTheDefault) {
    read(entities(testing::lineRecord(0, 0, 1, 0) + testing::circleRecord(0, 0, 1)));
    ASSERT_EQ(slot.elmCount(), 3);
    const elmRecord& ref = slot.elms[0];
    EXPECT_EQ(ref.elmKind, elmPoint);
    EXPECT_EQ(ref.lineType, "1");
    EXPECT_EQ(ref.colorNo, 1);
    EXPECT_EQ(ref.layerNo, 0);
    EXPECT_EQ(ref.startX, 0);
    EXPECT_EQ(ref.startY, 0);
}

TEST_F(ReaderTest, GroupNumbersOnlyInTheLayoutSlot) {
    using namespace testing;
    const std::string file = entities(lineRecord(0, 0, 1, 0) + pointRecord(0, 0) + lineRecord(0, 0, 1, 0) +
                                      pointRecord(0, 0) + pointRecord(9, 9) + lineRecord(0, 0, 1, 0) +
                                      circleRecord(0, 0, 1) + pointRecord(5, 6) + arcRecord(0, 0, 1, 0, 90));
    read(file, kLayoutSlot);
    ASSERT_EQ(slot.elmCount(), 6);
    EXPECT_EQ(slot.elms[0].startX, 5);  // the last POINT is the reference point
    const std::vector<int> expected = {0, 1000, 1100, 1300, 1300, 1400};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(slot.elms[i].grpNo, expected[i]) << i;

    for (int other : {kCatalogueSlot, kParameterSlot}) {
        read(file, other);
        for (const auto& e : slot.elms) EXPECT_EQ(e.grpNo, 0) << other;
    }
}

// More than 40 groups run on past 5000 as plain numbers: nothing is hidden by its number.
TEST_F(ReaderTest, GroupNumbersRunPastFiveThousandWithoutHiding) {
    std::string records;
    for (int i = 0; i < 400; ++i) records += testing::pointRecord(0, 0) + testing::lineRecord(0, 0, 1, 1);
    read(entities(records));
    ASSERT_EQ(slot.elmCount(), 401);
    EXPECT_EQ(slot.elms[1].grpNo, 1100);
    EXPECT_EQ(slot.elms[39].grpNo, 4900);  // after 39 POINTs: the last of the first 40 groups
    EXPECT_EQ(slot.elms[40].grpNo, 5000);
    EXPECT_EQ(slot.elms[41].grpNo, 5100);
    EXPECT_EQ(slot.elms[400].grpNo, 41000);  // past the 16-bit range
    for (const auto& e : slot.elms) EXPECT_FALSE(e.removed);
}

// --- line ends ---------------------------------------------------------------------------------

TEST_F(ReaderTest, LineEndsCrLfCrAndLfGiveTheSameRecords) {
    // The CR LF reading is the reference that the other line-end forms must reproduce.
    const std::string crlfText = testing::systemDxf(testing::lineRecord(1, 2, 3, 4, 2) + testing::pointRecord(5, 5) +
                                                    testing::arcRecord(0, 0, 1, 350, 10));
    read(crlfText);
    const std::vector<elmRecord> expected = slot.elms;
    ASSERT_EQ(expected.size(), 3u);

    // Copies the text with every CR LF pair replaced by the given line end.
    auto replaced = [&](const std::string& by) {
        std::string s;
        for (std::size_t i = 0; i < crlfText.size(); ++i) {
            if (crlfText.compare(i, 2, "\r\n") == 0) {
                s += by;
                ++i;
            } else {
                s += crlfText[i];
            }
        }
        return s;
    };
    struct Case {
        const char* why;
        std::string bytes;
        bool repaired;
    } cases[] = {
        {"CR alone ends a line", replaced("\r"), false},
        {"LF alone: repaired to CR LF", replaced("\n"), true},
        {"no line end after the last line", crlfText.substr(0, crlfText.size() - 2), false},
    };
    for (const auto& c : cases) {
        const auto r = read(c.bytes);
        EXPECT_EQ(r.repairedLineEnds, c.repaired) << c.why;
        ASSERT_EQ(slot.elms.size(), expected.size()) << c.why;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(slot.elms[i].elmKind, expected[i].elmKind) << c.why;
            EXPECT_EQ(slot.elms[i].startX, expected[i].startX) << c.why;
            EXPECT_EQ(slot.elms[i].endY, expected[i].endY) << c.why;
            EXPECT_EQ(slot.elms[i].colorNo, expected[i].colorNo) << c.why;
            EXPECT_EQ(slot.elms[i].grpNo, expected[i].grpNo) << c.why;
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A file is parsed from blocks (64 KiB, or as few bytes as asked) as they are read; the
// records must be those of the whole text at every place a block can end: inside a line,
// between a CR and its LF, inside a line longer than two blocks, and with the entity section
// only after the first block.
TEST_F(ReaderTest, FilesReadInBlocksGiveTheRecordsOfTheWholeText) {
    using namespace testing;
    constexpr std::size_t kBlock = 1 << 16;  // the bytes the reader takes from a file at once
    std::string body;
    // The body grows past 150,000 bytes, so the file spans more than two blocks of 64 KiB.
    for (int i = 0; body.size() < 150'000; ++i) {
        body += lineRecord(i, i + 0.5, i * 2, 7, 1 + i % 7) + arcRecord(i, -i, 1 + i % 5, i % 360, 90, 2);
        if (i % 50 == 0) body += pointRecord(i, i) + circleRecord(-i, 3, 4);
        if (i % 70 == 0) {
            std::string cr = lineRecord(i, 0, 0, i, 3);  // CR alone ends these lines
            std::erase(cr, '\n');
            body += cr;
        }
    }
    // A LINE whose line type is 150,000 bytes long, longer than two blocks. It starts at its name
    // because every lineRecord ends with a 0 code line.
    body += "LINE\r\n  6\r\n" + std::string(150'000, 'L') + "\r\n 10\r\n9\r\n 11\r\n8\r\n  0\r\n";
    body += lineRecord(1, 2, 3, 4);
    // Reads the same bytes twice: once as whole text into a separate slot, and once from the file
    // in blocks of the given size. Every field of every element must match, along with
    // foundEntities and droppedElements.
    auto sameAsWholeText = [&](const std::string& bytes, const std::string& why, std::size_t block = 1 << 16) {
        ViewSlot whole;
        VertexTrail wholeTrail;
        const auto w = testing::presented(messages, readDxfText(bytes, kLayoutSlot, whole, wholeTrail));
        DxfReadOptions options;
        options.readBlockBytes = block;
        const auto r = read(bytes, kLayoutSlot, options);
        EXPECT_EQ(r.foundEntities, w.foundEntities) << why;
        EXPECT_EQ(r.droppedElements, w.droppedElements) << why;
        ASSERT_EQ(slot.elms.size(), whole.elms.size()) << why;
        for (std::size_t i = 0; i < whole.elms.size(); ++i) {
            const elmRecord &a = slot.elms[i], &b = whole.elms[i];
            ASSERT_TRUE(a.grpNo == b.grpNo && a.elmKind == b.elmKind && a.layerNo == b.layerNo &&
                        a.lineType == b.lineType && a.colorNo == b.colorNo && a.startX == b.startX &&
                        a.startY == b.startY && a.endX == b.endX && a.endY == b.endY && a.centerX == b.centerX &&
                        a.centerY == b.centerY && a.radius == b.radius && a.startAng == b.startAng &&
                        a.endAng == b.endAng && a.elmLength == b.elmLength)
                << why << ", element " << i;
        }
    };
    // Lines are at most a dozen bytes apart, so 24 paddings put a line end on a block's last
    // byte several times; one more puts the CR before an entity's name there.
    const std::string base = systemDxf(body);
    // Finds the last "  0 LINE" pair that starts at or before 20 bytes short of the first block's
    // end.
    const std::size_t zeroBeforeName = base.rfind("  0\r\nLINE\r\n", kBlock - 20);
    std::vector<std::size_t> pads(24);
    std::iota(pads.begin(), pads.end(), 0);
    // The prefix "999", pad bytes and CR LF adds 7 + pad bytes. So this pad puts the CR after that
    // 0 at file offset 7 + pad + zeroBeforeName + 3 = kBlock − 1, the last byte of the first
    // block.
    pads.push_back(kBlock - 1 - 7 - (zeroBeforeName + 3));
    for (std::size_t pad : pads) {
        const std::string file = "999\r\n" + std::string(pad, 'x') + "\r\n" + base;
        sameAsWholeText(file, "padding " + std::to_string(pad));
        // Cutting 100,003 bytes off leaves the file ending in the middle of its entities.
        sameAsWholeText(file.substr(0, file.size() - 100'003), "cut short, padding " + std::to_string(pad));
    }
    // Blocks of a few bytes: every line end, and the header itself, split every way.
    for (std::size_t block : {1, 2, 7, 4093}) {
        sameAsWholeText(base.substr(0, base.size() - 100'003), "cut short, blocks of " + std::to_string(block), block);
        sameAsWholeText(base, "blocks of " + std::to_string(block), block);
    }
    // 70,000 bytes of padding push the whole entity section past the first block.
    sameAsWholeText("999\r\n" + std::string(70'000, 'x') + "\r\n" + systemDxf(body), "entities after the first block");
    EXPECT_GT(slot.elms.size(), 1000u);
    // The next-to-last element is the LINE with the long line type, since lineRecord(1, 2, 3, 4)
    // comes last.
    EXPECT_TRUE(slot.elms[slot.elms.size() - 2].lineType == std::string(150'000, 'L'));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReaderTest, LfFileIsRewrittenInPlaceWithCrLfAndNothingElseLeftBehind) {
    // Every line ends in LF except the one before EOF. The rewrite must give CR LF throughout and
    // add one after EOF.
    const std::string lf = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1\n 11\n2\n  0\r\nEOF";
    const std::string path = dir.write("lf.dxf", lf);
    const auto r = readPath(path);
    EXPECT_TRUE(r.repairedLineEnds);
    EXPECT_TRUE(r.rewroteFile);
    EXPECT_EQ(testing::readFile(path), "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n 10\r\n1\r\n 11\r\n2\r\n  0\r\nEOF\r\n");
    ASSERT_EQ(slot.elmCount(), 2);
    EXPECT_EQ(slot.elms[1].endX, 2);
    // Exactly one entry is left in the folder, so no working file is left beside the rewritten
    // one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// A bare-LF file longer than the reader's first block (and one read in blocks of a few
// bytes) is rewritten exactly as repaired: every byte once, nothing twice.
TEST_F(ReaderTest, LargeLfFileIsRewrittenByteForByte) {
    // The LF text and its expected CR LF form are built in step, line for line.
    std::string lf = "  2\nENTITIES\n";
    std::string crlf = "  2\r\nENTITIES\r\n";
    for (int i = 0; lf.size() < 200'000; ++i) {
        const std::string x = std::to_string(i);
        lf += "  0\nLINE\n 10\n" + x + "\n 11\n2\n";
        crlf += "  0\r\nLINE\r\n 10\r\n" + x + "\r\n 11\r\n2\r\n";
    }
    lf += "  0\nEOF";
    crlf += "  0\r\nEOF\r\n";
    // Each round writes the LF file anew, since the round before rewrote it.
    for (std::size_t block : {std::size_t{1} << 16, std::size_t{7}}) {
        DxfReadOptions options;
        options.readBlockBytes = block;
        const std::string path = dir.write("lf.dxf", lf);
        const auto r = readPath(path, kLayoutSlot, options);
        EXPECT_TRUE(r.rewroteFile) << block;
        EXPECT_TRUE(testing::readFile(path) == crlf) << "blocks of " << block;
        EXPECT_GT(slot.elmCount(), 5000) << block;
    }
}

// A file that cannot be rewritten is still read, from the repaired text in memory.
TEST_F(ReaderTest, LfFileThatCannotBeRewrittenIsStillRead) {
    const std::string lf = "  2\nENTITIES\n  0\nCIRCLE\n 40\n2\n  0\n";
    struct Case {
        const char* why;
        std::function<void(const std::string&)> prepare;
        DxfReadOptions options;
    };
    DxfReadOptions failing;
    // A rewrite hook that reports failure without touching the file.
    failing.rewrite = [](const std::string&, const std::string&) { return false; };
    std::vector<Case> cases = {
        {"the rewrite fails", [](const std::string&) {}, failing},
        {"read-only file", [](const std::string& p) { fs::permissions(p, fs::perms::owner_read); }, {}},
    };
    for (auto& c : cases) {
        // File names ro0 and ro1 come from the case's index, so the cases do not share a file.
        const std::string path = dir.write(std::string("ro") + std::to_string(&c - cases.data()) + ".dxf", lf);
        c.prepare(path);
        const auto r = readPath(path, kLayoutSlot, c.options);
        EXPECT_TRUE(r.repairedLineEnds) << c.why;
        EXPECT_FALSE(r.rewroteFile) << c.why;
        EXPECT_EQ(testing::readFile(path), lf) << c.why;
        // Two elements: the default reference point and the circle.
        ASSERT_EQ(slot.elmCount(), 2) << c.why;
        EXPECT_EQ(slot.elms[1].radius, 2) << c.why;
    }
}

TEST_F(ReaderTest, LfFileInReadOnlyFolderIsStillRead) {
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind the superuser";
    const fs::path sub = dir.path() / "locked";
    fs::create_directory(sub);
    const std::string path = (sub / "a.dxf").string();
    const std::string lf = "  2\nENTITIES\n  0\nCIRCLE\n 40\n2\n  0\n";
    dir.write("locked/a.dxf", lf);
    // Read and execute only: the file can be read, but nothing in the folder can be created or
    // replaced, so no rewrite can take place.
    fs::permissions(sub, fs::perms::owner_read | fs::perms::owner_exec);
    const auto r = readPath(path);
    EXPECT_FALSE(r.rewroteFile);
    EXPECT_EQ(testing::readFile(path), lf);
    EXPECT_EQ(slot.elmCount(), 2);
}

// The repair of bare LF line ends is put in place only over a regular file of that name: a
// link is neither followed nor replaced (the repair stays in memory), so a planted link
// never makes the reader write what it names.
TEST_F(ReaderTest, ABareLineFeedFileReachedThroughALinkIsRepairedInMemoryOnly) {
    const std::string lf = "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1\n 11\n2\n  0\r\nEOF";
    const std::string real = dir.write("real.dxf", lf);
    const fs::path link = dir.path() / "link.dxf";
    // The path handed to the reader is the link, not the file it names.
    fs::create_symlink(real, link);
    const auto r = readPath(link.string());
    EXPECT_TRUE(r.repairedLineEnds);
    EXPECT_FALSE(r.rewroteFile);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(testing::readFile(real), lf);
    ASSERT_EQ(slot.elmCount(), 2);
    EXPECT_EQ(slot.elms[1].endX, 2);
}

// --- rejected and unreadable files -----------------------------------------------------------

TEST_F(ReaderTest, FileWithoutEntitiesShowsTheMessageAndStaysEmptyAndUntouched) {
    // "entities" in lower case and " ENTITIES" with a blank do not open the entity section.
    const std::string text = crlf({"  0", "SECTION", "  2", "entities", "  0", "LINE", " ENTITIES"});
    const std::string path = dir.write("x.dxf", text);
    const auto r = readPath(path);
    EXPECT_FALSE(r.foundEntities);
    EXPECT_EQ(slot.elmCount(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kNotOursText);
    EXPECT_EQ(messages.shown[0].title, "読み込みエラー");
    EXPECT_EQ(messages.shown[0].buttons, port::Buttons::Ok);
    EXPECT_EQ(testing::readFile(path), text);
}

TEST_F(ReaderTest, FileThatCannotBeOpenedLeavesTheSlotEmptyWithoutMessage) {
    // A missing file, a folder and an empty path. None of them yields entities or a message.
    for (const std::string& path : {(dir.path() / "nothing.dxf").string(), dir.path().string(), std::string()}) {
        const auto r = readPath(path);
        EXPECT_FALSE(r.foundEntities) << path;
        EXPECT_EQ(slot.elmCount(), 0) << path;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The type is that of the open file: a FIFO that no one writes (one that took the place of
// a drawing after the caller looked) and an endless device are refused, never waited on.
TEST_F(ReaderTest, FifosAndDevicesAreNeitherReadNorWaitedOn) {
    // A FIFO made where a drawing was expected, with no writer.
    const std::string fifo = (dir.path() / "swapped.dxf").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        const auto r = readPath(path);
        EXPECT_FALSE(r.opened) << path;
        EXPECT_EQ(slot.elmCount(), 0) << path;
    }
    EXPECT_TRUE(messages.shown.empty());
}

// The file may end anywhere: the entity it ends in is left out (its missing groups would
// read as 0 and a number cut in its digits as its first digits), what was whole before is
// kept, and the result says that the file ends early.
TEST_F(ReaderTest, FileEndingInsideAnEntityLeavesItOutAndSaysSo) {
    // Each text is "ENTITIES", a LINE with end X 4, a 0 code line, then the tail with no final
    // line end. Only the first LINE is whole, and endedEarly is false only where ENDSEC was
    // reached.
    struct Case {
        const char* why;
        std::vector<std::string> tail;
        int count;
        bool endedEarly;
    } cases[] = {
        {"group code as the last line", {"LINE", " 11", "7", " 21"}, 2, true},
        {"value line missing after code", {"LINE", " 11"}, 2, true},
        {"a number cut in its digits", {"LINE", " 11", "123.456", " 21", "12"}, 2, true},
        {"name as the last line", {"LINE"}, 2, true},
        {"POINT as the last line", {"POINT", " 10", "5"}, 2, true},
        {"inside a polyline", {"POLYLINE", " 70", "1", "  0", "VERTEX", " 10"}, 2, true},
        {"inside a text", {"TEXT", "  1"}, 2, true},
        {"between two entities", {}, 2, true},
        {"the section's end", {"ENDSEC", "  0", "EOF"}, 2, false},
        {"the section's end without EOF", {"ENDSEC"}, 2, false},
    };
    for (const auto& c : cases) {
        std::string text = crlf({"ENTITIES", "LINE", " 11", "4", "  0"});
        for (std::size_t i = 0; i < c.tail.size(); ++i) text += c.tail[i] + (i + 1 < c.tail.size() ? "\r\n" : "");
        // Blocks of 3 bytes cut the tail at every place as well.
        for (std::size_t block : {std::size_t{1} << 16, std::size_t{3}}) {
            DxfReadOptions o;
            o.readBlockBytes = block;
            const auto r = read(text, kLayoutSlot, o);
            ASSERT_EQ(slot.elmCount(), c.count) << c.why;
            EXPECT_EQ(slot.elms[1].endX, 4) << c.why;
            EXPECT_EQ(slot.elms[0].startX, 0) << c.why << ": a cut POINT is no reference point";
            EXPECT_EQ(r.endedEarly, c.endedEarly) << c.why;
            EXPECT_EQ(r.droppedElements, 0u) << c.why;
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

// --- entity names and groups -------------------------------------------------------------------

// The system's own records are taken past their fixed lines (layer 1, CONTINUOUS, the
// colour's code) in one piece; anything else after the name is read group by group, and
// both give what the groups say, in blocks cut anywhere.
TEST_F(ReaderTest, RecordHeadsGiveWhatTheirGroupsSay) {
    struct Case {
        const char* why;
        std::string record;
        std::int16_t layer, colour;
        const char* lineType;
    } cases[] = {
        {"own head, colour after blanks", "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n     3\r\n 11\r\n4\r\n", 1, 3,
         "CONTINUOUS"},
        {"own head, bare colour", "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n5\r\n 11\r\n4\r\n", 1, 5, "CONTINUOUS"},
        {"another layer", "LINE\r\n  8\r\n10\r\n  6\r\nCONTINUOUS\r\n 62\r\n5\r\n 11\r\n4\r\n", 10, 5, "CONTINUOUS"},
        {"another line type", "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS2\r\n 62\r\n5\r\n 11\r\n4\r\n", 1, 5, "CONTINUOUS2"},
        {"lines ended by CR alone", "LINE\r  8\r1\r  6\rCONTINUOUS\r 62\r6\r 11\r4\r", 1, 6, "CONTINUOUS"},
        {"own head, then another layer", "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n2\r\n  8\r\n7\r\n 11\r\n4\r\n", 7,
         2, "CONTINUOUS"},
        {"own head, colour of five digits", "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n70000\r\n 11\r\n4\r\n", 1,
         32767, "CONTINUOUS"},
        {"own head, colour with a half", "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n  2.5\r\n 11\r\n4\r\n", 1, 2,
         "CONTINUOUS"},
        {"own head, negative colour", "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n-7\r\n 11\r\n4\r\n", 1, -7,
         "CONTINUOUS"},
        {"own head, empty colour line", "LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n\r\n 11\r\n4\r\n", 1, 0,
         "CONTINUOUS"},
    };
    for (const auto& c : cases) {
        for (std::size_t block : {std::size_t{1} << 16, std::size_t{3}}) {
            DxfReadOptions o;
            o.readBlockBytes = block;
            // ENDSEC after the record closes it, so only a well-formed record is tested here.
            read(entities(c.record + "  0\r\nENDSEC\r\n"), kLayoutSlot, o);
            ASSERT_EQ(slot.elmCount(), 2) << c.why;
            const elmRecord& e = slot.elms[1];
            EXPECT_EQ(e.layerNo, c.layer) << c.why << ", blocks of " << block;
            EXPECT_EQ(e.colorNo, c.colour) << c.why << ", blocks of " << block;
            EXPECT_EQ(e.lineType, c.lineType) << c.why << ", blocks of " << block;
            EXPECT_EQ(e.endX, 4) << c.why << ", blocks of " << block;
        }
    }
    // The file ends right after the colour's code: the record is cut off and left out.
    const auto r = read(entities("LINE\r\n  8\r\n1\r\n  6\r\nCONTINUOUS\r\n 62\r\n"));
    EXPECT_EQ(slot.elmCount(), 1);
    EXPECT_TRUE(r.endedEarly);
}

TEST_F(ReaderTest, OnlyExactEntityNamesStartAnEntity) {
    struct Case {
        const char* name;
        bool starts;
    } cases[] = {
        {"LINE", true}, {"line", false}, {" LINE", false}, {"LINE ", false}, {"Line", false},
        {"CIRCLE", true}, {"ARC", true}, {"ARCS", false}, {"LINE\n", false},
    };
    for (const auto& c : cases) {
        read(crlf({"ENTITIES", c.name, " 10", "3", "  0"}));
        EXPECT_EQ(slot.elmCount(), c.starts ? 2 : 1) << c.name;
    }
}

TEST_F(ReaderTest, GroupCodesAreNumbersAndIntegerFieldsRoundHalvesToEven) {
    struct Case {
        const char* why;
        std::string code, value;
        int layer, colour;
    } cases[] = {
        {"right-aligned", "  8", "3", 3, 0},
        {"one blank", " 8", "3", 3, 0},
        {"no blank", "8", "3", 3, 0},
        {"leading zero", "008", "3", 3, 0},
        {"half rounds down to even", "8", "2.5", 2, 0},
        {"half rounds up to even", "8", "3.5", 4, 0},
        {"beyond 16 bits is clamped", "8", "70000", 32767, 0},
        {"below 16 bits is clamped", "8", "-1E400", -32768, 0},
        {"colour after blanks", " 62", "     6", 0, 6},
    };
    for (const auto& c : cases) {
        read(crlf({"ENTITIES", "LINE", c.code, c.value, "  0"}));
        ASSERT_EQ(slot.elmCount(), 2) << c.why;
        EXPECT_EQ(slot.elms[1].layerNo, c.layer) << c.why;
        EXPECT_EQ(slot.elms[1].colorNo, c.colour) << c.why;
    }
}

// Coordinates in the system's own form are read in the pass that finds their line's end;
// every other form of value line reads as the general rule says, one line each.
TEST_F(ReaderTest, ValueLinesOfEveryFormReadAsTheirNumbers) {
    struct Case {
        const char* why;
        std::string value;
        double x;
    } cases[] = {
        {"plain", "12.5", 12.5},
        {"fifteen digits", "1234567890.12345", 1234567890.12345},
        {"sixteen digits", "123456789.0123456", 123456789.0123456},
        {"signs", "-0.000001", -0.000001},
        {"plus", "+3", 3},
        {"blank before", " 12.5", 12.5},
        {"blank after", "12.5 ", 12.5},
        {"exponent", "1E2", 100},
        {"two points", "1.2.3", 1.2},
        {"point alone", ".", 0},
        {"empty: the next line is a code again", "", 0},
    };
    for (const auto& c : cases) {
        read(crlf({"ENTITIES", "LINE", " 10", c.value, " 20", "7", "  0"}));
        ASSERT_EQ(slot.elmCount(), 2) << c.why;
        EXPECT_EQ(slot.elms[1].startX, c.x) << c.why;
        EXPECT_EQ(slot.elms[1].startY, 7) << c.why;
    }
}

// An unknown code is passed over without its value line: the value is read as a code.
TEST_F(ReaderTest, UnknownGroupsArePassedOverWithoutTheirValueLine) {
    read(crlf({"ENTITIES", "LINE", "  5", "1A", " 11", "4", "  0", "LINE", "  5", "0", " 11", "9", "  0"}));
    // Three elements: the reference point and two lines.
    ASSERT_EQ(slot.elmCount(), 3);
    EXPECT_EQ(slot.elms[1].endX, 4);  // "1A" read as group 1, passed over too
    EXPECT_EQ(slot.elms[2].endX, 0);  // "0" ended the second line early
}

TEST_F(ReaderTest, LineTypeTextIsShiftJisTurnedToUtf8) {
    read(crlf({"ENTITIES", "LINE", "  6", "\x8e\xc0\x90\xfc", "  0"}));  // 実線
    ASSERT_EQ(slot.elmCount(), 2);
    EXPECT_EQ(slot.elms[1].lineType, "実線");
}

TEST_F(ReaderTest, AGroupMissingFromAPointKeepsTheReferencePointsValue) {
    // The second POINT sets only X. Y and colour stay as the first point set them, and the line
    // type keeps its default "1" since no point gives group 6.
    read(crlf({"ENTITIES", "POINT", " 10", "4", " 20", "5", " 62", "3", "  0", "POINT", " 10", "6", "  0"}));
    const elmRecord& ref = slot.elms[0];
    EXPECT_EQ(ref.startX, 6);
    EXPECT_EQ(ref.startY, 5);
    EXPECT_EQ(ref.endY, 5);
    EXPECT_EQ(ref.colorNo, 3);
    EXPECT_EQ(ref.lineType, "1");
}

// --- arcs and geometry ---------------------------------------------------------------------------

TEST_F(ReaderTest, ArcAcrossZeroHasItsLengthAndStartBelowTheCentreLine) {
    // An arc from 350° to 10° is stored with start −10° and length 20°, so its start lies below
    // the centre line and its end above it.
    read(entities(testing::arcRecord(0, 0, 1, 350, 10)));
    const elmRecord& a = slot.elms[1];
    EXPECT_NEAR(a.startAng, -10 * kDeg, 1e-12);
    EXPECT_NEAR(a.elmLength, 20 * kDeg, 1e-12);
    EXPECT_LT(a.startY, 0);
    EXPECT_GT(a.endY, 0);
    EXPECT_NEAR(a.startX, std::cos(10 * kDeg), 1e-12);
}

// --- polylines and texts -------------------------------------------------------------------------

std::string polyline(int vertices, bool distinct = true) {
    // POLYLINE header, then vertices at x = i + 1 (or all at 1 when not distinct) and y = 2, each
    // with group 42 0.5. The last vertex is followed by SEQEND and a layer line.
    std::string s = crlf({"POLYLINE", "  8", "1", " 66", "1", " 70", "1", "  0", "VERTEX"});
    for (int i = 0; i < vertices; ++i) {
        const double x = distinct ? i + 1 : 1;
        s += crlf({"  8", "1", " 10", testing::dxfValue(x), " 20", "2", " 42", "0.5", " 70", "0", "  0"});
        s += crlf({i + 1 < vertices ? "VERTEX" : "SEQEND"});
    }
    return s + crlf({"  8", "1", "  0"});
}

TEST_F(ReaderTest, PolylinesAndTextsAddNothingAndKeepTheGroupNumber) {
    // The text's group 1 value "LINE" is not taken as an entity name.
    read(entities(testing::lineRecord(0, 0, 1, 0) + polyline(5) +
                  crlf({"TEXT", "  8", "1", " 10", "0", " 20", "0", " 40", "  1", "LINE", " 62", "1", "  0"}) +
                  testing::lineRecord(0, 0, 2, 0)));
    ASSERT_EQ(slot.elmCount(), 3);
    EXPECT_EQ(slot.elms[2].endX, 2);
    // Neither the polyline nor the text opens a group, so the second line keeps 1000.
    EXPECT_EQ(slot.elms[2].grpNo, 1000);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ReaderTest, VertexLimitStopsThisFileWithItsMessageAndKeepsWhatWasRead) {
    // 3000 distinct vertices, then 3000 at one place, stay within the vertex limit.
    read(entities(testing::lineRecord(0, 0, 1, 0) + polyline(3000) + polyline(3000, false) +
                  testing::lineRecord(0, 0, 2, 0)));
    EXPECT_TRUE(messages.shown.empty()) << "3000 distinct vertices, and repeats that do not count";
    EXPECT_EQ(slot.elmCount(), 3);

    // The reset clears the last vertex left by the first file, so the count of the next file
    // starts fresh.
    trail = VertexTrail{};
    const auto r = read(entities(testing::lineRecord(0, 0, 1, 0) + polyline(3001) + testing::lineRecord(0, 0, 2, 0)));
    EXPECT_TRUE(r.vertexLimitHit);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "VERTEXの数が予定数を越えました。");
    EXPECT_EQ(messages.shown[0].title, "フローエラー");
    EXPECT_EQ(slot.elmCount(), 2);  // the line before the polyline, nothing after it
}

// The last vertex outlives the file: a polyline that starts where the last one ended
// does not count its first vertex.
TEST_F(ReaderTest, LastVertexIsRememberedAcrossFiles) {
    read(entities(polyline(1)));  // its vertex is (1, 2)
    EXPECT_EQ(trail.lastX, 1);
    EXPECT_EQ(trail.lastY, 2);
    // The first vertex (1,2) is where the last file's polyline ended, so it is not counted. The
    // 3000 after it reach the limit without passing it.
    std::string p = crlf({"POLYLINE", "  0", "VERTEX", " 10", "1", " 20", "2", "  0"});
    for (int i = 0; i < 3000; ++i) p += crlf({"VERTEX", " 10", std::to_string(i + 10), " 20", "2", "  0"});
    read(entities(p + crlf({"SEQEND"})));
    EXPECT_TRUE(messages.shown.empty());
}

// --- large and hostile input ---------------------------------------------------------------------

TEST_F(ReaderTest, MoreThanTwentyThousandElementsAreAllKept) {
    std::string records;
    for (int i = 0; i < 20500; ++i) records += crlf({"LINE", " 11", std::to_string(i), "  0"});
    read(entities(records));
    // 20,500 lines plus the reference point.
    ASSERT_EQ(slot.elmCount(), 20501);
    EXPECT_EQ(slot.elms[20500].endX, 20499);
}

TEST_F(ReaderTest, ElementLimitRefusesTheRestWithAMessage) {
    DxfReadOptions small;
    // With a bound of 50, the reference point and 49 lines are kept, and reading stops before the
    // POINT.
    small.maxElements = 50;
    std::string records;
    for (int i = 0; i < 60; ++i) records += crlf({"LINE", " 11", std::to_string(i), "  0"});
    const auto r = read(entities(records + testing::pointRecord(3, 3)), kLayoutSlot, small);
    EXPECT_TRUE(r.elementLimitHit);
    EXPECT_EQ(slot.elmCount(), 50);
    EXPECT_EQ(slot.elms[0].startX, 0) << "reading stopped before the POINT";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "要素の数が上限の1000000個に達しました。\r\n　　それより後の要素は読み込みません。");
    EXPECT_EQ(messages.shown[0].title, "読み込みエラー");
}

TEST_F(ReaderTest, ElementsWithValuesOutOfRangeAreDropped) {
    struct Case {
        const char* why;
        std::vector<std::string> groups;
    } cases[] = {
        {"overflowing exponent", {" 10", "1E400"}},
        {"negative overflow", {" 11", "-1E400"}},
        {"beyond any drawing", {" 21", "2E12"}},
        {"huge radius", {" 40", "1E300"}},
        {"huge angle", {" 50", "1E300"}},
    };
    for (const auto& c : cases) {
        for (const char* kind : {"LINE", "ARC", "CIRCLE"}) {
            std::string text = crlf({"ENTITIES", kind});
            for (const auto& g : c.groups) text += g + "\r\n";
            // After the bad entity come a good LINE with end X 1 and a POINT whose X overflows.
            // The bad entity and the POINT must be dropped, and the LINE read.
            text += crlf({"  0", "LINE", " 11", "1", "  0", "POINT", " 10", "1E999", "  0"});
            const auto r = read(text);
            for (const auto& e : slot.elms) {
                for (double v : {e.startX, e.startY, e.endX, e.endY, e.centerX, e.centerY, e.radius, e.startAng,
                                 e.endAng, e.elmLength}) {
                    EXPECT_TRUE(std::isfinite(v)) << c.why << " " << kind;
                }
            }
            EXPECT_EQ(slot.elms[0].startX, 0) << "the bad POINT is dropped too";
            EXPECT_EQ(slot.elms.back().endX, 1) << c.why << " " << kind << ": the next element is read";
            EXPECT_GE(r.droppedElements, 1u) << c.why << " " << kind;
        }
    }
}

// A negative radius or an arc whose angles run away is no drawing: dropped, never counted
// with a negative length.
TEST_F(ReaderTest, NegativeRadiiAndRunawayArcAnglesAreDropped) {
    struct Case {
        const char* kind;
        const char* radius;
        const char* start;
        const char* end;
        bool kept;
        const char* why;
    } cases[] = {
        {"CIRCLE", "-5", "0", "0", false, "negative circle radius"},
        {"ARC", "-5", "0", "90", false, "negative arc radius"},
        {"ARC", "5", "1E12", "-1E12", false, "angles a trillion degrees apart"},
        {"ARC", "5", "3601", "10", false, "start beyond ten turns"},
        {"ARC", "5", "10", "-3601", false, "end beyond ten turns"},
        {"ARC", "5", "-400", "10", true, "a start a little below a turn back"},
        {"ARC", "5", "720", "0", true, "two turns to 0"},
        {"CIRCLE", "0", "0", "0", true, "radius 0"},
    };
    for (const auto& c : cases) {
        const auto r = read(crlf({"ENTITIES", c.kind, " 40", c.radius, " 50", c.start, " 51", c.end, "  0", "EOF"}));
        EXPECT_EQ(slot.elmCount(), c.kept ? 2 : 1) << c.why;
        EXPECT_EQ(r.droppedElements, c.kept ? 0u : 1u) << c.why;
        for (const auto& e : slot.elms) {
            EXPECT_GE(e.radius, 0) << c.why;
            EXPECT_GE(e.elmLength, 0) << c.why;
        }
    }
}

// Random bytes mixed with entity words: the reader must neither fail nor store non-finite values.
TEST_F(ReaderTest, ArbitraryBytesNeverBreakTheReader) {
    // A fixed seed makes every round the same on each run.
    std::mt19937 rng(20240611);
    DxfReadOptions inMemory;  // bare-LF rounds need no disk round trip
    inMemory.rewrite = [](const std::string&, const std::string&) { return false; };
    const std::vector<std::string> words = {"ENTITIES", "POINT", "LINE", "ARC", "CIRCLE", "POLYLINE", "VERTEX",
                                            "SEQEND", "ENDSEC", "TEXT", "  0", " 10", " 40", " 50", " 51", "1E400",
                                            "-1E308", "nan", "\r", "\n", "\r\n", "0", "62", "8", "6", "\x81\x40"};
    for (int round = 0; round < 200; ++round) {
        // Odd rounds start with the entity section opened, so entity words are read as entities.
        std::string bytes = round % 2 ? "ENTITIES\r\n" : "";
        const int n = int(rng() % 400);
        for (int i = 0; i < n; ++i) {
            // One pick in three is a random byte; the rest are words, half of them followed by CR
            // LF.
            if (rng() % 3 == 0) {
                bytes += char(rng() % 256);
            } else {
                bytes += words[rng() % words.size()] + (rng() % 2 ? "\r\n" : "");
            }
        }
        // The trail is reset so that vertices from earlier rounds cannot trip the vertex limit.
        trail = VertexTrail{};
        read(bytes, kLayoutSlot, inMemory);
        for (const auto& e : slot.elms) {
            for (double v : {e.startX, e.startY, e.endX, e.endY, e.centerX, e.centerY, e.radius, e.startAng,
                             e.endAng, e.elmLength}) {
                ASSERT_TRUE(std::isfinite(v)) << "round " << round;
            }
        }
    }
}

}  // namespace
}  // namespace pendrake
