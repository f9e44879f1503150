// Tests of the layout's size and statistics as values and as the label texts of the layout window.
#include "view/layout_summary.h"

#include <gtest/gtest.h>

#include "view/load_slot.h"
#include "view/recording_hooks.h"
#include "view/scratch_files.h"
#include "view/system_dxf.h"
#include "support/presented.h"

namespace pendrake {
namespace {

// Length totals below one lose their leading zero, while sizes below one keep it.
TEST(LayoutLabels, CountsAndTotalsAreShortTextsAndSizesPlainTexts) {
    struct Case {
        const char* why;
        std::string got, want;
    } cases[] = {
        {"count", countLabelText(2), "2 個"},
        {"no count", countLabelText(0), "0 個"},
        {"total below one has no zero before the point", lengthLabelText(0.5), ".5 ミリ"},
        {"no total", lengthLabelText(0), "0 ミリ"},
        {"whole total", lengthLabelText(120), "120 ミリ"},
        {"size below one keeps its zero", sizeLabelText(0.5), "0.5 ミリ"},
        {"size", sizeLabelText(18.64), "18.64 ミリ"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.why;
}

TEST(LayoutLabels, TotalsRoundToCentsAndTheSumUsesTheRoundedTotals) {
    LayoutStats stats;
    stats.lineCount = 2;
    stats.lineTotal = 10.004 + 5.5;
    stats.arcCount = 1;
    stats.arcTotal = 3.14159;
    // The statistics are rounded before the hook gets them, so the eight events carry 15.5 (from
    // 15.504) and 3.14, and the sum label 18.64 is built from those rounded totals.
    roundStats(stats);
    testing::RecordingHooks hooks;
    hooks.setLayoutStats(stats);
    EXPECT_EQ(hooks.events, (std::vector<std::string>{
                                "label Label16=2 個", "label Label15=15.5 ミリ", "label Label19=1 個",
                                "label Label23=3.14 ミリ", "label Label25=0 個", "label Label26=0 ミリ",
                                "label Label28=3 個", "label Label22=18.64 ミリ"}));
}

TEST(LayoutLabels, SizeIsRoundedInTheSlotAndShown) {
    ViewSlot slot;
    slot.sizeX = 25.004999;
    slot.sizeY = 0.499;
    testing::RecordingHooks hooks;
    // roundLayoutSize rounds the slot's fields in place and returns the size the hook shows, which
    // is why the slot itself is checked after the call.
    hooks.setLayoutSize(roundLayoutSize(slot));
    EXPECT_EQ(slot.sizeX, 25);
    EXPECT_EQ(slot.sizeY, 0.5);
    EXPECT_EQ(hooks.labels.at("Label10"), "25 ミリ");
    EXPECT_EQ(hooks.labels.at("Label11"), "0.5 ミリ");
}

// Two lines (10.004 and 5), a quarter arc of radius 2, a circle of radius 1 and, after a
// POINT, a line in a group of its own: the values the window is given.
TEST(LayoutSummary, SmallDrawingGivesItsCountsLengthsAndSize) {
    testing::TempDir dir;
    DrawingStore store;
    // The layout slot gets the same 440 by 440 canvas as the recording surfaces.
    store.slot(kLayoutSlot).canvasW = store.slot(kLayoutSlot).canvasH = 440;
    testing::RecordingHooks hooks;
    testing::RecordingMessages messages;
    store.dxfPath = dir.write("small.dxf", testing::systemDxf(testing::lineRecord(0, 0, 10.004, 0) +
                                                             testing::lineRecord(0, 0, 0, 5) +
                                                             testing::arcRecord(0, 0, 2, 0, 90) +
                                                             testing::circleRecord(20, 3, 1) + testing::pointRecord(0, 0) +
                                                             testing::lineRecord(0, 5, 3, 9)));
    testing::presented(messages, loadSlot(store, kLayoutSlot, hooks));

    const LayoutSummary& got = hooks.shown;
    EXPECT_EQ(got.stats.lineCount, 3);
    EXPECT_EQ(got.stats.arcCount, 1);
    EXPECT_EQ(got.stats.circleCount, 1);
    // elementCount adds lines, arcs and circles, 3 + 1 + 1, so the POINT is not among them.
    EXPECT_EQ(elementCount(got.stats), 5);
    EXPECT_DOUBLE_EQ(got.stats.lineTotal, 20) << "10.004 + 5 + 5, rounded to 0.01";
    EXPECT_DOUBLE_EQ(got.stats.arcTotal, 3.14) << "a quarter of 2 x 2 x pi";
    EXPECT_DOUBLE_EQ(got.stats.circleTotal, 6.28);
    // totalLength adds the already rounded totals: 20 + 3.14 + 6.28 = 29.42.
    EXPECT_DOUBLE_EQ(totalLength(got.stats), 29.42);
    // y reaches 9 at the last line's end; the circle's square spans only 2 to 4 in y and the arc's
    // ends reach only 2.
    EXPECT_EQ(got.size, (LayoutSize{21, 9})) << "x from 0 to the circle's square at 21, y from 0 to 9";
    EXPECT_EQ(got.stats, store.stats) << "the store keeps the rounded statistics it gave";
}

}  // namespace
}  // namespace pendrake
