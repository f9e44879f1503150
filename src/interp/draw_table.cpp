// The main loop of the interpreter: rows 0 to 299 as commands to the pen.
#include "interp/draw_table.h"

#include "calc/number_text.h"
#include "interp/interp_context.h"

namespace pendrake {

namespace {

void drawRow(Interpreter& in, int i) {
    const MainRow& row = in.row(i);
    const std::string& code = row[rowCode];
    const char kind = code.empty() ? '\0' : code[0];
    PenState& p = in.pen;
    switch (kind) {
        case '0': {
            const MappedMove m = rowMove(row, 1);
            p.penX += m.x.displacement();
            p.penY += m.y.displacement();
            break;
        }
        case '5':
            setShortenedTarget(in, rowMove(row, 1));
            p.shortX = 0;
            p.shortY = 0;
            writeLine(in);
            p.penX = p.toX;
            p.penY = p.toY;
            break;
        case 'a':
            bridgeRow(in, i, 1);
            break;
        case 'c': {
            // Pending shortening stays pending: it belongs to the next line row.
            const MappedMove m = rowMove(row, 1);
            p.toX = p.penX + m.x.displacement();
            p.toY = p.penY + m.y.displacement();
            writeCircle(in, numericValue(row[rowOption]));
            p.penX = p.toX;
            p.penY = p.toY;
            break;
        }
        case 'p':
            if (copyPointSwitch(in, row)) copyRows(in, i);
            break;
        default:
            break;
    }
}

}  // namespace

DrawResult drawTable(const TemplateTables& tables, GenerationEntityWriter& writer, port::MessagePort& messages) {
    Interpreter in(tables, writer, messages);
    const auto start = writer.mark();
    bool skipping = false;
    for (int i = 0; i < kCommandRows && !in.failed(); ++i) {
        const MainRow& row = in.row(i);
        if (row[rowCode] == "l0") {
            skipping = true;
        } else if (row[rowCode] == "l5") {
            skipping = false;
        }
        // The colour changes even inside a switched-off block.
        applyColour(in, row);
        if (skipping) continue;
        in.topRow = i;
        in.drawingRow = i;
        drawRow(in, i);
    }
    if (in.failed()) {
        writer.rollback(start);
        return {false, in.failure};
    }
    return {};
}

}  // namespace pendrake
