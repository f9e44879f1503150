// File paths and the UTF-8 texts the system keeps them in, converted the one way everywhere.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pendrake {

// The core holds paths as UTF-8 texts (Japanese folder and file names included); these two
// turn them into paths and back without going through the locale's narrow encoding.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

}  // namespace pendrake
