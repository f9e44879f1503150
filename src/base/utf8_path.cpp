// UTF-8 texts to file paths and back, through the char8_t forms that name the encoding.
#include "base/utf8_path.h"

namespace pendrake {

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string u8 = path.u8string();
    return std::string(u8.begin(), u8.end());
}

}  // namespace pendrake
