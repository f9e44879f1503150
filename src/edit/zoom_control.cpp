// The zoom controller of the parameter and layout windows: modes, band, zoom steps, scrolling.
#include "edit/zoom_control.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/number_text.h"
#include "edit/layout_trim.h"
#include "edit/slot_view.h"

namespace pendrake {

namespace {

constexpr double kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr double kInt16Min = std::numeric_limits<std::int16_t>::min();

// Pixel positions and canvas sizes are 16-bit values; positions round halves to even as
// the mouse coordinates are stored.
std::int16_t pixel16(double v) {
    // NaN and infinity become 0, which the controller reads as no anchor; out-of-range values
    // saturate instead of wrapping, so 40000.4 becomes 32767.
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int16_t>(std::clamp(roundHalfEven(v), kInt16Min, kInt16Max));
}

int roundedInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(roundHalfEven(v), -2147483648.0, 2147483647.0));
}

}  // namespace

const char* zoomCaption(ZoomButton state) { return state == ZoomButton::zoom ? kZoomCaption : kRestoreCaption; }

int zoomStepFactor(double w, double h, int portW, int portH, int surfW, int surfH, int zoomFactor) {
    // A non-positive band or factor gives 0, which zoomInto handles by restoring the view.
    if (w <= 0 || h <= 0 || zoomFactor <= 0) return 0;
    // h / w >= portH / portW, multiplied out so that an empty view port cannot divide by 0.
    const bool tall = h * portW >= static_cast<double>(portH) * w;
    // The band side that fills the port first decides. Band 100 x 50, port and surface 400 x 300,
    // factor 1: 50*400 < 300*100, so f = 400/100/1 + 0.5 = 4.5, floored to 4. With the surface at
    // 1600 and factor 4, the same band again gives 4.
    const double f = tall ? surfH / h / zoomFactor + 0.5 : surfW / w / zoomFactor + 0.5;
    const double whole = std::floor(f);
    // NaN and results at or beyond the int maximum saturate to INT_MAX, which zoomInto refuses as
    // too large.
    if (!(whole < 2147483647.0)) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

zoomControl::zoomControl(DrawingStore& store, int slot, EditShared& shared, SlotView& view, ZoomHooks& hooks,
                         layoutTrim* trimmer)
    : store_(store), slot_(slot), shared_(shared), view_(view), hooks_(hooks), trimmer_(trimmer) {}

void zoomControl::setViewport(int width, int height) {
    portW_ = std::max(0, width);
    portH_ = std::max(0, height);
}

void zoomControl::viewportResized(int width, int height) {
    setViewport(width, height);
    surface_.left = 0;
    surface_.top = 0;
    // The surface returns to the top-left corner, keeping any enlargement but never ending up
    // smaller than the port.
    surface_.width = std::max(surface_.width, portW_);
    surface_.height = std::max(surface_.height, portH_);
    hooks_.placeSurface(surface_);
    ViewSlot& s = store_.slot(slot_);
    s.canvasW = pixel16(portW_);
    s.canvasH = pixel16(portH_);
    // The scroll range is the surplus of surface over port: a surface 1600 wide in a 400 port
    // gives 1200.
    hScroll_.maximum = std::max(0, surface_.width - portW_);
    vScroll_.maximum = std::max(0, surface_.height - portH_);
    hScroll_.value = 0;
    vScroll_.value = 0;
    pushScrollBars();
    view_.clearSurface();
    view_.showSlot();
}

void zoomControl::zoomButton() {
    if (button_ == ZoomButton::zoom) {
        // Trimming is switched off first so that only one rectangle mode is on at a time.
        shared_.trimMode = 0;
        setPointer(Pointer::crosshair);
        shared_.zoomMode = 1;
        setButton(ZoomButton::restore);
        return;
    }
    restoreView();
}

void zoomControl::restoreView() {
    shared_.trimMode = 0;
    // Every zoom setting returns to its start: no scroll range, surface and canvas the size of the
    // port, factor 1, anchor 0 and both modes off.
    hScroll_.maximum = hScroll_.value = 0;
    vScroll_.maximum = vScroll_.value = 0;
    pushScrollBars();
    ViewSlot& s = store_.slot(slot_);
    s.canvasW = pixel16(portW_);
    s.canvasH = pixel16(portH_);
    surface_ = SurfacePlace{0, 0, portW_, portH_};
    hooks_.placeSurface(surface_);
    view_.clearSurface();
    hideBand();
    view_.showSlot();
    shared_.zoomMode = 0;
    setPointer(Pointer::arrow);
    anchorX_ = anchorY_ = 0;
    zoomFactor_ = 1;
    setButton(ZoomButton::zoom);
    if (layoutWindow()) hooks_.clearStatus();
}

void zoomControl::startTrimming() {
    // The caption returns to zoom, but the surface keeps its size and scroll position.
    shared_.zoomMode = 0;
    setButton(ZoomButton::zoom);
    shared_.trimMode = 1;
    setPointer(Pointer::crosshair);
}

void zoomControl::press(MouseButton button, double x, double y) {
    // Because 0 marks an unset anchor, a press that rounds to 0 on either axis leaves move and
    // release ignoring the drag.
    if (shared_.trimMode == 1 || (shared_.zoomMode == 1 && button == MouseButton::left)) {
        anchorX_ = pixel16(x);
        anchorY_ = pixel16(y);
        return;
    }
    if (button == MouseButton::left) {
        // Picking happens only in the layout window while layoutStage is 0.
        if (layoutWindow() && shared_.layoutStage == 0) trimmer_->pickElement(x, y);
        return;
    }
    if (button == MouseButton::right && button_ == ZoomButton::restore) restoreView();
}

void zoomControl::move(double x, double y) {
    if (shared_.zoomMode != 1 && shared_.trimMode != 1) return;
    if (anchorX_ == 0 || anchorY_ == 0) return;
    // This is the visible part of the surface in surface pixels: with the surface left at -200 and
    // a 400 port, x runs from 200 to 600.
    const double visLeft = -surface_.left, visRight = visLeft + portW_;
    const double visTop = -surface_.top, visBottom = visTop + portH_;
    // Beyond the left or right edge the band freezes; beyond the upper or lower edge it
    // stays too, but the next move starts from y held at that edge.
    if (x > visRight) return;
    bool held = false;
    // y below is tested before x on the left, so a pointer that is both left of and below the view
    // is held, not frozen.
    if (y > visBottom) {
        y = visBottom;
        held = true;
    } else if (x < visLeft) {
        return;
    } else if (y < visTop) {
        y = visTop;
        held = true;
    }
    // placeBand runs before lastX_/lastY_ take this move's point, so the band reaches the previous
    // move's position and trails the pointer by one move; while lastX_ is 0 no lines are placed.
    if (!held && lastX_ != 0) placeBand();
    band_.visible = true;
    hooks_.showBand(band_);
    view_.showSlot();
    lastX_ = pixel16(x);
    lastY_ = pixel16(y);
}

void zoomControl::release(double x, double y) {
    // A release on the exact press point is a click. In the layout window it ends zoom mode,
    // clears the anchor and picks, while trimming mode stays on; in other windows it does nothing.
    if (anchorX_ == x && anchorY_ == y) {
        if (layoutWindow()) {
            shared_.zoomMode = 0;
            anchorX_ = anchorY_ = 0;
            trimmer_->pickElement(x, y);
        }
        return;
    }
    const bool anchored = anchorX_ != 0 && anchorY_ != 0;
    if (!anchored || (shared_.trimMode != 1 && shared_.zoomMode != 1)) return;
    // An empty rectangle leaves band, anchor and mode as they are.
    if (x == anchorX_ || y == anchorY_) return;
    // The rectangle is normalised whatever the drag direction: anchor (300, 200) and release (100,
    // 50) give left 100, right 300, top 50 and bottom 200.
    const double left = std::min<double>(anchorX_, x), right = std::max<double>(anchorX_, x);
    const double top = std::min<double>(anchorY_, y), bottom = std::max<double>(anchorY_, y);
    if (shared_.trimMode == 1) {
        anchorX_ = anchorY_ = 0;
        hideBand();
        shared_.trimMode = 0;
        setPointer(Pointer::arrow);
        if (layoutWindow())
            trimmer_->trimWindow(static_cast<float>(left), static_cast<float>(right), static_cast<float>(top),
                                 static_cast<float>(bottom));
        // The slot is drawn again after trimWindow's own drawing; for windows other than the
        // layout this is the only drawing.
        view_.clearSurface();
        view_.showSlot();
        return;
    }
    zoomInto(left, right, top, bottom);
}

void zoomControl::zoomInto(double left, double right, double top, double bottom) {
    const int f = zoomStepFactor(right - left, bottom - top, portW_, portH_, surface_.width, surface_.height,
                                 zoomFactor_);
    if (f > kInt16Max) {
        failZoom();
        return;
    }
    zoomFactor_ = static_cast<std::int16_t>(f);
    // A factor of 0 (a rectangle far larger than the view) would shrink the surface to
    // nothing; it ends zooming like a factor of 1.
    if (f <= 1) {
        restoreView();
        return;
    }
    // Halves round up: (100 + 201) / 2 = 150.5 gives 151.
    const double cx = std::floor((left + right) / 2 + 0.5);
    const double cy = std::floor((top + bottom) / 2 + 0.5);
    const double newW = static_cast<double>(surface_.width) * f;
    const double newH = static_cast<double>(surface_.height) * f;
    // The canvas is a 16-bit size: a surface beyond it cannot be drawn on.
    if (newW > kInt16Max || newH > kInt16Max) {
        failZoom();
        return;
    }
    ViewSlot& s = store_.slot(slot_);
    const std::int16_t oldW = s.canvasW, oldH = s.canvasH;
    s.canvasH = static_cast<std::int16_t>(newH);
    s.canvasW = static_cast<std::int16_t>(newW);
    SurfacePlace place{0, 0, static_cast<int>(newW), static_cast<int>(newH)};
    // The band centre is put in the middle of the port, then the offset is kept between -(size -
    // port) and 0. With port height 300, cy 100 and f 4, top = 150 - 400 = -250, which lies inside
    // -900 to 0.
    place.top = portH_ / 2.0 - cy * f;
    if (place.top > 0) place.top = 0;
    if (-place.top > place.height - portH_) place.top = -(place.height - portH_);
    place.left = portW_ / 2.0 - cx * f;
    if (place.left > 0) place.left = 0;
    if (-place.left > place.width - portW_) place.left = -(place.width - portW_);
    if (!hooks_.placeSurface(place)) {
        s.canvasW = oldW;
        s.canvasH = oldH;
        failZoom();
        return;
    }
    adoptSurface(place);
    anchorX_ = anchorY_ = 0;
    hideBand();
    view_.clearSurface();
    view_.showSlot();
}

void zoomControl::wheel(double x, double y, int notches) {
    // The wheel is ignored without notches, with an empty port, or while a band is being dragged.
    if (notches == 0 || portW_ <= 0 || portH_ <= 0) return;
    if ((shared_.zoomMode == 1 || shared_.trimMode == 1) && anchorX_ != 0 && anchorY_ != 0) return;
    // The level is surface width over port width, scaled by 1.25 per notch: a 400 surface in a 400
    // port with one notch gives 1.25, so 500 wide. A level at or below 1, with a tiny margin,
    // restores the view.
    const double level = static_cast<double>(surface_.width) / portW_;
    const double next = level * std::pow(1.25, notches);
    if (next <= 1.0 + 1e-9) {
        restoreView();
        return;
    }
    const double newW = std::floor(portW_ * next + 0.5), newH = std::floor(portH_ * next + 0.5);
    // This is ignored without calling failZoom, so the view stays as it was.
    if (newW > kInt16Max || newH > kInt16Max) return;  // as far in as the canvas goes
    const double k = newW / surface_.width;
    // The surface point under the pointer moves to k times its place; the surface moves so
    // that it stays under the pointer.
    const double viewX = x + surface_.left, viewY = y + surface_.top;
    SurfacePlace place{0, 0, static_cast<int>(newW), static_cast<int>(newH)};
    place.left = viewX - x * k;
    place.top = viewY - y * (newH / surface_.height);
    if (!showEnlarged(place)) {
        failZoom();
        return;
    }
    // The factor becomes the rounded level, at least 1 (1.5625 gives 2), and the next band zoom
    // divides by it.
    zoomFactor_ = static_cast<std::int16_t>(std::max(1.0, std::floor(next + 0.5)));
    setButton(ZoomButton::restore);
}

// The surface as placed: the scroll bars' range and steps follow it, a twentieth of the
// range a page and a hundredth a step.
void zoomControl::adoptSurface(const SurfacePlace& place) {
    surface_ = place;
    hScroll_.maximum = std::max(0, surface_.width - portW_);
    vScroll_.maximum = std::max(0, surface_.height - portH_);
    // Pages and steps never go below 1: a range of 1200 gives 60 and 12, and a range of 0 gives 1
    // and 1.
    hScroll_.largeChange = std::max(1, roundedInt(hScroll_.maximum / 20.0));
    hScroll_.smallChange = std::max(1, roundedInt(hScroll_.maximum / 100.0));
    vScroll_.largeChange = std::max(1, roundedInt(vScroll_.maximum / 20.0));
    vScroll_.smallChange = std::max(1, roundedInt(vScroll_.maximum / 100.0));
    hScroll_.value = roundedInt(-surface_.left);
    vScroll_.value = roundedInt(-surface_.top);
    pushScrollBars();
}

bool zoomControl::showEnlarged(SurfacePlace place) {
    place.left = std::round(place.left);
    place.top = std::round(place.top);
    if (place.top > 0) place.top = 0;
    if (-place.top > place.height - portH_) place.top = -(place.height - portH_);
    if (place.left > 0) place.left = 0;
    if (-place.left > place.width - portW_) place.left = -(place.width - portW_);
    ViewSlot& s = store_.slot(slot_);
    const std::int16_t oldW = s.canvasW, oldH = s.canvasH;
    // The canvas takes the new size before placeSurface and gets the old size back if the
    // placement fails.
    s.canvasW = static_cast<std::int16_t>(place.width);
    s.canvasH = static_cast<std::int16_t>(place.height);
    if (!hooks_.placeSurface(place)) {
        s.canvasW = oldW;
        s.canvasH = oldH;
        return false;
    }
    adoptSurface(place);
    view_.clearSurface();
    view_.showSlot();
    return true;
}

void zoomControl::failZoom() {
    // Only zoom mode ends here; the surface, scroll bars, factor, caption and trimming mode stay
    // as they are.
    hideBand();
    view_.clearSurface();
    view_.showSlot();
    shared_.zoomMode = 0;
}

void zoomControl::hScrollChanged(int value) {
    hScroll_.value = value;
    surface_.left = -value;
    hooks_.placeSurface(surface_);
    view_.clearSurface();
    view_.showSlot();
}

void zoomControl::vScrollChanged(int value) {
    vScroll_.value = value;
    surface_.top = -value;
    hooks_.placeSurface(surface_);
    view_.showSlot();
}

void zoomControl::setButton(ZoomButton state) {
    button_ = state;
    hooks_.setZoomCaption(zoomCaption(state));
}

void zoomControl::setPointer(Pointer pointer) {
    pointer_ = pointer;
    hooks_.setPointer(pointer);
}

void zoomControl::hideBand() {
    band_ = RubberBand{};
    hooks_.showBand(band_);
}

void zoomControl::placeBand() {
    const double ax = anchorX_, ay = anchorY_, lx = lastX_, ly = lastY_;
    // Anchor (10, 20) and last point (50, 80) give a top edge from (10, 20) to (50, 20) and a left
    // edge from (10, 20) to (10, 80).
    band_.lines[0] = {ax, ay, lx, ay};
    band_.lines[1] = {ax, ly, lx, ly};
    band_.lines[2] = {ax, ay, ax, ly};
    band_.lines[3] = {lx, ay, lx, ly};
}

void zoomControl::pushScrollBars() { hooks_.setScrollBars(hScroll_, vScroll_); }

}  // namespace pendrake
