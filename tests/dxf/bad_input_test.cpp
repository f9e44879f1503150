// DXF files too large to load in a second: refused whole with a message, before any byte is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dxf/dxf_reader.h"
#include "support/fake_ports.h"
#include "view/scratch_files.h"
#include "view/system_dxf.h"
#include "support/presented.h"

namespace pendrake {
namespace {

namespace fs = std::filesystem;
using testing::crlf;
using testing::RecordingMessages;
using testing::TempDir;

const char* const kTooLargeText =
    "ファイルの大きさが上限の32MBを超えています。\r\n　　ファイルを指定し直してください。";

class OversizedDxf : public ::testing::Test {
protected:
    TempDir dir;
    ViewSlot slot;
    VertexTrail trail;
    RecordingMessages messages;

    DxfReadResult read(const std::string& path, const DxfReadOptions& o = {}) {
        slot = ViewSlot{};
        return testing::presented(messages, readDxf(path, kLayoutSlot, slot, trail, o));
    }
    static std::string drawing() {
        return crlf({"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", " 10", "0", " 20", "0", " 11", "3", " 21",
                     "4", "  0", "ENDSEC", "  0", "EOF"});
    }
};

// One byte over the bound: a sparse file, so the test writes nothing of that size.
TEST_F(OversizedDxf, OneByteOverTheBoundIsRefusedUnread) {
    const std::string path = dir.write("huge.dxf", drawing());
    fs::resize_file(path, kMaxDxfFileBytes + 1);
    const DxfReadResult r = read(path);
    EXPECT_TRUE(r.opened);
    EXPECT_TRUE(r.tooLarge);
    EXPECT_FALSE(r.foundEntities);
    EXPECT_EQ(slot.elmCount(), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, kTooLargeText);
    EXPECT_EQ(messages.shown[0].title, "読み込みエラー");
    EXPECT_EQ(fs::file_size(path), kMaxDxfFileBytes + 1) << "the file is left as it was";
}

TEST_F(OversizedDxf, TheBoundCountsBytesOnDisk) {
    const std::string path = dir.write("in.dxf", drawing());
    DxfReadOptions o;
    o.maxFileBytes = fs::file_size(path);
    EXPECT_FALSE(read(path, o).tooLarge) << "a file of exactly the bound is read";
    EXPECT_EQ(slot.elmCount(), 2);
    o.maxFileBytes -= 1;
    EXPECT_TRUE(read(path, o).tooLarge);
    EXPECT_EQ(slot.elmCount(), 0);

    // A bare-LF file is measured before its repair doubles nothing but its line ends.
    std::string lf = drawing();
    for (std::size_t i = lf.find("\r\n"); i != std::string::npos; i = lf.find("\r\n", i)) lf.erase(i, 1);
    const std::string lfPath = dir.write("lf.dxf", lf);
    o.maxFileBytes = lf.size();
    EXPECT_FALSE(read(lfPath, o).tooLarge);
    EXPECT_EQ(slot.elmCount(), 2);
}

// A file whose size the system tells as 0 but that has no end within reach (the page map
// of a process): the bound holds while reading, the message is the one of a large file.
TEST_F(OversizedDxf, TheBoundHoldsWhileReadingAFileThatTellsNoSize) {
    const std::string path = "/proc/self/pagemap";
    std::error_code ec;
    if (fs::file_size(path, ec) != 0 || ec || !std::ifstream(path)) GTEST_SKIP() << "no page map to read";
    DxfReadOptions small;
    small.maxFileBytes = std::uintmax_t{1} << 20;
    for (const DxfReadOptions& o : {small, DxfReadOptions{}}) {
        messages.shown.clear();
        const DxfReadResult r = read(path, o);
        EXPECT_TRUE(r.tooLarge);
        EXPECT_EQ(slot.elmCount(), 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, kTooLargeText);
    }
}

}  // namespace
}  // namespace pendrake
