// Test helpers: reading a run's text back as a file, and comparing element records bit for bit.
#include "support/read_back.h"

#include <unistd.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "base/sjis.h"
#include "support/fake_ports.h"

namespace pendrake::testing {

namespace fs = std::filesystem;

namespace {

// These are the bytes the file holds: Shift-JIS when the whole text converts, otherwise the UTF-8
// text unchanged. Both reads in readBack get the same bytes from here.
std::string fileBytes(const std::string& utf8Text) {
    std::optional<std::string> sjis = utf8ToSjis(utf8Text);
    return sjis ? *sjis : utf8Text;
}

std::string describe(const elmRecord& e) {
    std::ostringstream s;
    // Uses 17 significant digits, so two doubles that differ only in their last bits also print
    // differently.
    s.precision(17);
    s << "{grp " << e.grpNo << " kind " << e.elmKind << " layer " << e.layerNo << " colour " << e.colorNo
      << " removed " << e.removed << " type '" << e.lineType << "' start " << e.startX << "," << e.startY << " end "
      << e.endX << "," << e.endY << " centre " << e.centerX << "," << e.centerY << " angles " << e.startAng << ","
      << e.endAng << " radius " << e.radius << " length " << e.elmLength << "}";
    return s.str();
}

// Compares bit patterns rather than using ==, so 0.0 and -0.0 count as different, and a NaN equals
// a NaN with the same bits.
bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Compares every field of the record. Integers and the line type use ==, and each double is
// compared by its bits.
bool same(const elmRecord& a, const elmRecord& b) {
    return a.grpNo == b.grpNo && a.elmKind == b.elmKind && a.layerNo == b.layerNo && a.colorNo == b.colorNo &&
           a.removed == b.removed && a.lineType == b.lineType && sameBits(a.startX, b.startX) &&
           sameBits(a.startY, b.startY) && sameBits(a.endX, b.endX) && sameBits(a.endY, b.endY) &&
           sameBits(a.centerX, b.centerX) && sameBits(a.centerY, b.centerY) && sameBits(a.startAng, b.startAng) &&
           sameBits(a.endAng, b.endAng) && sameBits(a.radius, b.radius) && sameBits(a.elmLength, b.elmLength);
}

}  // namespace

ReadBack readBack(const std::string& utf8Text, int slotNo, std::int32_t maxElements) {
    // A call counter together with the process id gives each call its own temporary file name,
    // also among test processes running side by side.
    static int counter = 0;
    const fs::path file = fs::temp_directory_path() /
                          ("pd_read_back_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".dxf");
    {
        std::ofstream out(file, std::ios::binary);
        out << fileBytes(utf8Text);
    }
    DxfReadOptions options;
    options.maxElements = maxElements;
    // Each read gets its own slot and trail, so the file read and the memory read fill separate
    // records.
    ViewSlot fromFile;
    VertexTrail trail;
    ReadBack r;
    r.result = readDxf(file.string(), slotNo, fromFile, trail, options);
    // The file is removed as soon as it has been read; the read from memory needs no file.
    fs::remove(file);
    ViewSlot fromText;
    VertexTrail textTrail;
    // Uses the same bytes, slot number and options as the file read, so any difference comes from
    // the reading path alone.
    const DxfReadResult textResult = readDxfText(fileBytes(utf8Text), slotNo, fromText, textTrail, options);
    // These are non-fatal checks: the test is marked failed, but the file read's result is still
    // returned.
    EXPECT_TRUE(sameRecords(fromFile.elms, fromText.elms)) << "the file and the text in memory read differently";
    EXPECT_EQ(textResult.droppedElements, r.result.droppedElements);
    // Only the file read's records are handed back; the memory read serves only for the
    // comparison.
    r.elms = std::move(fromFile.elms);
    return r;
}

::testing::AssertionResult sameRecords(const std::vector<elmRecord>& expected, const std::vector<elmRecord>& actual) {
    // The counts are compared first. After that the first record that differs is reported, with
    // its index and both descriptions.
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure() << expected.size() << " records expected, " << actual.size() << " held";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (!same(expected[i], actual[i]))
            return ::testing::AssertionFailure() << "record " << i << " differs:\n  expected " << describe(expected[i])
                                                 << "\n  held     " << describe(actual[i]);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult drawsAsRead(const std::string& utf8Text, const SlotDrawing& drawing, int slotNo,
                                       std::int32_t maxElements) {
    const ReadBack back = readBack(utf8Text, slotNo, maxElements);
    // Checks in order the records, then the dropped count, then the limit flag; the first mismatch
    // is the one reported.
    if (auto same = sameRecords(back.elms, drawing.elms); !same) return same;
    if (back.result.droppedElements != drawing.droppedElements)
        return ::testing::AssertionFailure() << "the reader drops " << back.result.droppedElements
                                             << " elements, the drawing " << drawing.droppedElements;
    if (back.result.elementLimitHit != drawing.elementLimitHit)
        return ::testing::AssertionFailure() << "the bound is reached in one and not in the other";
    return ::testing::AssertionSuccess();
}

}  // namespace pendrake::testing
