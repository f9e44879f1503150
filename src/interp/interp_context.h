// One interpreter run: table, sink, pen, and the guards against endless or runaway replays.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "dxf/entity_sink.h"
#include "interp/arc_bridge.h"
#include "interp/copy_codes.h"
#include "interp/pen_state.h"
#include "model/template_tables.h"

namespace pendrake {

// Rows 0 to 299 hold the template's commands; row 300 is never read as a command.
inline constexpr int kCommandRows = 300;

// Replayed rows allowed in one drawing. Nested copy rows multiply: a handful of them can
// ask for billions of rows. This many keeps the worst drawing (every replayed row an arc
// corner) near a quarter of a second, and is still more than twice the 20000 elements a
// view can hold.
inline constexpr std::size_t kReplayBudget = 50000;

struct Interpreter {
    Interpreter(const TemplateTables& t, EntitySink& w) : tables(t), writer(w) {}

    const TemplateTables& tables;
    EntitySink& writer;
    arcBridge bridge;
    PenState pen;

    int copyIndex = 0;             // row of the top-level replay being drawn
    int drawingRow = 0;            // row being drawn, for our own messages
    int topRow = 0;                // row of the main loop
    std::vector<int> replayStack;  // copy rows whose ranges are being replayed
    std::size_t replayed = 0;
    // Inside a copy row that replays around a full turn ("@N"): how many such replays are
    // open, and the sum of their turns in degrees, applied to every row they draw.
    int turning = 0;
    double turnDegrees = 0;
    std::string failure;  // our own message once the drawing is refused; drawing stops

    bool failed() const { return !failure.empty(); }
    const MainRow& row(int i) const { return tables.mainTable[static_cast<std::size_t>(i)]; }
    void refuse(std::string message) {
        if (failure.empty()) failure = std::move(message);
    }
};

// Entity output with the current colour. Refuses the drawing instead of writing a value
// that is not a finite number.
void writePoint(Interpreter& in);
void writeLine(Interpreter& in);                   // pen -> target, nothing when of length 0
void writeCircle(Interpreter& in, double radius);  // centred on the target
void writeBridge(Interpreter& in);                 // pen -> first tangent point, then the arc

// The colour rule shared by the main loop and replays.
void applyColour(Interpreter& in, const MainRow& row);

// Point switch of a copy row: false when the row is to be ignored; writes the POINT
// when the switch asks for one.
bool copyPointSwitch(Interpreter& in, const MainRow& row);

// Target of a line row (and corner of an arc row): the pen plus the mapped move, each
// moving axis shortened by the pending amount.
void setShortenedTarget(Interpreter& in, const MappedMove& move);

// A move, line, circle or arc row under a copy code (1 in the main loop): the pen, the
// shortening and the entities as the row kind says. Copy rows and other kinds do nothing.
void drawPenRow(Interpreter& in, int row, int code);

void copyRows(Interpreter& in, int row);
void replayRow(Interpreter& in, int code, int row);
void copyNested(Interpreter& in, const std::string& code, int row);
// A copy row whose option cell is "*N" or "@N": its range replayed xN times, under copy
// code `code` (0 in the main loop, where the row's own code applies alone).
void repeatCopy(Interpreter& in, int row, int code);
// True for a copy row whose option cell asks for a counted replay.
bool isRepeatRow(const MainRow& row);

// The radius of an arc or circle row: its option cell, or the replacement row it names
// ("=N"). Refuses the drawing when "=N" names no row.
double rowRadius(Interpreter& in, const MainRow& row);

void bridgeRow(Interpreter& in, int row, int code);
// Sets farX, farY from the corner; false for a digit that names no direction.
bool bridgeEnd(Interpreter& in, int digit, double dx, double dy, int code);

}  // namespace pendrake
