// Running the built pendrake-cli from a test: arguments as words, optional input, environment
// and folder, with its exit status and both outputs captured.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pendrake::testing {

struct CliRun {
    std::vector<std::string> args;          // each passed as one word, never split
    std::optional<std::string> input;       // standard input; none: /dev/null
    std::map<std::string, std::string> env;  // added to the program's environment
    std::filesystem::path cwd;              // empty: the test's own working folder
    // Shell text run first in the same process, which then becomes the program (so limits
    // such as "ulimit -f 1;" apply to it, and $$ is its process id unless a timeout wraps it).
    std::string shellPrefix;
    int timeoutSeconds = 0;  // 0: no limit; else the program runs under timeout(1)
};

struct CliResult {
    int status = -1;  // the exit status; -1 when a signal ended the program
    std::string out, err;
};

CliResult runCli(const CliRun& run);
CliResult runCli(const std::vector<std::string>& args);

// The text quoted as one shell word.
std::string shellQuoted(const std::string& text);

}  // namespace pendrake::testing
