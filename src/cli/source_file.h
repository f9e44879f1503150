// Reading a text source of the command line: a regular file of bounded size, nothing else.
#pragma once

#include <cstddef>
#include <string>

namespace pendrake::cli {

// A template's text form is a few hundred short rows; a source beyond this is no template.
inline constexpr std::size_t kMaxTextSourceBytes = std::size_t{1} << 20;

// Reads the whole file into `out`. Anything but a regular file (a folder, a FIFO, a
// device such as /dev/zero) is refused without waiting on it, and so is a file larger
// than maxBytes; `why` then says which. The file is never changed.
bool readSourceFile(const std::string& path, std::string& out, std::string& why,
                    std::size_t maxBytes = kMaxTextSourceBytes);

}  // namespace pendrake::cli
