// pendrake-cli template: build a template file from its text form, dump it back, check it.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "base/file_write.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "cli/usage_error.h"
#include "cli/same_file.h"
#include "cli/source_file.h"
#include "cli/terminal_text.h"
#include "pipeline/template_build.h"
#include "pipeline/template_check.h"
#include "pipeline/template_file.h"
#include "pipeline/template_file_writer.h"
#include "pipeline/template_text.h"
#include "pipeline/value_checks.h"

namespace pendrake::cli {

namespace {

const char* kTemplateUsage =
    "usage: pendrake-cli template build SOURCE.lay.txt -o dat_NN.lay\n"
    "       pendrake-cli template dump FILE.lay [-o SOURCE.lay.txt]\n"
    "       pendrake-cli template check FILE.lay|SOURCE.lay.txt\n"
    "\n"
    "  build  writes the template file of a text source (see docs/template-format.md), and\n"
    "         beside it dat_NN.chk with the source's [checks] (written even when there are none),\n"
    "         marked as the checks of that template; both files are written or neither.\n"
    "         Every problem is reported as FILE:LINE:COLUMN: message; nothing is written then.\n"
    "  dump   prints the text form of a template file, with the [checks] of the .chk file\n"
    "         beside it; building it gives the same bytes.\n"
    "  check  runs the preparation of a generation run with the default values and checks\n"
    "         every row, reporting each problem with its row instead of stopping at the first;\n"
    "         every check must hold at the default values.\n"
    "\n"
    "Exit status: 0 done (check: no problem), 1 problems found or the file could not be\n"
    "written, 2 unusable arguments or unreadable input.\n";

int usageError(const std::string& why) { return cli::usageError("template", why, kTemplateUsage); }

// A text source, or nothing after saying why it cannot be used.
std::optional<std::string> readTextSource(const std::string& path) {
    // readSourceFile fills `why` on failure. The message starts with the path alone, in the same
    // FILE: form as the parse errors.
    std::string text, why;
    if (readSourceFile(path, text, why)) return text;
    std::fprintf(stderr, "%s: %s\n", path.c_str(), why.c_str());
    return std::nullopt;
}

// Decides by a case-sensitive ".txt" suffix only. For example, "a.lay.txt" is a text source, while
// "a.lay.TXT" and the three-letter "txt" are read as template files.
bool isTextSource(const std::string& path) {
    const std::string ext = ".txt";
    return path.size() >= ext.size() && path.compare(path.size() - ext.size(), ext.size(), ext) == 0;
}

// Parsed options of one subcommand: one input and an optional "-o OUT".
struct InOut {
    std::string input, output;
};

// args[0] is the subcommand's name, so callers pass from = 1 to parse only what follows it;
// exactly one operand, the input, is taken. The -o option is offered to parseArgs only when
// outputAllowed is set.
std::optional<InOut> inputAndOutput(const Args& args, std::size_t from, bool outputAllowed, std::string& error) {
    std::vector<OptionSpec> specs;
    if (outputAllowed) specs.push_back({{"-o", "--output"}, true, false, "a file name"});
    const auto parsed = parseArgs(Args(args.begin() + static_cast<std::ptrdiff_t>(from), args.end()), specs, 1,
                                  "input file", error);
    if (!parsed) return std::nullopt;
    InOut io;
    io.input = parsed->operands.empty() ? std::string() : parsed->operands.front();
    io.output = parsed->value("-o").value_or("");
    // The comma expression sets the error text and returns nothing in one statement.
    if (io.input.empty()) return error = "no input file", std::nullopt;
    // An explicit empty "-o ''" is refused here, while an -o left out stays an empty output that
    // the callers treat as "none".
    if (parsed->has("-o") && io.output.empty()) return error = "-o needs a file name", std::nullopt;
    return io;
}

// True, after saying so, when writing `output` would replace the file the command reads.
bool writesOverInput(const std::string& input, const std::string& output) {
    if (!sameFile(input, output)) return false;
    std::fprintf(stderr, "pendrake-cli template: %s: is the input file %s; nothing written\n", output.c_str(),
                 input.c_str());
    return true;
}

int build(const Args& args) {
    std::string error;
    auto io = inputAndOutput(args, 1, true, error);
    if (!io) return usageError(error);
    if (io->output.empty()) return usageError("build needs -o dat_NN.lay");
    // Neither the template nor the .chk file written beside it may replace the source being read;
    // either clash gives status 2 before anything is read.
    if (writesOverInput(io->input, io->output) ||
        writesOverInput(io->input, checksPathFor(io->output).string()))
        return 2;
    const auto text = readTextSource(io->input);
    if (!text) return 2;
    const auto parsed = parseTemplateText(*text, io->input);
    // Every parse error is listed before giving up, and the status is 1 (problems found), not 2.
    if (!parsed.ok()) {
        for (const auto& e : parsed.errors) std::fprintf(stderr, "%s\n", formatTextError(e).c_str());
        std::fprintf(stderr, "%s: %zu problem(s); nothing written\n", io->input.c_str(), parsed.errors.size());
        return 1;
    }
    // The checks file is always written, even without checks, so that a rebuilt template
    // keeps no stale ones; the two files are put in place as a pair.
    const auto written = writeTemplateWithChecks(io->output, parsed.tables, parsed.checks);
    if (!written.ok()) {
        std::fprintf(stderr, "%s: %s\n", io->output.c_str(), written.message.c_str());
        return 1;
    }
    return 0;
}

// The tables of a .lay file, or of a text source; nothing when it cannot be used. The
// checks come from the text's [checks] section, or from the checks file beside a .lay.
std::optional<TemplateTables> loadTables(const std::string& path, int& status, std::vector<ValueCheck>& checks) {
    // A text source takes its checks only from its own [checks] section; no .chk file is read for
    // it.
    if (isTextSource(path)) {
        const auto text = readTextSource(path);
        if (!text) {
            status = 2;
            return std::nullopt;
        }
        auto parsed = parseTemplateText(*text, path);
        if (!parsed.ok()) {
            for (const auto& e : parsed.errors) std::fprintf(stderr, "%s\n", formatTextError(e).c_str());
            status = 1;
            return std::nullopt;
        }
        checks = std::move(parsed.checks);
        return std::move(parsed.tables);
    }
    auto read = readTemplateFile(path);
    // A missing file gives status 2. A short file only warns, and its tables are still used.
    if (read.state == TemplateFileState::missing) {
        std::fprintf(stderr, "%s: cannot read the file\n", path.c_str());
        status = 2;
        return std::nullopt;
    }
    if (read.state == TemplateFileState::shortFile)
        std::fprintf(stderr, "%s: warning: the file is shorter than its header says; the missing rows read as zero bytes\n",
                     path.c_str());
    const ChecksFile file = readTemplateChecks(path);
    for (const auto& e : file.errors) std::fprintf(stderr, "%s\n", e.c_str());
    // An unusable checks file stops the load with status 1, after its errors have been printed.
    if (!file.ok()) {
        status = 1;
        return std::nullopt;
    }
    checks = file.checks;
    return std::move(read.tables);
}

int dump(const Args& args) {
    std::string error;
    auto io = inputAndOutput(args, 1, true, error);
    if (!io) return usageError(error);
    // When output goes to a file, it must not be the input or, for a .lay input, the .chk file
    // read beside it. A text input reads no .chk, so none is compared.
    if (!io->output.empty() &&
        (writesOverInput(io->input, io->output) ||
         (!isTextSource(io->input) && writesOverInput(checksPathFor(io->input).string(), io->output))))
        return 2;
    int status = 0;
    std::vector<ValueCheck> checks;
    const auto tables = loadTables(io->input, status, checks);
    if (!tables) return status;
    // The problems are what would keep the printed text from building back into the same template.
    const auto printed = printTemplateText(*tables, checks);
    for (const auto& p : printed.problems) std::fprintf(stderr, "%s: %s\n", io->input.c_str(), p.c_str());
    if (io->output.empty()) {
        // A text holding control characters has its problems listed and builds nothing,
        // so showing them as "\xNN" changes no usable source.
        const std::string shown = terminalText(printed.text);
        // Printing to stdout happens even when there are problems; the status below is still 1
        // then.
        std::fwrite(shown.data(), 1, shown.size(), stdout);
    } else if (!printed.problems.empty()) {
        // A text that would not build back is no source: whatever is at the path stays.
        std::fprintf(stderr, "%s: %zu problem(s); nothing written\n", io->output.c_str(), printed.problems.size());
    } else if (const auto written = writeFileWhole(io->output, printed.text); !written.ok) {
        std::fprintf(stderr, "%s\n", written.error.c_str());
        return 1;
    }
    // Problems give 1 whether the text went to stdout or nothing was written.
    return printed.problems.empty() ? 0 : 1;
}

int check(const Args& args) {
    std::string error;
    auto io = inputAndOutput(args, 1, false, error);
    if (!io) return usageError(error);
    int status = 0;
    std::vector<ValueCheck> checks;
    const auto tables = loadTables(io->input, status, checks);
    if (!tables) return status;
    const auto problems = checkTemplate(*tables, checks);
    for (const auto& p : problems)
        std::printf("%s: %s: %s\n", io->input.c_str(), p.where.c_str(), terminalText(p.text).c_str());
    // The count line appears only when checks exist and all hold, and "no problems" follows it.
    if (!checks.empty() && problems.empty())
        std::printf("%s: %zu check(s) hold at the default values\n", io->input.c_str(), checks.size());
    if (problems.empty()) {
        std::printf("%s: no problems\n", io->input.c_str());
        return 0;
    }
    std::printf("%s: %zu problem(s)\n", io->input.c_str(), problems.size());
    return 1;
}

}  // namespace

int cmdTemplate(const Args& args) {
    // args[0] is the subcommand; it is passed on whole, and each subcommand skips it.
    if (args.empty()) return usageError("which command: build, dump or check?");
    const std::string& sub = args[0];
    if (sub == "--help" || sub == "-h" || sub == "help") {
        std::fputs(kTemplateUsage, stdout);
        return 0;
    }
    // -h or --help anywhere prints the help and exits 0, even after the subcommand or in the place
    // of a file name. For example, "template build --help" shows the help and builds nothing. The
    // bare word "help" counts only as the subcommand.
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(kTemplateUsage, stdout);
            return 0;
        }
    if (sub == "build") return build(args);
    if (sub == "dump") return dump(args);
    if (sub == "check") return check(args);
    return usageError("unknown command '" + sub + "'");
}

}  // namespace pendrake::cli
