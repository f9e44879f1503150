// The main loop of the interpreter: rows 0 to 299 as commands to the pen.
#include "interp/draw_table.h"

#include "interp/interp_context.h"

namespace pendrake {

namespace {

void drawRow(Interpreter& in, int i) {
    const MainRow& row = in.row(i);
    // Rows starting with 'p' are copy rows. A repeat form replays with code 0, meaning each replay
    // goes through copyRows; any other copy row replays only when copyPointSwitch allows it.
    if (!row[rowCode].empty() && row[rowCode][0] == 'p') {
        if (isRepeatRow(row)) {
            repeatCopy(in, i, 0);
            return;
        }
        if (copyPointSwitch(in, row)) copyRows(in, i);
        return;
    }
    // Code 1 draws the row as written.
    drawPenRow(in, i, 1);
}

}  // namespace

DrawResult drawTable(const TemplateTables& tables, EntitySink& writer) {
    Interpreter in(tables, writer);
    // The mark is taken before any row is drawn, so a refused table can be rolled back to it at
    // the end.
    const auto start = writer.mark();
    bool skipping = false;
    for (int i = 0; i < kCommandRows && !in.failed(); ++i) {
        const MainRow& row = in.row(i);
        // The "l0" row is skipped along with every row after it up to "l5"; the "l5" row itself
        // clears skipping first, so it is drawn.
        if (row[rowCode] == "l0") {
            skipping = true;
        } else if (row[rowCode] == "l5") {
            skipping = false;
        }
        // The colour changes even inside a switched-off block.
        applyColour(in, row);
        if (skipping) continue;
        // topRow stays the table row for budget messages, while drawingRow changes as replays draw
        // other rows.
        in.topRow = i;
        in.drawingRow = i;
        drawRow(in, i);
    }
    DrawResult result;
    // The geometry messages are copied whether or not the run failed.
    result.geometryMessages = in.bridge.messages();
    if (in.failed()) {
        writer.rollback(start);
        result.ok = false;
        result.message = in.failure;
    }
    return result;
}

}  // namespace pendrake
