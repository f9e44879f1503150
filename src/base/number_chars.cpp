// The full-width number characters by their UTF-8 bytes.
#include "base/number_chars.h"

namespace pendrake {

std::string asciiNumberText(const std::string& text) {
    // The full-width forms are EF BC 90-99 (digits), EF BC 8E (．), 8D (－), 8B (＋).
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
            static_cast<unsigned char>(text[i + 1]) == 0xBC) {
            const auto c = static_cast<unsigned char>(text[i + 2]);
            char ascii = '\0';
            if (c >= 0x90 && c <= 0x99) ascii = static_cast<char>('0' + (c - 0x90));
            else if (c == 0x8E) ascii = '.';
            else if (c == 0x8D) ascii = '-';
            else if (c == 0x8B) ascii = '+';
            if (ascii != '\0') {
                out += ascii;
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

}  // namespace pendrake
