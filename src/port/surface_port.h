// The drawing surface of a window, in whole pixels, origin top left, y downwards.
#pragma once

#include <cstdint>
#include <string>

namespace pendrake::port {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void clear() = 0;
    virtual void pixel(double x, double y, Rgb colour) = 0;
    virtual void line(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    virtual void circle(double cx, double cy, double r, Rgb colour) = 0;
    // Angles in radians, both 0 or more, drawn counter-clockwise as seen on the screen
    // (0 to the right of the centre, pi/2 above it) from start to end.
    virtual void arc(double cx, double cy, double r, double startAng, double endAng, Rgb colour) = 0;
    virtual void text(double x, double y, const std::string& utf8, int pointSize, Rgb colour) = 0;
};

}  // namespace pendrake::port
