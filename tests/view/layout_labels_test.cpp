// Tests of the label texts of the layout window: counts, totals and sizes.
#include "view/layout_labels.h"

#include <gtest/gtest.h>

#include "view/recording_hooks.h"

namespace pendrake {
namespace {

// Counts end in " 個" and lengths in " ミリ"; a total below one drops its leading zero (".5") while a
// size keeps it ("0.5"), and whole values such as 0 or 120 get no decimal point.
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
    // 10.004 + 5.5 = 15.504, which rounds to 15.5; the arc's 3.14159 rounds to 3.14, so the sum
    // label reads 15.5 + 3.14 = 18.64 and the count label 2 + 1 = 3.
    stats.lineTotal = 10.004 + 5.5;
    stats.arcCount = 1;
    stats.arcTotal = 3.14159;
    roundStats(stats);
    testing::RecordingHooks hooks;
    showStatsLabels(stats, hooks);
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
    // showLayoutSize rounds the slot's own size fields before showing them: 25.004999 becomes 25
    // and 0.499 becomes 0.5, and both the slot and the labels are checked for the rounded values.
    showLayoutSize(slot, hooks);
    EXPECT_EQ(slot.sizeX, 25);
    EXPECT_EQ(slot.sizeY, 0.5);
    EXPECT_EQ(hooks.labels.at("Label10"), "25 ミリ");
    EXPECT_EQ(hooks.labels.at("Label11"), "0.5 ミリ");
}

}  // namespace
}  // namespace pendrake
