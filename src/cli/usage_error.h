// The one way a subcommand refuses its arguments: the reason, then its usage text, on stderr.
#pragma once

#include <string>

namespace pendrake::cli {

// Prints "pendrake-cli COMMAND: WHY" and the usage text; returns 2, the exit status of
// unusable arguments.
int usageError(const char* command, const std::string& why, const char* usage);

}  // namespace pendrake::cli
