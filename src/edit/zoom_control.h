// Zooming into a dragged rectangle, the rubber band, and the mouse on a window's drawing surface.
#pragma once

#include <cstdint>
#include <string>

#include "edit/edit_state.h"
#include "edit/zoom_hooks.h"
#include "model/drawing_store.h"

namespace pendrake {

class SlotView;
class layoutTrim;

inline constexpr const char* kZoomCaption = "拡大";
inline constexpr const char* kRestoreCaption = "戻す";

// What Command5 does next: `zoom` starts zoom mode, `restore` shows the whole drawing again.
// The button's caption follows from it. It is not zoomMode: a click without dragging or a
// failed zoom step ends zoom mode but leaves the button offering "戻す".
enum class ZoomButton { zoom, restore };
// "拡大" for zoom, "戻す" for restore.
const char* zoomCaption(ZoomButton state);

// The factor of one zoom step: the rectangle (w x h pixels of the current surface) against
// the view port's proportion. 0 when the rectangle is more than about twice the unzoomed
// surface; callers treat 0 like 1.
int zoomStepFactor(double w, double h, int portW, int portH, int surfW, int surfH, int zoomFactor);

// One per window: slot 49 for the parameter window, slot 50 for the layout window, which
// also passes its trimmer so that clicks pick and trimming rectangles remove groups.
// Mouse positions are pixels of the drawing surface (Picture2).
class zoomControl {
public:
    zoomControl(DrawingStore& store, int slot, EditShared& shared, SlotView& view, ZoomHooks& hooks,
                layoutTrim* trimmer = nullptr);

    // The view port (Picture1) as the window laid it out; does not redraw.
    void setViewport(int width, int height);
    // The window was resized: the surface goes to 0, 0 and grows to the view port where
    // that is larger (it never shrinks here); the canvas takes the view port's size.
    void viewportResized(int width, int height);

    // Command5: in the zoom state starts zoom mode, in the restore state restores the view.
    void zoomButton();
    // The whole drawing on a surface the size of the view port; ends zoom and trimming mode.
    void restoreView();
    // Command5 offers "拡大" again; the modes and the view stay as they are.
    void offerZoom() { setButton(ZoomButton::zoom); }
    // "トリミング": the next rectangle removes groups.
    void startTrimming();

    void press(MouseButton button, double x, double y);
    void move(double x, double y);
    void release(double x, double y);

    // The mouse wheel at (x, y) of the surface: each notch up enlarges the surface by a
    // quarter, each notch down shrinks it by as much, about the point under the pointer,
    // which stays where it is in the view port. Back at the view port's size or below, the
    // whole drawing is shown as by "戻す"; otherwise Command5 offers "戻す". A rectangle
    // being dragged takes no wheel.
    void wheel(double x, double y, int notches);

    // The scroll bars moved the surface; both draw the slot again.
    void hScrollChanged(int value);
    void vScrollChanged(int value);

    std::int16_t anchorX() const { return anchorX_; }
    std::int16_t anchorY() const { return anchorY_; }
    std::int16_t lastX() const { return lastX_; }
    std::int16_t lastY() const { return lastY_; }
    std::int16_t zoomFactor() const { return zoomFactor_; }
    const RubberBand& band() const { return band_; }
    const SurfacePlace& surface() const { return surface_; }
    const ScrollState& hScroll() const { return hScroll_; }
    const ScrollState& vScroll() const { return vScroll_; }
    ZoomButton buttonState() const { return button_; }
    std::string caption() const { return zoomCaption(button_); }
    Pointer pointer() const { return pointer_; }
    int viewportWidth() const { return portW_; }
    int viewportHeight() const { return portH_; }

private:
    bool layoutWindow() const { return trimmer_ != nullptr; }
    void zoomInto(double left, double right, double top, double bottom);
    void failZoom();
    void setButton(ZoomButton state);
    void setPointer(Pointer pointer);
    void hideBand();
    void placeBand();
    void pushScrollBars();
    // Puts the enlarged surface at `place` (size set, position clamped to the view port),
    // with the canvas, the scroll bars and the drawing following; false when refused.
    void adoptSurface(const SurfacePlace& place);
    bool showEnlarged(SurfacePlace place);

    DrawingStore& store_;
    int slot_;
    EditShared& shared_;
    SlotView& view_;
    ZoomHooks& hooks_;
    layoutTrim* trimmer_;

    std::int16_t anchorX_ = 0, anchorY_ = 0;  // 0, 0: no press recorded
    std::int16_t lastX_ = 0, lastY_ = 0;      // kept between rectangles
    std::int16_t zoomFactor_ = 1;             // factor of the last zoom step
    int portW_ = 0, portH_ = 0;
    SurfacePlace surface_;
    ScrollState hScroll_, vScroll_;
    RubberBand band_;
    ZoomButton button_ = ZoomButton::zoom;
    Pointer pointer_ = Pointer::arrow;
};

}  // namespace pendrake
