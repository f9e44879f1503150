// The interpreter's output kept as the drawing itself: the records the reader would hold after reading the text form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dxf/entity_sink.h"
#include "model/drawing_store.h"
#include "model/slot_drawing.h"

namespace pendrake {

// Makes each element the record that reading its DXF record would make (dxf_reader.cpp):
// every value goes through its number text in the file (appendDxfNumber) and is read back
// as the reader reads it, layer and colour through the reader's whole-number rule, the
// groups numbered by the POINTs, the records completed, dropped and bounded by the
// reader's own rules (read_records.h). Nothing is formatted as a whole text.
class DrawingEntitySink final : public EntitySink {
public:
    // slotNo numbers the groups as the reader does for that slot; maxElements bounds the
    // records as DxfReadOptions::maxElements does.
    explicit DrawingEntitySink(int slotNo, std::int32_t maxElements = kMaxSlotElements);

    void emitPoint(double x, double y, const std::string& colour) override;
    void emitLine(double x1, double y1, double x2, double y2, const std::string& colour) override;
    void emitCircle(double cx, double cy, double r, const std::string& colour) override;
    void emitLineArc(double x1, double y1, double x2, double y2, double cx, double cy, double r, double a1,
                     double a2, const std::string& colour) override;

    // size: the place of the saved state; records: the records held then.
    Mark mark() override;
    void rollback(const Mark& m) override;

    // False once a colour text held a CR: the text form breaks such a colour line into
    // lines of its own, which the reader takes as further groups. The drawing is then to be
    // read from the text (drawingOfText) instead.
    bool heldAsRead() const { return state_.asRead; }

    // The drawing; the sink is spent afterwards.
    SlotDrawing take();

private:
    struct State {
        std::size_t elms = 1;
        elmRecord reference;
        std::int32_t grpNo = 0;
        std::size_t dropped = 0;
        bool stopped = false;  // the bound was reached: the reader reads no further entity
        bool writable = true;
        bool asRead = true;
    };

    double number(double v, bool& bad);
    double angle(double degrees, bool& bad);
    std::int16_t colourNo(const std::string& colour);
    // Starts a LINE, ARC or CIRCLE record; false when the bound refuses it.
    bool begin(elmRecord& e, ElmKind kind, const std::string& colour);
    void keep(elmRecord& e, bool bad);

    int slotNo_;
    std::int32_t maxElements_;
    std::vector<elmRecord> elms_;
    State state_;
    std::vector<State> marks_;
    std::string numberText_;  // the value line of the number being read back
    // The last colour text and what the reader makes of it.
    std::string colour_;
    std::int16_t colourNo_ = 0;
    bool colourKnown_ = false;
};

// The drawing of a whole text of the system's form (UTF-8, as drawDocument gives it), read
// in memory from the bytes its file would hold, as readDxf reads that file into slot slotNo.
// The reader's messages are not shown; what it reports is in the drawing.
SlotDrawing drawingOfText(const std::string& utf8Text, int slotNo);

}  // namespace pendrake
