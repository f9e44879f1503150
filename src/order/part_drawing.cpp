// A run's drawing into the layout slot, its cutting text and the figures the layout command reports.
#include "order/part_drawing.h"

#include <algorithm>
#include <utility>

#include "base/number_text.h"
#include "edit/cut_area.h"
#include "edit/cut_stats.h"
#include "edit/layout_export.h"
#include "view/load_slot.h"

namespace pendrake {

// The run's findings are copied before the stop is tested, so a stopped run still hands its
// reasons to the caller.
bool runIntoLayout(GenerationRun& run, const EnteredTexts& boxes, const std::string& templatePath,
                   DrawingStore& store, ViewHooks& hooks, std::vector<RunMessage>& findings) {
    std::optional<SlotDrawing> drawing = run.runDrawing(boxes, templatePath, kLayoutSlot);
    findings.insert(findings.end(), run.findings().begin(), run.findings().end());
    if (!drawing) return false;
    // The load's findings come after the run's, and only when a drawing was made to load.
    const auto loaded = loadSlot(store, kLayoutSlot, std::move(*drawing), hooks);
    findings.insert(findings.end(), loaded.findings.begin(), loaded.findings.end());
    return true;
}

std::optional<PartText> partText(const ViewSlot& layout, const LayoutSummary& shown, const std::string& mark) {
    if (!readableBack(layout)) return std::nullopt;
    const ContourSet contours = cuttingContours(layout);
    std::vector<Dxf2000Mark> marks;
    if (!mark.empty()) {
        const CutExtents& e = contours.extents;
        Dxf2000Mark& m = marks.emplace_back();
        m.text = mark;
        m.height = 1;
        // A drawing with no cut extents keeps the mark at the origin with height 1.
        if (!e.empty) {
            m.x = (e.minX + e.maxX) / 2;
            m.y = (e.minY + e.maxY) / 2;
            // A 200 by 50 drawing gives a 5 mm mark (50 / 10); a 300 by 150 one gives 15, clamped
            // to 10; a 5 by 5 one gives 0.5, raised to 1.
            m.height = std::clamp(std::min(e.maxX - e.minX, e.maxY - e.minY) / 10.0, 1.0, 10.0);
        }
    }
    PartText part;
    part.text = dxf2000Text(contours, marks);
    const CutStats cut = layoutCutStats(layout);
    PartFigures& f = part.figures;
    // The size is taken as the load handed it to the layout window, not recomputed from the
    // contours, so the file's figures match the window.
    f.width = shown.size.x;
    f.height = shown.size.y;
    f.area = roundCents(netCutArea(contours));
    f.cutLength = roundCents(cut.cutLength);
    f.pierces = cut.closedContours + cut.openChains;
    f.bendLines = cut.bendLines;
    f.bendLength = roundCents(cut.bendLength);
    return part;
}

}  // namespace pendrake
