// Scratch folders and CR LF texts for the reader and loading tests.
#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "support/files.h"

namespace pendrake::testing {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("pendrake-view-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string write(const std::string& name, const std::string& bytes) const {
        const auto p = path_ / name;
        writeFile(p, bytes);
        return p.string();
    }

private:
    std::filesystem::path path_;
};

// Lines joined with CR LF, the last one included.
inline std::string crlf(std::initializer_list<std::string> lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

}  // namespace pendrake::testing
