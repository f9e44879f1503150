// Between the parameter window's text boxes and varTable: what a box shows, what a run stores.
#pragma once

#include <array>
#include <string>

#include "model/template_tables.h"

namespace pendrake {

// The text a parameter box shows for a valueText cell: empty for "0". A NUL cell (a row
// the template file did not hold) shows as far as its first NUL, as a text box would:
// empty.
inline std::string boxTextOf(const std::string& valueText) {
    if (valueText == "0") return {};
    return valueText.substr(0, valueText.find('\0'));
}

// The twenty boxes as the parameter window fills them from a template: each parameter
// row's default as its box shows it.
inline std::array<std::string, kParameterRows> defaultBoxTexts(const TemplateTables& tables) {
    std::array<std::string, kParameterRows> boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i] = boxTextOf(tables.varTable[i][valueText]);
    return boxes;
}

// What a run stores in labelText for a box text: "0" for an empty box, "0.0" for a box
// holding exactly "0" (so an entered zero stays apart from an empty row), otherwise the
// text as typed, blanks and all.
inline std::string enteredValueOf(const std::string& boxText) {
    if (boxText.empty()) return "0";
    if (boxText == "0") return "0.0";
    return boxText;
}

}  // namespace pendrake
