// The drawing sink: each element as the reader makes it from its record in the text form.
#include "dxf/drawing_sink.h"

#include <algorithm>
#include <utility>

#include "base/number_text.h"
#include "dxf/dxf_reader.h"
#include "dxf/dxf_writer.h"
#include "dxf/read_records.h"
#include "base/sjis.h"
#include "model/geometry.h"

namespace pendrake {

namespace {

// The layer and line type lines every record of the generation run holds (entity_records.h).
constexpr const char* kLayerText = "1";
constexpr const char* kLineTypeText = "CONTINUOUS";
// The colour value line holds five blanks before the colour text.
constexpr const char* kColourBlanks = "     ";

bool ascii(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

DrawingEntitySink::DrawingEntitySink(int slotNo, std::int32_t maxElements)
    : slotNo_(slotNo), maxElements_(std::min(maxElements, kMaxSlotElements)) {
    elms_.push_back(readReferencePoint());
    state_.grpNo = kFirstReadGroup;
}

double DrawingEntitySink::number(double v, bool& bad) {
    numberText_.clear();
    appendDxfNumber(numberText_, v);
    return readEntityNumber(numberText_, bad);
}

double DrawingEntitySink::angle(double degrees, bool& bad) {
    numberText_.clear();
    appendDxfNumber(numberText_, degrees);
    return readEntityAngle(numberText_, bad);
}

std::int16_t DrawingEntitySink::colourNo(const std::string& colour) {
    if (!colourKnown_ || colour != colour_) {
        colour_ = colour;
        colourKnown_ = true;
        colourNo_ = wholeNumber16(kColourBlanks + colour);
    }
    // Checked per record, not per colour: a mark taken between two records must see the
    // state of the records before it.
    if (colour.find('\r') != std::string::npos) state_.asRead = false;
    if (state_.writable && !ascii(colour) && !utf8ToSjis(colour)) state_.writable = false;
    return colourNo_;
}

void DrawingEntitySink::emitPoint(double x, double y, const std::string& colour) {
    if (state_.stopped) return;
    state_.grpNo = nextReadGroup(state_.grpNo);
    // Groups the POINT lacks keep the reference point's values.
    elmRecord e = elms_[0];
    e.layerNo = wholeNumber16(kLayerText);
    e.lineType = kLineTypeText;
    e.colorNo = colourNo(colour);
    bool bad = false;
    e.startX = number(x, bad);
    e.startY = number(y, bad);
    if (bad) {
        ++state_.dropped;
        return;
    }
    finishReadPoint(e);
    elms_[0] = std::move(e);
}

bool DrawingEntitySink::begin(elmRecord& e, ElmKind kind, const std::string& colour) {
    if (state_.stopped) return false;
    if (static_cast<std::int32_t>(elms_.size()) >= maxElements_) {
        state_.stopped = true;
        return false;
    }
    e.elmKind = kind;
    e.layerNo = wholeNumber16(kLayerText);
    e.lineType = kLineTypeText;
    e.colorNo = colourNo(colour);
    return true;
}

void DrawingEntitySink::keep(elmRecord& e, bool bad) {
    e.grpNo = slotNo_ == kLayoutSlot ? state_.grpNo : 0;
    if (!finishReadElement(e, bad)) {
        ++state_.dropped;
        return;
    }
    elms_.push_back(std::move(e));
}

void DrawingEntitySink::emitLine(double x1, double y1, double x2, double y2, const std::string& colour) {
    // The text form writes no record for a line of length 0 (GenerationEntityWriter).
    if (calcDistance(x1, y1, x2, y2) == 0.0) return;
    elmRecord e;
    if (!begin(e, elmLine, colour)) return;
    bool bad = false;
    e.startX = number(x1, bad);
    e.startY = number(y1, bad);
    e.endX = number(x2, bad);
    e.endY = number(y2, bad);
    keep(e, bad);
}

void DrawingEntitySink::emitCircle(double cx, double cy, double r, const std::string& colour) {
    elmRecord e;
    if (!begin(e, elmCircle, colour)) return;
    bool bad = false;
    e.centerX = number(cx, bad);
    e.centerY = number(cy, bad);
    e.radius = number(r, bad);
    keep(e, bad);
}

void DrawingEntitySink::emitLineArc(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                                    double a1, double a2, const std::string& colour) {
    elmRecord line;
    if (!begin(line, elmLine, colour)) return;
    bool bad = false;
    line.startX = number(x1, bad);
    line.startY = number(y1, bad);
    line.endX = number(x2, bad);
    line.endY = number(y2, bad);
    keep(line, bad);

    elmRecord arc;
    if (!begin(arc, elmArc, colour)) return;
    bad = false;
    arc.centerX = number(cx, bad);
    arc.centerY = number(cy, bad);
    arc.radius = number(r, bad);
    arc.startAng = angle(a1, bad);
    arc.endAng = angle(a2, bad);
    keep(arc, bad);
}

EntitySink::Mark DrawingEntitySink::mark() {
    state_.elms = elms_.size();
    state_.reference = elms_[0];
    marks_.push_back(state_);
    return {marks_.size() - 1, elms_.size()};
}

void DrawingEntitySink::rollback(const Mark& m) {
    if (m.size >= marks_.size()) return;
    state_ = marks_[m.size];
    marks_.resize(m.size + 1);  // the mark itself stays, as in the text form
    if (state_.elms <= elms_.size()) elms_.resize(state_.elms);
    elms_[0] = state_.reference;
}

SlotDrawing DrawingEntitySink::take() {
    SlotDrawing d;
    d.elms = std::move(elms_);
    d.droppedElements = state_.dropped;
    d.elementLimitHit = state_.stopped;
    d.colourTextsWritable = state_.writable;
    return d;
}

SlotDrawing drawingOfText(const std::string& utf8Text, int slotNo) {
    // The bytes of the file: the run writes Shift-JIS, and a text that cannot be converted
    // is read as it is, as the live preview always read it.
    std::optional<std::string> sjis = ascii(utf8Text) ? std::nullopt : utf8ToSjis(utf8Text);
    ViewSlot slot;
    VertexTrail trail;
    // The reader's findings are not kept: the element bound is carried in the drawing itself.
    const DxfReadResult read = readDxfText(sjis ? std::move(*sjis) : utf8Text, slotNo, slot, trail);
    SlotDrawing d;
    d.elms = std::move(slot.elms);
    d.droppedElements = read.droppedElements;
    d.elementLimitHit = read.elementLimitHit;
    d.colourTextsWritable = ascii(utf8Text) || sjis.has_value();
    return d;
}

}  // namespace pendrake
