// Where the interpreter puts the elements it draws: the system's DXF text, or the drawing itself.
#pragma once

#include <cstddef>
#include <string>

namespace pendrake {

// The interpreter's output. Coordinates in millimetres, arc angles in degrees; colour is
// the interpreter's colour text. Every implementation must end up with what the system's
// DXF text of the same calls holds, so that a drawing does not depend on where it went.
class EntitySink {
public:
    virtual ~EntitySink() = default;

    virtual void emitPoint(double x, double y, const std::string& colour) = 0;
    // Nothing when the two points are the same.
    virtual void emitLine(double x1, double y1, double x2, double y2, const std::string& colour) = 0;
    virtual void emitCircle(double cx, double cy, double r, const std::string& colour) = 0;
    // A LINE (even of length 0) directly followed by an ARC.
    virtual void emitLineArc(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                             double a1, double a2, const std::string& colour) = 0;

    // A place in the output; rollback drops everything emitted after it, so that a drawing
    // refused half-way leaves nothing behind. What the two numbers mean is the sink's own.
    struct Mark {
        std::size_t size = 0;
        std::size_t records = 0;
    };
    virtual Mark mark() = 0;
    virtual void rollback(const Mark& m) = 0;
};

}  // namespace pendrake
