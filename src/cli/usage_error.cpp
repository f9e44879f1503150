// The one way a subcommand refuses its arguments: the reason, then its usage text, on stderr.
#include "cli/usage_error.h"

#include <cstdio>

namespace pendrake::cli {

int usageError(const char* command, const std::string& why, const char* usage) {
    std::fprintf(stderr, "pendrake-cli %s: %s\n%s", command, why.c_str(), usage);
    return 2;
}

}  // namespace pendrake::cli
