// The two characters of a main row's code: its kind and its direction digit (or copy code).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pendrake {

// The UTF-8 character starting at byte `at` of the text, or empty past its end. A code
// may hold a double-byte character from the template file, so the split is by character.
inline std::string_view utf8CharAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {};
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t len = 1;
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    if (at + len > text.size()) len = text.size() - at;
    return text.substr(at, len);
}

// First character: "5", "a", "c", "p", "l", "0" ...
inline std::string_view rowKind(std::string_view code) { return utf8CharAt(code, 0); }

// Second character: a keypad digit, or the copy code of a copy row.
inline std::string_view rowDirection(std::string_view code) {
    const auto kind = rowKind(code);
    return utf8CharAt(code, kind.size());
}

// The option cell of a row that is no arc, circle or copy row sets the pen's colour, which
// the drawing carries as a DXF colour number (group 62): an optional "-" and digits. Any
// other text there would make a drawing that other programs refuse to read.
inline bool isColourNumber(std::string_view cell) {
    if (!cell.empty() && cell[0] == '-') cell.remove_prefix(1);
    if (cell.empty()) return false;
    for (char c : cell)
        if (c < '0' || c > '9') return false;
    return true;
}

// Whether the option cell of a row with this code is its colour.
inline bool optionIsColour(std::string_view code) {
    const auto kind = rowKind(code);
    return kind != "a" && kind != "c" && kind != "p";
}

}  // namespace pendrake
