// The system's one DXF form: fixed header and tables, entity records, footer, number format.
#pragma once

#include <filesystem>
#include <string>

#include "dxf/warm_room.h"

namespace pendrake {

// The value line of a number; only the numeric value of the text matters.
std::string formatDxfNumber(const std::string& text);
std::string formatDxfNumber(double value);

// Appends formatDxfNumber(value) to out, the same bytes, faster for values seen recently.
void appendDxfNumber(std::string& out, double value);

// The 245 header lines and the three footer lines, each ending in CR LF.
const std::string& dxfHeaderText();
const std::string& dxfFooterText();

// Writers of the generation run. They append records to a text held in memory, so that
// the run can put the whole file in place at once. Colour is the interpreter's colour
// text, written after five blanks.
class GenerationEntityWriter {
public:
    explicit GenerationEntityWriter(std::string& out) : out_(out) {}
    void emitPoint(double x, double y, const std::string& colour);
    // Writes nothing when the two points are the same.
    void emitLine(double x1, double y1, double x2, double y2, const std::string& colour);
    void emitCircle(double cx, double cy, double r, const std::string& colour);
    // A LINE (even of length 0) directly followed by an ARC; angles in degrees.
    void emitLineArc(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                     double a1, double a2, const std::string& colour);
    std::size_t recordCount() const { return records_; }

    // A place in the output; rollback drops every record appended after it, so that a
    // drawing refused half-way leaves nothing behind.
    struct Mark {
        std::size_t size = 0;
        std::size_t records = 0;
    };
    Mark mark() const { return {out_.size(), records_}; }
    void rollback(const Mark& m);

private:
    // After each record: the text's reserved room made present ahead of the writes.
    void warm() { warmer_.ahead(out_.data(), out_.size(), out_.capacity()); }

    std::string& out_;
    std::size_t records_ = 0;
    RoomWarmer warmer_;
};

}  // namespace pendrake
