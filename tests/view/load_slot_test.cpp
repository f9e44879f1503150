// Tests of loading a slot: the steps, the window calls, the labels, and the failure paths.
#include "view/load_slot.h"

#include <gtest/gtest.h>

#include "view/recording_hooks.h"
#include "view/scratch_files.h"
#include "view/system_dxf.h"
#include "support/presented.h"

namespace pendrake {
namespace {

using namespace testing;

// Each test gets a fresh scratch directory, store and recording fakes; load writes a DXF for the
// given slot and reads it through loadSlot.
class LoadSlotTest : public ::testing::Test {
protected:
    TempDir dir;
    DrawingStore store;
    RecordingHooks hooks;
    RecordingMessages messages;

    LoadSlotTest() {
        // Parameter and layout slots get canvases the size of their recording surfaces; the
        // catalogue slot's canvas is left as it is.
        for (int n : {kParameterSlot, kLayoutSlot}) {
            store.slot(n).canvasW = 440;
            store.slot(n).canvasH = 440;
        }
    }
    DxfReadResult load(int slot, const std::string& records) {
        // The file name carries the slot number, so loads into different slots within one test
        // write different files.
        store.dxfPath = dir.write("d" + std::to_string(slot) + ".dxf", systemDxf(records));
        return testing::presented(messages, loadSlot(store, slot, hooks));
    }
    // Lines 10.004 and 5.5 long and a half circle of radius 1 (3.14159...).
    static std::string statisticsDrawing() {
        // Expected statistics: 2 lines totalling 15.504, shown as 15.5; the half circle is pi,
        // shown as 3.14; 3 elements and 18.64 in all. The POINT puts the second line in a group of
        // its own.
        return lineRecord(0, 0, 10.004, 0) + pointRecord(0, 0) + lineRecord(0, 0, 0, 5.5) + arcRecord(0, 0, 1, 0, 180);
    }
};

TEST_F(LoadSlotTest, LayoutSlotIsReadMeasuredShiftedShownAndLabelled) {
    load(kLayoutSlot, statisticsDrawing());
    EXPECT_TRUE(messages.shown.empty());
    const ViewSlot& s = store.slot(kLayoutSlot);
    ASSERT_EQ(s.elmCount(), 4);
    EXPECT_EQ(s.elms[1].grpNo, 1000);
    EXPECT_EQ(s.elms[2].grpNo, 1100);
    // The half arc's far end sits at x = -1, so the offset is -1 and every element moves by +1;
    // drawW is 10.004 + 1, and sizeX is that rounded to 11.
    EXPECT_EQ(s.offsetX, -1);
    EXPECT_EQ(s.elms[1].startX, 1) << "shifted to the origin";
    EXPECT_DOUBLE_EQ(s.drawW, 11.004);
    EXPECT_EQ(s.sizeX, 11) << "rounded for the label";
    EXPECT_EQ(s.sizeY, 5.5);

    const std::vector<std::string> windows = hooks.eventsStartingWith("show");
    // Loading the layout slot shows its window three times and never hides it.
    EXPECT_EQ(windows, (std::vector<std::string>{"show layout", "show layout", "show layout"}));
    EXPECT_EQ(hooks.layout.calls.front().op, "clear");
    EXPECT_EQ(hooks.layout.calls.size(), 1u + 4u);  // clear, then every element once

    const std::map<std::string, std::string> want = {
        {"Label10", "11 ミリ"}, {"Label11", "5.5 ミリ"}, {"Label16", "2 個"}, {"Label15", "15.5 ミリ"},
        {"Label19", "1 個"},    {"Label23", "3.14 ミリ"}, {"Label25", "0 個"}, {"Label26", "0 ミリ"},
        {"Label28", "3 個"},    {"Label22", "18.64 ミリ"},
    };
    EXPECT_EQ(hooks.labels, want);
    // The size labels come after the renderer's statistics, and the statistics once more.
    const auto labels = hooks.eventsStartingWith("label");
    ASSERT_EQ(labels.size(), 8u + 2u + 8u);
    // Index 8 is the first label after the renderer's eight statistics, and 17 the last of the
    // repeated statistics.
    EXPECT_EQ(labels[8], "label Label10=11 ミリ");
    EXPECT_EQ(labels[17], "label Label22=18.64 ミリ");
}

TEST_F(LoadSlotTest, ParameterAndCatalogueSlotsShowNoLabels) {
    load(kParameterSlot, statisticsDrawing());
    EXPECT_EQ(hooks.eventsStartingWith("show"), (std::vector<std::string>{"show parameter", "show parameter"}));
    EXPECT_EQ(hooks.parameter.calls.front().op, "clear");
    // The parameter slot gets group number 0 where the layout slot got 1000, yet the store's
    // statistics are still filled.
    EXPECT_EQ(store.slot(kParameterSlot).elms[1].grpNo, 0);
    EXPECT_EQ(store.stats.lineCount, 2);

    hooks.events.clear();
    load(kCatalogueSlot, statisticsDrawing());
    EXPECT_TRUE(hooks.eventsStartingWith("show").empty());
    EXPECT_TRUE(hooks.eventsStartingWith("label").empty());
    EXPECT_EQ(hooks.catalogue.calls.size(), 4u) << "drawn, not cleared: the catalogue clears itself";
}

TEST_F(LoadSlotTest, LoadingAnySlotEmptiesAllOthers) {
    load(kLayoutSlot, statisticsDrawing());
    load(kParameterSlot, statisticsDrawing());
    // scrGeom matches the last loaded slot's count in both checks: 4 here, 2 after the catalogue
    // load.
    ASSERT_EQ(store.scrGeom.size(), 4u);
    load(kCatalogueSlot, lineRecord(0, 0, 1, 1));
    EXPECT_EQ(store.slot(kLayoutSlot).elmCount(), 0);
    EXPECT_EQ(store.slot(kParameterSlot).elmCount(), 0);
    EXPECT_EQ(store.slot(kCatalogueSlot).elmCount(), 2);
    EXPECT_EQ(store.scrGeom.size(), 2u);
}

TEST_F(LoadSlotTest, EmptyPathShowsItsMessageAndHidesTheLayoutWindow) {
    load(kLayoutSlot, statisticsDrawing());
    // The earlier load's events and surface calls are dropped so that only the empty-path handling
    // is checked.
    hooks.events.clear();
    hooks.layout.calls.clear();
    store.dxfPath.clear();
    testing::presented(messages, loadSlot(store, kLayoutSlot, hooks));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "ファイル名を指定してください。");
    EXPECT_EQ(messages.shown[0].title, "ファイル名がありません。");
    EXPECT_EQ(messages.shown[0].buttons, port::Buttons::Ok);
    // With no path the layout window is only hidden: no progress, no labels and no surface clear,
    // yet the slot, the statistics and drawW are all reset.
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"hide layout"}));
    EXPECT_EQ(store.slot(kLayoutSlot).elmCount(), 0);
    EXPECT_EQ(store.stats.lineCount, 0);
    EXPECT_EQ(store.slot(kLayoutSlot).drawW, 0);
    EXPECT_TRUE(hooks.layout.calls.empty());
}

// A rejected file leaves the slot empty; the extents keep their values and nothing is drawn.
TEST_F(LoadSlotTest, RejectedFileLeavesAnEmptySlotWithThePreviousSize) {
    load(kLayoutSlot, statisticsDrawing());
    hooks.layout.calls.clear();
    // A file holding only a SECTION and an EOF record is refused, with a read-error title.
    store.dxfPath = dir.write("bad.dxf", "  0\r\nSECTION\r\n  0\r\nEOF\r\n");
    testing::presented(messages, loadSlot(store, kLayoutSlot, hooks));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "読み込みエラー");
    const ViewSlot& s = store.slot(kLayoutSlot);
    EXPECT_EQ(s.elmCount(), 0);
    // The slot empties but its extents stay at the earlier 11, so the size label still reads 11
    // while the element count drops to 0.
    EXPECT_EQ(s.sizeX, 11);
    EXPECT_EQ(hooks.layout.calls.size(), 1u);  // the clear only
    EXPECT_EQ(hooks.labels.at("Label10"), "11 ミリ");
    EXPECT_EQ(hooks.labels.at("Label28"), "0 個");
}

TEST_F(LoadSlotTest, MissingFileLeavesAnEmptySlotWithoutMessage) {
    store.dxfPath = (dir.path() / "dat_02.dxf").string();
    testing::presented(messages, loadSlot(store, kCatalogueSlot, hooks));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(store.slot(kCatalogueSlot).elmCount(), 0);
    // A file that cannot be found still opens and closes the progress bar, with a range of 0..0,
    // and shows no message.
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"progress show 0..0", "progress hide"}));
}

// The vertex limit ends the reading of the file, not the program: what was read is shown.
TEST_F(LoadSlotTest, VertexLimitKeepsWhatWasReadAndGoesOn) {
    // One POLYLINE of 3001 VERTEX records, enough to reach the vertex limit, placed between a 10
    // long line and a 20 long line.
    std::string poly = crlf({"POLYLINE", " 70", "0", "  0", "VERTEX"});
    for (int i = 0; i < 3001; ++i) {
        poly += crlf({" 10", std::to_string(i + 1), " 20", "0", "  0", i < 3000 ? "VERTEX" : "SEQEND"});
    }
    const auto r = load(kLayoutSlot, lineRecord(0, 0, 10, 0) + poly + lineRecord(0, 0, 20, 0));
    EXPECT_TRUE(r.vertexLimitHit);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "フローエラー");
    // Only the line before the polyline is kept: one line and a size of 10, with neither the
    // vertices nor the 20 long line after them.
    EXPECT_EQ(store.slot(kLayoutSlot).elmCount(), 2);
    EXPECT_EQ(hooks.labels.at("Label16"), "1 個");
    EXPECT_EQ(hooks.labels.at("Label10"), "10 ミリ");
}

}  // namespace
}  // namespace pendrake
