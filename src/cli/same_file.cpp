// Telling whether an output name would write over a file the command reads.
#include "cli/same_file.h"

#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace pendrake::cli {

bool sameFile(const std::string& input, const std::string& output) {
    namespace fs = std::filesystem;
    std::error_code ec1, ec2;
    const fs::path a = fs::absolute(input, ec1).lexically_normal();
    const fs::path b = fs::absolute(output, ec2).lexically_normal();
    if (!ec1 && !ec2 && a == b) return true;
    struct stat in {}, out {};
    return ::stat(input.c_str(), &in) == 0 && ::stat(output.c_str(), &out) == 0 && in.st_dev == out.st_dev &&
           in.st_ino == out.st_ino;
}

}  // namespace pendrake::cli
