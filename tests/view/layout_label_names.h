// The layout window's value labels by control name, filled from the size and statistics as the window fills them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "view/layout_summary.h"

namespace pendrake::testing {

using NamedLabels = std::vector<std::pair<std::string, std::string>>;

// Label10 and Label11.
inline NamedLabels sizeLabels(const LayoutSize& size) {
    return {{"Label10", sizeLabelText(size.x)}, {"Label11", sizeLabelText(size.y)}};
}

// In the order the window sets them: lines, arcs, circles, all three; count, then length.
inline NamedLabels statsLabels(const LayoutStats& s) {
    return {{"Label16", countLabelText(s.lineCount)},      {"Label15", lengthLabelText(s.lineTotal)},
            {"Label19", countLabelText(s.arcCount)},       {"Label23", lengthLabelText(s.arcTotal)},
            {"Label25", countLabelText(s.circleCount)},    {"Label26", lengthLabelText(s.circleTotal)},
            {"Label28", countLabelText(elementCount(s))}, {"Label22", lengthLabelText(totalLength(s))}};
}

}  // namespace pendrake::testing
