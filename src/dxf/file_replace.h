// Putting a whole file in place at once: written beside the target, then renamed over it.
#pragma once

#include <string>

namespace pendrake {

// Puts text in place as the file path (UTF-8) in one step: written to a new file beside
// it, then renamed over it, so that an existing file is either replaced whole or left as
// it was. A file the user has made read-only is not replaced; a link keeps pointing at the
// replaced file; the old file's permissions are kept. False on any failure, with a short
// Japanese reason in `error`.
bool replaceFileWhole(const std::string& path, const std::string& text, std::string& error);

}  // namespace pendrake
