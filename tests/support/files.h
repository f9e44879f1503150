// Whole files for the tests: read every byte, write every byte.
#pragma once

#include <filesystem>
#include <string>

namespace pendrake::testing {

// Every byte of the file; empty when it cannot be opened.
std::string readFile(const std::filesystem::path& path);

// Replaces the file with exactly these bytes (binary, no line end conversion).
void writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace pendrake::testing
