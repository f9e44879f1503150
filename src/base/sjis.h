// Shift-JIS (code page 932) <-> UTF-8, the encoding of template and DXF files on disk.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pendrake {

// Bytes that are not valid code page 932 become U+FFFD; NUL bytes stay NUL characters.
std::string sjisToUtf8(std::string_view bytes);

// Empty when a character has no code page 932 form (or the text is not UTF-8).
std::optional<std::string> utf8ToSjis(std::string_view utf8);

}  // namespace pendrake
