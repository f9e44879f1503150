// A drawing surface that draws nothing: for measuring, benchmarks and windows not yet shown.
#pragma once

#include <string>

#include "port/surface_port.h"

namespace pendrake {

class NullSurface : public port::DrawingSurface {
public:
    NullSurface(int w = 0, int h = 0) : w_(w), h_(h) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    void clear() override {}
    void pixel(double, double, port::Rgb) override {}
    void line(double, double, double, double, port::Rgb) override {}
    void circle(double, double, double, port::Rgb) override {}
    void arc(double, double, double, double, double, port::Rgb) override {}
    void text(double, double, const std::string&, int, port::Rgb) override {}

private:
    int w_, h_;
};

}  // namespace pendrake
