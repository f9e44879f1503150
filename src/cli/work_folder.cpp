// A private working folder of one command, made fresh and removed with what we put in it.
#include "cli/work_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace pendrake::cli {

WorkFolder::WorkFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string pattern = base + "/pendrake-generate-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        error_ = std::strerror(errno);
        return;
    }
    path_ = pattern;
}

std::string WorkFolder::add(const std::string& name) {
    files_.push_back(path_ + "/" + name);
    return files_.back();
}

WorkFolder::~WorkFolder() {
    if (path_.empty()) return;
    // unlink never follows a link, and rmdir removes the folder only when it is empty.
    for (const auto& f : files_) {
        struct stat st {};
        if (::lstat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(f.c_str());
    }
    ::rmdir(path_.c_str());
}

}  // namespace pendrake::cli
