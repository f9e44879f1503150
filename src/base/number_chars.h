// Full-width number characters, as a Japanese input method types them, turned into ASCII.
#pragma once

#include <string>

namespace pendrake {

// Full-width digits, "．", "－" and "＋" (U+FF10-FF19, FF0E, FF0D, FF0B) as their ASCII
// forms; every other character stays, and so does anything that is not UTF-8. UTF-8 in
// and out; each converted character is one UTF-16 unit before and after, so a text box's
// cursor keeps its place.
std::string asciiNumberText(const std::string& text);

}  // namespace pendrake
