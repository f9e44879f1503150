// The system's one DXF form: fixed header and tables, entity records, footer, number format.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "dxf/entity_sink.h"
#include "dxf/warm_room.h"

namespace pendrake {

// The value line of a number; only the numeric value of the text matters.
std::string formatDxfNumber(const std::string& text);
std::string formatDxfNumber(double value);

// The most a number's text can take: the largest double's 309 integer digits, the sign, the
// point and six decimals.
inline constexpr std::size_t kDxfNumberRoom = 400;

// Writes formatDxfNumber(value) at `to`, which has room for kDxfNumberRoom bytes, and returns
// its length; the same bytes, faster for values seen recently.
std::size_t putDxfNumber(char* to, double value);

// Appends formatDxfNumber(value) to out.
void appendDxfNumber(std::string& out, double value);

// The 245 header lines and the three footer lines, each ending in CR LF.
const std::string& dxfHeaderText();
const std::string& dxfFooterText();

// The generation run's sink that writes the system's DXF text: it appends records to a
// text held in memory, so that the run can put the whole file in place at once. The colour
// text is written after five blanks.
class GenerationEntityWriter final : public EntitySink {
public:
    explicit GenerationEntityWriter(std::string& out) : out_(out) {}
    void emitPoint(double x, double y, const std::string& colour) override;
    void emitLine(double x1, double y1, double x2, double y2, const std::string& colour) override;
    void emitCircle(double cx, double cy, double r, const std::string& colour) override;
    void emitLineArc(double x1, double y1, double x2, double y2, double cx, double cy, double r, double a1,
                     double a2, const std::string& colour) override;
    std::size_t recordCount() const { return records_; }

    // size: the length of the text; records: the records written before.
    Mark mark() override { return {out_.size(), records_}; }
    void rollback(const Mark& m) override;

private:
    // After each record: the text's reserved room made present ahead of the writes.
    void warm() { warmer_.ahead(out_.data(), out_.size(), out_.capacity()); }

    std::string& out_;
    std::size_t records_ = 0;
    RoomWarmer warmer_;
};

}  // namespace pendrake
