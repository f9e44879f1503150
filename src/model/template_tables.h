// The three tables of a template: main rows, parameters and replacement rows, as text cells.
#pragma once

#include <array>
#include <string>

namespace pendrake {

// Column numbers of a main row.
enum MainColumn : int { rowCode = 0, rowOption = 1, exprX = 2, exprY = 3, distX = 4, distY = 5, posX = 6, posY = 7 };
// Column numbers of a parameter row and of a replacement row.
enum VarColumn : int { valueText = 0, labelText = 1 };
enum TikanColumn : int { exprText = 0, resultText = 1 };

inline constexpr int kMainRows = 301;   // rows 0 to 299 from the file, row 300 always empty
inline constexpr int kVarRows = 50;
inline constexpr int kTikanRows = 50;
inline constexpr int kParameterRows = 20;  // rows of varTable shown in the parameter window

using MainRow = std::array<std::string, 8>;
using PairRow = std::array<std::string, 2>;

// Cells are UTF-8 text. A cell that is exactly "0" is an empty cell (and in rowCode and
// exprText marks the end of the used rows for the preparation).
struct TemplateTables {
    std::array<MainRow, kMainRows> mainTable{};
    std::array<PairRow, kVarRows> varTable{};
    std::array<PairRow, kTikanRows> tikanTable{};
};

// The tables of a template file with no row in use: rows 0 to 299 and every parameter and
// replacement row all "0", row 300 empty.
inline TemplateTables blankTemplateTables() {
    TemplateTables t;
    for (int i = 0; i < kMainRows - 1; ++i) t.mainTable[static_cast<std::size_t>(i)].fill("0");
    for (auto& r : t.varTable) r.fill("0");
    for (auto& r : t.tikanTable) r.fill("0");
    return t;
}

}  // namespace pendrake
