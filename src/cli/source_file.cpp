// Reading a text source of the command line: a regular file of bounded size, nothing else.
#include "cli/source_file.h"

#include "dxf/regular_file.h"

namespace pendrake::cli {

bool readSourceFile(const std::string& path, std::string& out, std::string& why, std::size_t maxBytes) {
    return readRegularFile(path, out, why, maxBytes, "a source");
}

}  // namespace pendrake::cli
