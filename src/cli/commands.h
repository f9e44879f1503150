// The subcommands of pendrake-cli; each lives in a file of its own.
#pragma once

#include <string>
#include <vector>

namespace pendrake::cli {

// Exit status: 0 done, 1 the operation stopped on an error, 2 unusable arguments or files.
using Args = std::vector<std::string>;
int cmdGenerate(const Args& args);
int cmdCalc(const Args& args);
int cmdLayout(const Args& args);
int cmdTemplate(const Args& args);
int cmdOrder(const Args& args);

}  // namespace pendrake::cli
