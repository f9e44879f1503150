// Reading regular files only: opened without blocking, typed by the open descriptor, bounded in size.
#include "dxf/regular_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pendrake {

OpenedFile openRegularFile(const std::string& utf8Path) {
    OpenedFile f;
    // O_NOCTTY keeps a terminal opened here from becoming the process's controlling terminal;
    // O_CLOEXEC keeps the descriptor out of programs this process starts.
    const int fd = ::open(utf8Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT sets missing; a refused permission or any other error leaves it false.
        f.missing = errno == ENOENT;
        f.why = std::string("cannot read the file: ") + std::strerror(errno);
        return f;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        f.why = std::string("cannot read the file: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        f.why = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
    } else {
        f.fd = fd;
        f.size = static_cast<std::uintmax_t>(st.st_size);
        return f;
    }
    ::close(fd);
    return f;
}

bool readRegularFile(const std::string& utf8Path, std::string& out, std::string& why, std::size_t maxBytes,
                     const char* what) {
    out.clear();
    const OpenedFile file = openRegularFile(utf8Path);
    if (file.fd < 0) {
        why = file.why;
        return false;
    }
    bool ok = true;
    // An oversized file is refused before any byte is read; the loop is skipped, but the
    // descriptor is still closed.
    if (file.size > maxBytes) {
        why = "is " + std::to_string(file.size) + " bytes; " + what + " may have at most " + std::to_string(maxBytes);
        ok = false;
    }
    char block[1 << 16];
    while (ok) {
        const ssize_t n = ::read(file.fd, block, sizeof block);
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
    ::close(file.fd);
    // A failure never leaves part of the file in out.
    if (!ok) out.clear();
    return ok;
}

}  // namespace pendrake
