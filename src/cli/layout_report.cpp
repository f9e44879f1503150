// Prints a layout's size and statistics as the layout window shows them, and its cut statistics.
#include "cli/layout_report.h"

#include <cstdio>
#include <string>

#include "base/number_text.h"

namespace pendrake::cli {

namespace {

// Prints one report line "CAPTION: LEFT , RIGHT"; both values come in as texts that are already
// formatted.
void printPair(const char* caption, const std::string& left, const std::string& right) {
    std::printf("%s: %s , %s\n", caption, left.c_str(), right.c_str());
}

}  // namespace

void printLayoutReport(const LayoutSummary& summary, const CutStats& cut) {
    const LayoutStats& st = summary.stats;
    // The five label lines come first, in the window's order, each formatted by the same
    // label-text helpers the window uses.
    printPair("寸法 X , Y", sizeLabelText(summary.size.x), sizeLabelText(summary.size.y));
    printPair("線分", countLabelText(st.lineCount), lengthLabelText(st.lineTotal));
    printPair("円弧", countLabelText(st.arcCount), lengthLabelText(st.arcTotal));
    printPair("円", countLabelText(st.circleCount), lengthLabelText(st.circleTotal));
    // The total line's count and length are derived from the three kinds' figures by elementCount
    // and totalLength.
    printPair("総要素", countLabelText(elementCount(st)), lengthLabelText(totalLength(st)));
    // The contour and chain counts are cast to int to match %d, and the cut length is rounded by
    // roundCents before it becomes text.
    std::printf("切断: 閉じた輪郭 %d 個 , 開いた線 %d 個 , %s ミリ\n", int(cut.closedContours), int(cut.openChains),
                shortNumberText(roundCents(cut.cutLength)).c_str());
    std::printf("%s\n", bendStatsText(cut).c_str());
}

}  // namespace pendrake::cli
