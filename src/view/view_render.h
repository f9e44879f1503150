// Drawing a view slot onto its window: fitting the scale, placing, the three renderers.
#pragma once

#include "model/drawing_store.h"
#include "port/surface_port.h"
#include "view/view_hooks.h"

namespace pendrake {

// Slot 50 is drawn by the layout renderer, 49 by the parameter renderer, any other slot
// by the catalogue renderer.
enum class RendererKind { catalogue, parameter, layout };
RendererKind rendererFor(int slot);

// Where drawing millimetres land in surface pixels (y flipped, centred by whole pixels).
struct ScreenPlacement {
    double scale = 1, offX = 0, offY = 0, height = 0;
    double screenX(double x) const { return x * scale + offX; }
    double screenY(double y) const { return height - y * scale - offY; }
};
ScreenPlacement placeSlot(const ViewSlot& slot, double viewScale, double surfaceW, double surfaceH);

// The size a slot is drawn at: canvasW and canvasH for slots 49 and 50, the surface's own
// size (the catalogue picture) for the others.
struct DrawingArea {
    double width = 0, height = 0;
};
DrawingArea drawingArea(const DrawingStore& store, int slot, const port::DrawingSurface* surface);

// viewScale so that the drawing fills 1/1.1 of the area along its tighter side. An empty
// drawing (drawW 0) or an area without pixels keeps the previous scale.
void fitScale(DrawingStore& store, int slot, DrawingArea area);
void fitScale(DrawingStore& store, int slot, ViewHooks& hooks);

// The per-kind drawing of one element onto one surface, recording its screen geometry in
// scrGeom (which must hold the element's row).
class SlotRenderer {
public:
    SlotRenderer(DrawingStore& store, int slot, port::DrawingSurface& surface, RendererKind kind);
    void writeLine(int i);
    void writeCircle(int i);
    void writeARC(int i);
    void writePoint(int i);
    // By the element's kind; false for a kind that is not drawn.
    bool drawElement(int i);

private:
    DrawingStore& store_;
    const ViewSlot& slot_;
    port::DrawingSurface& surface_;
    RendererKind kind_;
    ScreenPlacement place_;
};

// The slot's renderer over everything in the slot, without fitting and without clearing.
// The layout renderer shows the statistics; the parameter renderer only computes them.
// `counted`, when given, are the statistics of the slot as it is, taken already (by the
// reader): where nothing is drawn they are taken instead of counting the slot again.
void renderSlot(DrawingStore& store, int slot, ViewHooks& hooks, const LayoutStats* counted = nullptr);

// fitScale, show the slot's window (49, 50), then renderSlot.
void showSlot(DrawingStore& store, int slot, ViewHooks& hooks, const LayoutStats* counted = nullptr);

// After a scroll bar of the parameter or layout window moved the surface (the window moves
// it): the horizontal bar clears first; then fitScale and the renderer draws again.
enum class ScrollBar { horizontal, vertical };
void redrawAfterScroll(DrawingStore& store, int slot, ViewHooks& hooks, ScrollBar bar);

}  // namespace pendrake
