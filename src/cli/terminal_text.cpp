// Texts from files as they go to the terminal: control characters shown, never sent raw.
#include "cli/terminal_text.h"

#include <cstdio>

namespace pendrake::cli {

namespace {

void appendHex(std::string& out, unsigned char byte) {
    char code[5];
    // The five-byte buffer holds the four characters "\xNN" and the terminator, with the hex
    // digits in lowercase.
    std::snprintf(code, sizeof code, "\\x%02x", byte);
    out += code;
}

}  // namespace

std::string terminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // A C1 code is the lead byte C2 followed by 80 to 9F; C2 9B becomes "\xc2\x9b" and i skips
        // the second byte. A C2 followed by any other byte is copied unchanged.
        const bool c1 = b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1) {
            appendHex(out, b);
            appendHex(out, static_cast<unsigned char>(text[++i]));
        } else if ((b < 0x20 && b != '\t' && b != '\n') || b == 0x7F) {
            appendHex(out, b);
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace pendrake::cli
