// The view renderers: scale fitting, placement, per-kind drawing, statistics and progress.
#include "view/view_render.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "model/constants.h"
#include "view/layout_summary.h"
#include "view/null_surface.h"
#include "view/view_colours.h"

namespace pendrake {

RendererKind rendererFor(int slot) {
    if (slot == kLayoutSlot) return RendererKind::layout;
    if (slot == kParameterSlot) return RendererKind::parameter;
    return RendererKind::catalogue;
}

ScreenPlacement placeSlot(const ViewSlot& slot, double viewScale, double surfaceW, double surfaceH) {
    ScreenPlacement p;
    p.scale = viewScale;
    p.height = surfaceH;
    // Whole-pixel margins, halves to even.
    p.offX = roundHalfEven((surfaceW - slot.drawW * viewScale) / 2);
    // `height` is kept so that screenY can flip y. A point at drawing y 0 lands offY pixels above
    // the bottom edge, because height - 0 - offY = height - offY.
    p.offY = roundHalfEven((surfaceH - slot.drawH * viewScale) / 2);
    return p;
}

DrawingArea drawingArea(const DrawingStore& store, int slot, const port::DrawingSurface* surface) {
    // For slots 49 and 50 the size is the slot's canvas whatever the surface is, so a missing
    // surface still yields a usable area.
    if (rendererFor(slot) != RendererKind::catalogue) {
        const ViewSlot& s = store.slot(slot);
        return {double(s.canvasW), double(s.canvasH)};
    }
    // A catalogue slot without a surface gets a 0 by 0 area. fitScale then keeps the previous
    // scale.
    if (surface == nullptr) return {};
    return {double(surface->width()), double(surface->height())};
}

void fitScale(DrawingStore& store, int slot, DrawingArea area) {
    const ViewSlot& s = store.slot(slot);
    // Guards the division drawH / drawW below. A flat drawing with drawH 0 but drawW nonzero still
    // gets a scale, because its ratio 0 takes the width branch.
    if (s.drawW == 0) return;
    // Written as a negation so that a NaN width or height is refused as well.
    if (!(area.width > 0 && area.height > 0)) return;
    // The margin factor 1.1 is applied as 11 / 10: a binary 1.1 is slightly above it and
    // would take whole-pixel scales such as 440 / 110 = 4 one bit below their value.
    if (s.drawH / s.drawW > area.height / area.width) {
        store.viewScale = area.height * 10 / (s.drawH * 11);
    } else {
        store.viewScale = area.width * 10 / (s.drawW * 11);
    }
}

void fitScale(DrawingStore& store, int slot, ViewHooks& hooks) {
    // The surface is looked up on each call. For slots 49 and 50 it does not affect the area.
    fitScale(store, slot, drawingArea(store, slot, hooks.surfaceOf(slot)));
}

namespace {

// The surface wants angles of 0 or more: a negative start is drawn as that angle plus
// 2 pi; anything still negative (not from this system's files) is wrapped once round.
double screenAngle(double a) {
    if (a < 0) a += kTwoPi;
    // Example: -5π plus 2π is -3π, still negative. fmod gives -π, and adding 2π gives π.
    if (a < 0) a = std::fmod(a, kTwoPi) + kTwoPi;
    return a;
}

}  // namespace

SlotRenderer::SlotRenderer(DrawingStore& store, int slot, port::DrawingSurface& surface, RendererKind kind)
    : store_(store), slot_(store.slot(slot)), surface_(surface), kind_(kind) {
    // Rows of elements not drawn this time keep their earlier content, so the table only
    // grows here; loading a slot empties it.
    if (store.scrGeom.size() < slot_.elms.size()) store.scrGeom.resize(slot_.elms.size(), ScrGeomRow{});
    // The area comes from the surface actually drawn on, which may be the NullSurface of
    // renderSlot. The placement is fixed here with the current viewScale, so a later change of
    // viewScale does not move this renderer's drawing.
    const DrawingArea area = drawingArea(store, slot, &surface);
    place_ = placeSlot(slot_, store.viewScale, area.width, area.height);
}

void SlotRenderer::writeLine(int i) {
    const elmRecord& e = slot_.elms[std::size_t(i)];
    const double x1 = place_.screenX(e.startX), y1 = place_.screenY(e.startY);
    const double x2 = place_.screenX(e.endX), y2 = place_.screenY(e.endY);
    surface_.line(x1, y1, x2, y2, lineColour(e.colorNo));
    // Row layout: columns 1 to 4 hold the end points and 5 to 7 the centre and radius. A line
    // leaves 5 to 7 as they were.
    ScrGeomRow& g = store_.scrGeom[std::size_t(i)];
    g[1] = x1;
    g[2] = y1;
    g[3] = x2;
    g[4] = y2;
}

void SlotRenderer::writeCircle(int i) {
    const elmRecord& e = slot_.elms[std::size_t(i)];
    const double cx = place_.screenX(e.centerX), cy = place_.screenY(e.centerY);
    const double r = e.radius * place_.scale;
    surface_.circle(cx, cy, r, lineColour(e.colorNo));
    // Only columns 5 to 7 are written, so 1 to 4 keep any earlier content.
    ScrGeomRow& g = store_.scrGeom[std::size_t(i)];
    g[5] = cx;
    g[6] = cy;
    g[7] = r;
}

void SlotRenderer::writeARC(int i) {
    const elmRecord& e = slot_.elms[std::size_t(i)];
    const double cx = place_.screenX(e.centerX), cy = place_.screenY(e.centerY);
    const double r = e.radius * place_.scale;
    // The angles only shape the drawn arc. The recorded end points come from the stored start and
    // end coordinates, and the radius is scaled by the one scale of both axes.
    surface_.arc(cx, cy, r, screenAngle(e.startAng), screenAngle(e.endAng), lineColour(e.colorNo));
    ScrGeomRow& g = store_.scrGeom[std::size_t(i)];
    g[1] = place_.screenX(e.startX);
    g[2] = place_.screenY(e.startY);
    g[3] = place_.screenX(e.endX);
    g[4] = place_.screenY(e.endY);
    g[5] = cx;
    g[6] = cy;
    g[7] = r;
}

void SlotRenderer::writePoint(int i) {
    const elmRecord& e = slot_.elms[std::size_t(i)];
    const double x = place_.screenX(e.startX), y = place_.screenY(e.startY);
    // The catalogue draws every point black; the parameter and layout windows colour them by
    // colorNo.
    const port::Rgb colour = kind_ == RendererKind::catalogue ? port::Rgb{0, 0, 0} : pointColour(e.colorNo);
    surface_.pixel(x, y, colour);
    ScrGeomRow& g = store_.scrGeom[std::size_t(i)];
    g[1] = x;
    g[2] = y;
}

bool SlotRenderer::drawElement(int i) {
    switch (slot_.elms[std::size_t(i)].elmKind) {
        case elmPoint: writePoint(i); return true;
        case elmLine: writeLine(i); return true;
        case elmArc: writeARC(i); return true;
        case elmCircle: writeCircle(i); return true;
        // An element of another kind is neither drawn nor, in renderCounted, counted.
        default: return false;
    }
}

namespace {

// Syuturyoku of the parameter and layout windows: present elements only, with statistics.
void renderCounted(DrawingStore& store, int slot, port::DrawingSurface& surface, RendererKind kind) {
    SlotRenderer r(store, slot, surface, kind);
    const ViewSlot& s = store.slot(slot);
    // Statistics start from zero on each drawing, so repeated redraws never add up.
    store.stats = LayoutStats{};
    for (int i = 0; i < s.elmCount(); ++i) {
        const elmRecord& e = s.elms[std::size_t(i)];
        if (!isPresent(e)) continue;
        if (r.drawElement(i)) store.stats.add(e);
    }
}

// The statistics of renderCounted without drawing: same elements, same order of sums.
void countOnly(DrawingStore& store, int slot) {
    const ViewSlot& s = store.slot(slot);
    store.stats = LayoutStats{};
    for (const elmRecord& e : s.elms)
        if (isPresent(e)) store.stats.add(e);
}

// Syuturyoku of the catalogue: every element, with the progress bar running.
void renderCatalogue(DrawingStore& store, int slot, port::DrawingSurface& surface, ViewHooks& hooks) {
    SlotRenderer r(store, slot, surface, RendererKind::catalogue);
    // No presence check here: the catalogue draws removed elements too.
    const int n = store.slot(slot).elmCount();
    // An empty slot would give the bar a maximum below its minimum.
    hooks.showProgress(0, std::max(0, n - 1));
    for (int i = 0; i < n; ++i) {
        // Values run from 0 to n - 1, matching the range shown above.
        hooks.setProgress(i);
        r.drawElement(i);
    }
    hooks.hideProgress();
}

}  // namespace

void renderSlot(DrawingStore& store, int slot, ViewHooks& hooks, const LayoutStats* counted) {
    const RendererKind kind = rendererFor(slot);
    port::DrawingSurface* surface = hooks.surfaceOf(slot);
    // Without a surface or any picking, nothing is drawn and no scrGeom rows are written. A
    // catalogue slot then does nothing at all.
    if (surface == nullptr && !hooks.picksOnScreen()) {
        if (kind == RendererKind::catalogue) return;
        if (counted != nullptr)
            store.stats = *counted;
        else
            countOnly(store, slot);
        if (kind == RendererKind::layout) {
            // The rounding changes store.stats itself, so the store keeps the same rounded totals
            // the window shows.
            roundStats(store.stats);
            hooks.setLayoutStats(store.stats);
        }
        return;
    }
    const DrawingArea area = drawingArea(store, slot, surface);
    // With no surface but picking still wanted, drawing goes to a blank surface of the area's
    // size, so scrGeom still gets the screen geometry.
    NullSurface nowhere(int(area.width), int(area.height));
    port::DrawingSurface& target = surface != nullptr ? *surface : nowhere;
    switch (kind) {
        case RendererKind::catalogue: renderCatalogue(store, slot, target, hooks); break;
        case RendererKind::parameter: renderCounted(store, slot, target, kind); break;
        case RendererKind::layout:
            renderCounted(store, slot, target, kind);
            roundStats(store.stats);
            hooks.setLayoutStats(store.stats);
            break;
    }
}

void showSlot(DrawingStore& store, int slot, ViewHooks& hooks, const LayoutStats* counted) {
    // The scale is fitted before the window is shown and drawn, so the drawing uses the new slot's
    // size.
    fitScale(store, slot, hooks);
    if (slot == kLayoutSlot) hooks.showWindow(ViewWindow::layout);
    if (slot == kParameterSlot) hooks.showWindow(ViewWindow::parameter);
    renderSlot(store, slot, hooks, counted);
}

void redrawAfterScroll(DrawingStore& store, int slot, ViewHooks& hooks, ScrollBar bar) {
    if (bar == ScrollBar::horizontal) {
        // Only the horizontal bar clears; a vertical move draws over what is already on the
        // surface.
        if (port::DrawingSurface* s = hooks.surfaceOf(slot)) s->clear();
    }
    fitScale(store, slot, hooks);
    renderSlot(store, slot, hooks);
}

}  // namespace pendrake
