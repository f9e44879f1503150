// Prints a layout's labels as the layout window shows them, and its cut statistics.
#include "cli/layout_report.h"

#include <cstdio>

#include "calc/number_text.h"
#include "edit/contours.h"
#include "edit/cut_stats.h"

namespace pendrake::cli {

void printLayoutReport(const HeadlessHooks& h, const ViewSlot& layout) {
    std::printf("寸法 X , Y: %s , %s\n", h.label("Label10").c_str(), h.label("Label11").c_str());
    std::printf("線分: %s , %s\n", h.label("Label16").c_str(), h.label("Label15").c_str());
    std::printf("円弧: %s , %s\n", h.label("Label19").c_str(), h.label("Label23").c_str());
    std::printf("円: %s , %s\n", h.label("Label25").c_str(), h.label("Label26").c_str());
    std::printf("総要素: %s , %s\n", h.label("Label28").c_str(), h.label("Label22").c_str());
    const CutStats cut = cutStats(joinContours(layout));
    std::printf("切断: 閉じた輪郭 %d 個 , 開いた線 %d 個 , %s ミリ\n", int(cut.closedContours), int(cut.openChains),
                shortNumberText(roundCents(cut.cutLength)).c_str());
    std::printf("%s\n", bendStatsText(cut).c_str());
}

}  // namespace pendrake::cli
