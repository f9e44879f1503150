// Reading a text source of the command line: a regular file of bounded size, nothing else.
#include "cli/source_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::cli {

bool readSourceFile(const std::string& path, std::string& out, std::string& why, std::size_t maxBytes) {
    out.clear();
    // O_NONBLOCK: opening a FIFO that no one writes must not wait; for a regular file it
    // changes nothing.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = std::string("cannot read the file: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        why = std::string("cannot read the file: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
        ok = false;
    } else if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        why = "is " + std::to_string(st.st_size) + " bytes; a source may have at most " + std::to_string(maxBytes);
        ok = false;
    }
    // The size is checked again while reading: the file may grow after fstat.
    char block[1 << 16];
    while (ok) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::string("cannot read the file: ") + std::strerror(errno);
            ok = false;
        } else if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            why = "grew beyond " + std::to_string(maxBytes) + " bytes while it was read";
            ok = false;
        } else {
            out.append(block, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (!ok) out.clear();
    return ok;
}

}  // namespace pendrake::cli
