// The one argument parser of pendrake-cli: the same rules for every command.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace pendrake::cli {

// One option of a command. The first name is the one reported in results.
struct OptionSpec {
    std::vector<std::string> names;  // e.g. {"-o", "--output"}
    bool takesValue = false;         // the next argument is its value, whatever it looks like
    bool repeatable = false;         // may be given more than once; otherwise a second is refused
    std::string valueHint;           // what the value is, for the message when it is missing
};

struct ParsedOption {
    std::string name;  // the option's first name
    std::string value;
};

struct ParsedArgs {
    bool help = false;                  // --help or -h was given (nothing else is checked then)
    std::vector<ParsedOption> options;  // in the order given
    std::vector<std::string> operands;  // everything that is not an option, in order

    // The value of a non-repeatable option, or nothing when it was not given.
    std::optional<std::string> value(const std::string& name) const;
    bool has(const std::string& name) const;
};

// The rules, for every command alike:
// - "--help" and "-h" anywhere ask for the usage;
// - an argument that starts with "-" and is longer than "-" is an option and must be one
//   of the command's; "--" ends the options, everything after it is an operand;
// - an option that takes a value takes the next argument, and a missing one is refused;
// - an option that is not repeatable may be given once;
// - at most maxOperands operands.
// Nothing on an error, with `error` saying what is wrong.
std::optional<ParsedArgs> parseArgs(const Args& args, const std::vector<OptionSpec>& specs, std::size_t maxOperands,
                                    const std::string& operandName, std::string& error);

}  // namespace pendrake::cli
