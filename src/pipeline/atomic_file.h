// Putting a whole file in place at once: written beside the target, then renamed over it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pendrake {

struct FileWriteResult {
    bool ok = true;
    std::string error;   // English, for logs and the command line; empty when ok
    std::string reason;  // the short Japanese reason alone, for a message; empty when ok
};

// Writes the bytes to a temporary file in the target's folder and renames it over the
// target, so that readers see either the old file or the whole new one. On any failure
// the temporary file is removed and the target is left as it was.
FileWriteResult writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace pendrake
