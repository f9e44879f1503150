// The one argument parser of pendrake-cli: the same rules for every command.
#include "cli/arg_parser.h"

#include <algorithm>

namespace pendrake::cli {

// This returns the first match. For a repeatable option, that is the value given first. An option
// without a value holds an empty string, so has() is still true for it.
std::optional<std::string> ParsedArgs::value(const std::string& name) const {
    for (const auto& o : options)
        if (o.name == name) return o.value;
    return std::nullopt;
}

bool ParsedArgs::has(const std::string& name) const { return value(name).has_value(); }

std::optional<ParsedArgs> parseArgs(const Args& args, const std::vector<OptionSpec>& specs, std::size_t maxOperands,
                                    const std::string& operandName, std::string& error) {
    ParsedArgs parsed;
    for (const auto& a : args) {
        // The help scan stops at "--", so "-h" after it is an operand. A help request returns
        // before anything else is checked, so unknown options are not reported.
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            parsed.help = true;
            return parsed;
        }
    }
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsEnded && a == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is shorter than 2 characters and counts as an operand.
        if (optionsEnded || a.size() < 2 || a[0] != '-') {
            if (parsed.operands.size() >= maxOperands) {
                error = maxOperands == 0 ? "unexpected argument '" + a + "'"
                                         : "more than " + std::to_string(maxOperands) + " " + operandName + ": '" + a + "'";
                return std::nullopt;
            }
            parsed.operands.push_back(a);
            continue;
        }
        const auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) {
            return std::find(s.names.begin(), s.names.end(), a) != s.names.end();
        });
        if (spec == specs.end()) {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
        // Every option is stored under its spec's first name, so "-o" followed by "--output"
        // counts as the same option given twice.
        const std::string& name = spec->names.front();
        if (!spec->repeatable && parsed.has(name)) {
            error = a + " given twice";
            return std::nullopt;
        }
        ParsedOption option{name, {}};
        if (spec->takesValue) {
            if (i + 1 >= args.size()) {
                error = a + " needs " + spec->valueHint;
                return std::nullopt;
            }
            // The next argument is taken verbatim, even when it is "--" or starts with "-". The
            // increment keeps it from being parsed again.
            option.value = args[++i];
        }
        parsed.options.push_back(std::move(option));
    }
    return parsed;
}

}  // namespace pendrake::cli
