// Texts from files as they go to the terminal: control characters shown, never sent raw.
#pragma once

#include <string>
#include <string_view>

namespace pendrake::cli {

// The text with every control character but tab and line feed written as "\xNN": the C0
// codes, DEL and the C1 codes of UTF-8 (C2 80 to C2 9F, written as their two bytes). A
// caption of a template holding an escape sequence would otherwise drive the terminal.
// Only for what is printed; files keep their bytes.
std::string terminalText(std::string_view text);

}  // namespace pendrake::cli
