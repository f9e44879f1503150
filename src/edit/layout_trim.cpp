// Removing and restoring groups of the layout's elements, and showing the layout afterwards.
#include "edit/layout_trim.h"

#include <algorithm>

#include "edit/pick_hits.h"
#include "edit/slot_view.h"
#include "view/layout_summary.h"
#include "view/store_measure.h"

namespace pendrake {

namespace {

// A point lying exactly on an edge of the rectangle counts as outside.
bool inside(double x, double y, float left, float right, float top, float bottom) {
    return left < x && x < right && top < y && y < bottom;
}

}  // namespace

// The removed check comes before trimLine, so pickElement can tell a hit on a group that is
// already gone and keep scanning.
bool layoutTrim::presLine(std::int32_t i) {
    ViewSlot& s = layout();
    if (i < 0 || i >= s.elmCount() || s.elms[static_cast<std::size_t>(i)].removed) return false;
    trimLine(i);
    saiHyouji();
    return true;
}

void layoutTrim::trimLine(std::int32_t i) {
    ViewSlot& s = layout();
    if (i < 0 || i >= s.elmCount()) return;
    const elmRecord& picked = s.elms[static_cast<std::size_t>(i)];
    if (picked.removed) return;
    // Every record carrying this number is marked wherever it lies: picking element 4 of group 7
    // also removes elements 9 and 12 if they belong to group 7.
    const std::int32_t g = picked.grpNo;
    for (elmRecord& e : s.elms)
        if (e.grpNo == g) e.removed = true;
}

void layoutTrim::trimWindow(float left, float right, float top, float bottom) {
    ViewSlot& s = layout();
    // Rows beyond the last drawing's geometry were never drawn and cannot lie inside.
    const std::size_t n = std::min(s.elms.size(), store_.scrGeom.size());
    // trimLine only marks, so scrGeom keeps the last drawing's rows through the whole scan and the
    // layout is redrawn once at the end.
    for (std::size_t i = 1; i < n; ++i) {
        const ScrGeomRow& g = store_.scrGeom[i];
        const auto idx = static_cast<std::int32_t>(i);
        switch (s.elms[i].elmKind) {
            case elmLine:
                if (inside(g[1], g[2], left, right, top, bottom) || inside(g[3], g[4], left, right, top, bottom))
                    trimLine(idx);
                break;
            case elmArc:
            case elmCircle:
                // An arc or circle whose centre lies outside stays, even when its curve crosses
                // the rectangle.
                if (inside(g[5], g[6], left, right, top, bottom)) trimLine(idx);
                break;
            default:
                break;
        }
    }
    saiHyouji();
}

void layoutTrim::saiHyouji() {
    ViewSlot& s = layout();
    // The extents are measured before the move to the origin, and the size shown is read from the
    // slot after the move.
    measureExtents(s);
    keepOffset(s);
    shiftToOrigin(s);
    view_.clearSurface();
    view_.showSlot();
    view_.clearSurface();
    view_.renderSlot();
    view_.showSize(roundLayoutSize(s));
}

void layoutTrim::redoTrim() {
    for (elmRecord& e : layout().elms) e.removed = false;
    saiHyouji();
}

void layoutTrim::pickElement(double x, double y) {
    const double t = shared_.pickTolerance;
    // presLine re-measures and redraws, which moves the records and refills scrGeom;
    // the scan stops at the first removal, so it never reads the refilled rows.
    for (std::size_t i = 1; i < layout().elms.size() && i < store_.scrGeom.size(); ++i) {
        const elmRecord& e = layout().elms[i];
        // Removed elements are tested too, and presLine returns false for them so the scan goes
        // on; the lowest-index hit whose group is still present wins.
        if (!elementHit(e, store_.scrGeom[i], x, y, t)) continue;
        if (presLine(static_cast<std::int32_t>(i))) break;
    }
    // This drawing follows every click, hit or miss.
    view_.clearSurface();
    view_.renderSlot();
}

std::int32_t layoutTrim::firstOfGroup(std::int32_t grpNo) const {
    const ViewSlot& s = store_.slot(kLayoutSlot);
    for (std::size_t i = 1; i < s.elms.size(); ++i) {
        const elmRecord& e = s.elms[i];
        // The kind test keeps lines, arcs and circles by the enum range elmLine..elmCircle.
        if (e.grpNo == grpNo && !e.removed && e.elmKind >= elmLine && e.elmKind <= elmCircle)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

}  // namespace pendrake
