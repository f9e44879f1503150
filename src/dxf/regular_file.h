// Opening a file to read without waiting on it: a regular file, or nothing and why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pendrake {

// An open descriptor of a regular file and its size, or fd -1 and the reason in English
// ("cannot read the file: …", "is a folder, not a file", "is not a regular file"). The
// type is taken from the open descriptor (fstat), so a file swapped for a FIFO or a
// device after any earlier look is refused, and the open itself never waits (O_NONBLOCK
// opens a FIFO that no one writes at once; for a regular file it changes nothing).
// `missing` is set when nothing at all is at the path (ENOENT). The caller closes fd.
struct OpenedFile {
    int fd = -1;
    std::uintmax_t size = 0;
    bool missing = false;
    std::string why;
};
OpenedFile openRegularFile(const std::string& utf8Path);

// Reads a whole regular file of at most maxBytes into `out`; false with `why` otherwise
// (`what` names such a file in the size message: "is N bytes; WHAT may have at most M").
// The size is checked again while reading, since the file may grow after it was opened.
// The file is never changed.
bool readRegularFile(const std::string& utf8Path, std::string& out, std::string& why, std::size_t maxBytes,
                     const char* what = "a file");

}  // namespace pendrake
