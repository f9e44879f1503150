// Arc rows: the run into the corner, the arc towards the next row's run, and the pen after it.
#include "base/number_text.h"
#include "interp/interp_context.h"

namespace pendrake {

bool bridgeEnd(Interpreter& in, int digit, double dx, double dy, int code) {
    if (digit < 1 || digit > 9 || digit == 5) return false;
    const MappedMove m = mapMove(digit, dx, dy, code);
    in.pen.farX = in.pen.toX + m.x.displacement();
    in.pen.farY = in.pen.toY + m.y.displacement();
    return true;
}

void bridgeRow(Interpreter& in, int row, int code) {
    PenState& p = in.pen;
    const MainRow& r = in.row(row);
    // The corner is shortened like a line row's end; the bridge then replaces the amounts.
    setShortenedTarget(in, rowMove(r, code));

    // The far end comes from the next table row, even outside a replayed range. The last
    // command row has none, and a next row without a direction digit names none.
    bool haveFar = false;
    if (row + 1 < kCommandRows) {
        const MainRow& next = in.row(row + 1);
        const std::string& cell = next[rowCode];
        if (cell.size() >= 2 && isDirectionDigit(cell[1])) {
            haveFar = bridgeEnd(in, cell[1] - '0', numericValue(next[distX]), numericValue(next[distY]), code);
        }
    }

    const double rad = rowRadius(in, r);
    if (in.failed()) return;
    if (haveFar && in.bridge.twoBridge(p.penX, p.penY, p.toX, p.toY, p.farX, p.farY, rad, p)) {
        writeBridge(in);
        p.penX = p.bridge.tanX2;
        p.penY = p.bridge.tanY2;
        return;
    }
    // No arc fits this corner: draw the plain corner and leave nothing pending.
    writeLine(in);
    p.penX = p.toX;
    p.penY = p.toY;
    p.shortX = 0;
    p.shortY = 0;
}

}  // namespace pendrake
