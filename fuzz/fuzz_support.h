// Shared pieces of the fuzz targets: a silent message port and a per-process scratch file.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "port/message_port.h"
#include "view/null_surface.h"
#include "view/view_hooks.h"

namespace pendrake::fuzz {

// Answers every box with its first button, as a user clicking OK through them would.
class QuietMessages : public port::MessagePort {
public:
    int shown = 0;
    port::Answer show(const std::string&, const std::string&, port::Buttons buttons) override {
        ++shown;
        return buttons == port::Buttons::YesNo ? port::Answer::Yes : port::Answer::Ok;
    }
};

// Windows with surfaces that draw nothing, so loading measures and renders every element.
class NullHooks : public ViewHooks {
public:
    void showWindow(ViewWindow) override {}
    void hideWindow(ViewWindow) override {}
    port::DrawingSurface* surfaceOf(int) override { return &surface_; }
    void setLayoutSize(const LayoutSize&) override {}
    void setLayoutStats(const LayoutStats&) override {}
    void showProgress(int, int) override {}
    void setProgress(int) override {}
    void hideProgress() override {}

private:
    NullSurface surface_{521, 393};
};

// A file of this process below the temporary folder; the readers take paths, not bytes.
inline std::filesystem::path scratchPath(const char* name) {
    return std::filesystem::temp_directory_path() /
           ("pendrake-fuzz-" + std::to_string(::getpid()) + "-" + name);
}

inline bool writeWhole(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace pendrake::fuzz
