// Pen commands shared by the main loop and replays: colour, point switch, targets, output.
#include <cmath>
#include <initializer_list>

#include "base/number_text.h"
#include "interp/counted_rows.h"
#include "interp/interp_context.h"
#include "model/constants.h"

namespace pendrake {

namespace {

// Within what the reader keeps: a value it would drop must not be written, or the drawing
// would read back without it.
bool finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v) || std::fabs(v) > kMaxDrawingValue) return false;
    }
    return true;
}

// Distances far beyond any sheet (1E+13, or 1E+300 that overflows) must never reach the
// file.
bool guard(Interpreter& in, std::initializer_list<double> values) {
    if (in.failed()) return false;
    if (finite(values)) return true;
    in.refuse(std::to_string(in.drawingRow + 1) + "行目の座標が大きすぎるため、図を描けません。");
    return false;
}

}  // namespace

void writePoint(Interpreter& in) {
    const PenState& p = in.pen;
    if (guard(in, {p.penX, p.penY})) in.writer.emitPoint(p.penX, p.penY, p.penColor);
}

void writeLine(Interpreter& in) {
    const PenState& p = in.pen;
    if (guard(in, {p.penX, p.penY, p.toX, p.toY})) in.writer.emitLine(p.penX, p.penY, p.toX, p.toY, p.penColor);
}

void writeCircle(Interpreter& in, double radius) {
    const PenState& p = in.pen;
    // The reader drops a circle of negative radius, so the drawing would read back without it.
    if (!in.failed() && radius < 0) {
        in.refuse(std::to_string(in.drawingRow + 1) + "行目の円の半径が負の数のため、図を描けません。");
        return;
    }
    if (guard(in, {p.toX, p.toY, radius})) in.writer.emitCircle(p.toX, p.toY, radius, p.penColor);
}

void writeBridge(Interpreter& in) {
    const PenState& p = in.pen;
    const BridgeResults& b = p.bridge;
    if (guard(in, {p.penX, p.penY, b.tanX1, b.tanY1, b.cenX, b.cenY, b.arcRad, b.arcStart, b.arcEnd})) {
        in.writer.emitLineArc(p.penX, p.penY, b.tanX1, b.tanY1, b.cenX, b.cenY, b.arcRad, b.arcStart, b.arcEnd,
                              p.penColor);
    }
}

void applyColour(Interpreter& in, const MainRow& row) {
    // Column 1 holds a radius or a point switch for these kinds, never a colour.
    const std::string& code = row[rowCode];
    const char kind = code.empty() ? '\0' : code[0];
    if (row[rowOption] != "0" && kind != 'a' && kind != 'c' && kind != 'p') in.pen.penColor = row[rowOption];
}

bool copyPointSwitch(Interpreter& in, const MainRow& row) {
    const std::string& sw = row[rowOption];
    if (sw == "0") return true;
    if (sw == "00" || numericValue(sw) == 0.0) {
        writePoint(in);
        return true;
    }
    return false;
}

namespace {

// One axis of a target, added left to right as the table of targets is written: pen - d + s
// against the axis, pen + d - s along it. Grouping d and s first rounds differently in
// the last bit, and an arc bridge after the corner can carry that bit into the sixth
// decimal of the file.
double shortenedAxis(double pen, const AxisMove& move, double shortening) {
    if (move.sign > 0) return pen + move.amount - shortening;
    if (move.sign < 0) return pen - move.amount + shortening;
    return pen;
}

}  // namespace

void setShortenedTarget(Interpreter& in, const MappedMove& move) {
    PenState& p = in.pen;
    p.toX = shortenedAxis(p.penX, move.x, p.shortX);
    p.toY = shortenedAxis(p.penY, move.y, p.shortY);
}

double rowRadius(Interpreter& in, const MainRow& row) {
    const std::string& option = row[rowOption];
    if (optionForm(option) != OptionForm::radiusRef) return numericValue(option);
    const auto ref = referencedRow(option);
    if (!ref) {
        in.refuse(std::to_string(in.drawingRow + 1) + "行目の半径 " + option + " は置換式の行 x1～x50 を指していません。");
        return 0;
    }
    return replacementValue(in.tables, *ref);
}

namespace {

// A row inside a replay around a full turn: its movement turned about the pen. An arc
// row's corner and the shortening it leaves belong to the drawing's axes, which a turn
// by any angle does not keep, so arcs are refused there and lines are never shortened.
void drawTurnedRow(Interpreter& in, const MainRow& r, char kind, int code) {
    PenState& p = in.pen;
    if (kind == 'a') {
        in.refuse(std::to_string(in.drawingRow + 1) + "行目の円弧は回して繰り返す複写の範囲では描けません。");
        return;
    }
    if (kind != '0' && kind != '5' && kind != 'c') return;
    const MappedMove m = rowMove(r, code);
    const double dx = m.x.displacement();
    const double dy = m.y.displacement();
    const double a = in.turnDegrees * kPi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double tx = dx * c - dy * s;
    const double ty = dx * s + dy * c;
    if (kind == '0') {
        p.penX += tx;
        p.penY += ty;
        return;
    }
    p.toX = p.penX + tx;
    p.toY = p.penY + ty;
    if (kind == '5') {
        p.shortX = 0;
        p.shortY = 0;
        writeLine(in);
    } else {
        const double radius = rowRadius(in, r);
        if (!in.failed()) writeCircle(in, radius);
    }
    p.penX = p.toX;
    p.penY = p.toY;
}

}  // namespace

void drawPenRow(Interpreter& in, int row, int code) {
    const MainRow& r = in.row(row);
    const std::string& cell = r[rowCode];
    const char kind = cell.empty() ? '\0' : cell[0];
    PenState& p = in.pen;
    if (in.turning > 0) {
        drawTurnedRow(in, r, kind, code);
        return;
    }
    switch (kind) {
        case '0': {
            // Moves neither use nor clear pending shortening.
            const MappedMove m = rowMove(r, code);
            p.penX += m.x.displacement();
            p.penY += m.y.displacement();
            break;
        }
        case '5':
            // The shortening belongs to the drawing's axes and is never exchanged.
            setShortenedTarget(in, rowMove(r, code));
            p.shortX = 0;
            p.shortY = 0;
            writeLine(in);
            p.penX = p.toX;
            p.penY = p.toY;
            break;
        case 'c': {
            // Pending shortening stays pending: it belongs to the next line row.
            const MappedMove m = rowMove(r, code);
            p.toX = p.penX + m.x.displacement();
            p.toY = p.penY + m.y.displacement();
            const double radius = rowRadius(in, r);
            if (!in.failed()) writeCircle(in, radius);
            p.penX = p.toX;
            p.penY = p.toY;
            break;
        }
        case 'a':
            bridgeRow(in, row, code);
            break;
        default:
            break;
    }
}

}  // namespace pendrake
