// Direction digits, copy-code symmetries and the table that combines nested copy codes.
#include "interp/copy_codes.h"

#include "base/number_text.h"

namespace pendrake {

bool isDirectionDigit(char c) { return c >= '1' && c <= '9' && c != '5'; }

int directionDigit(const std::string& rowCode) {
    if (rowCode.size() >= 2 && isDirectionDigit(rowCode[1])) return rowCode[1] - '0';
    return 4;
}

MappedMove mapMove(int digit, double dx, double dy, int code) {
    int ux = 0, uy = 0;
    switch (digit) {
        case 1: ux = -1; uy = -1; break;
        case 2: uy = -1; break;
        case 3: ux = 1; uy = -1; break;
        case 6: ux = 1; break;
        case 7: ux = -1; uy = 1; break;
        case 8: uy = 1; break;
        case 9: ux = 1; uy = 1; break;
        default: ux = -1; break;
    }
    const AxisMove x{ux, dx};
    const AxisMove y{uy, dy};
    const auto neg = [](AxisMove a) { return AxisMove{-a.sign, a.amount}; };
    // The symmetries applied to the vector (vx, vy), x to the right and y upwards.
    switch (code) {
        case 2: return {neg(y), x};        // (-vy, vx): 90 degrees anticlockwise
        case 3: return {neg(x), neg(y)};   // 180 degrees
        case 4: return {y, neg(x)};        // (vy, -vx): 90 degrees clockwise
        case 5: return {neg(x), y};        // left to right
        case 6: return {neg(y), neg(x)};   // across the falling diagonal
        case 7: return {x, neg(y)};        // top to bottom
        case 8: return {y, x};             // across the rising diagonal
        default: return {x, y};
    }
}

MappedMove rowMove(const MainRow& row, int code) {
    return mapMove(directionDigit(row[rowCode]), numericValue(row[distX]), numericValue(row[distY]), code);
}

int copyCode(char c) { return c >= '1' && c <= '8' ? c - '0' : 0; }

std::string joinCode(const std::string& enclosing, const std::string& nested) {
    // Row: enclosing code, column: nested code. Templates were drawn against this table,
    // which takes the enclosing symmetry first and the nested one after it.
    static constexpr char kJoin[8][9] = {
        "12345678", "23418567", "34127856", "41236785",
        "56781234", "67854123", "78563412", "85672341",
    };
    if (enclosing.size() != 1 || nested.size() != 1) return {};
    const int e = copyCode(enclosing[0]);
    const int n = copyCode(nested[0]);
    if (e == 0 || n == 0) return {};
    return std::string(1, kJoin[e - 1][n - 1]);
}

}  // namespace pendrake
