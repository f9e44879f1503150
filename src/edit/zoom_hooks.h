// What a window does for the zoom controller: captions, pointer, surface place, scroll bars, band.
#pragma once

#include <array>
#include <string>

namespace pendrake {

enum class MouseButton { left, right, middle };
enum class Pointer { arrow, crosshair };

// One line of the rubber band, in pixels of the drawing surface.
struct BandLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    friend bool operator==(const BandLine&, const BandLine&) = default;
};

// Line1(0) top, Line1(1) bottom, Line1(2) left, Line1(3) right edge of the rectangle.
struct RubberBand {
    bool visible = false;
    std::array<BandLine, 4> lines{};
};

// Place and size of the drawing surface (Picture2) inside the view port (Picture1), pixels.
// left and top are 0 or negative once zoomed.
struct SurfacePlace {
    double left = 0, top = 0;
    int width = 0, height = 0;
};

struct ScrollState {
    int maximum = 0, largeChange = 1, smallChange = 1, value = 0;
    friend bool operator==(const ScrollState&, const ScrollState&) = default;
};

// Implemented by the parameter and layout windows (and by recording fakes in tests).
class ZoomHooks {
public:
    virtual ~ZoomHooks() = default;
    // Command5: "拡大" or "戻す".
    virtual void setZoomCaption(const std::string& caption) = 0;
    // The pointer over the drawing surface.
    virtual void setPointer(Pointer pointer) = 0;
    // Move and size the drawing surface; false when it cannot take that size, which ends
    // zooming with the drawing shown again at the size it had.
    virtual bool placeSurface(const SurfacePlace& place) = 0;
    virtual void setScrollBars(const ScrollState& horizontal, const ScrollState& vertical) = 0;
    // The rubber band changed: draw (or hide) its four lines as given.
    virtual void showBand(const RubberBand& band) = 0;
    // The layout window empties its status label Label1; the parameter window has none.
    virtual void clearStatus() = 0;
};

}  // namespace pendrake
