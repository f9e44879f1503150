// pendrake-cli order: an order file to one cutting file per part and the parts list.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/utf8_path.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "cli/usage_error.h"
#include "model/message_catalogue.h"
#include "order/order_file.h"
#include "order/order_run.h"

namespace pendrake::cli {

namespace {

namespace fs = std::filesystem;

const char* kOrderUsage =
    "usage: pendrake-cli order ORDER.csv -o DIR [--jobs N] [--mark] [--app-dir DIR]\n"
    "Makes every part of an order: DIR/NAME.dxf for each line, in the cutting form of\n"
    "'generate --format dxf2000' (the same bytes), and DIR/parts.csv, the parts list.\n"
    "  ORDER.csv      a header line with the columns name, pattern, qty and 1 to 20 (the\n"
    "                 boxes; empty: the pattern's default), optionally material, thickness,\n"
    "                 note; UTF-8 (with or without BOM) or Shift-JIS. pattern is a .lay file\n"
    "                 (absolute, or from the order file's folder) or a catalogue path\n"
    "                 TYPE/GROUP/dat_NN\n"
    "  -o DIR         the folder of the parts (made when missing); files in it are replaced whole\n"
    "  --jobs N       parts made at once (default: one per processor core); the files are the same\n"
    "  --mark         the part's name and quantity as text on layer MARK, for engraving\n"
    "  --app-dir DIR  the application folder whose temp/ is the catalogue (default: PENDRAKE_HOME,\n"
    "                 else the program's folder, else the installed share/pendrake)\n"
    "parts.csv (UTF-8 with BOM): name,pattern,qty,material,thickness,width_mm,height_mm,\n"
    "area_mm2,cut_length_mm,pierces,bend_lines,bend_length_mm,file, one row per written part.\n"
    "A line that cannot be made is named on stderr with its line number (the header is\n"
    "line 1) and the reason; the other lines are still written.\n"
    "Exit status: 0 every line written, 1 some line refused, 2 unusable arguments or files.\n";

int usageError(const std::string& why) { return cli::usageError("order", why, kOrderUsage); }

// Reads the /proc/self/exe link to find the program's folder; when the link cannot be read, the
// working directory is used instead.
fs::path executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

// The application folder as the desktop program finds it: --app-dir, else PENDRAKE_HOME
// when not empty, else the program's folder, or the installed share/pendrake when that
// holds the catalogue and the program's folder does not.
fs::path appFolder(const std::optional<std::string>& option) {
    std::error_code ec;
    // An explicit --app-dir wins over the environment; it is made absolute and normalised, so
    // relative folders are taken from the working directory.
    if (option) return fs::absolute(pathFromUtf8(*option), ec).lexically_normal();
    // An empty PENDRAKE_HOME counts as unset. For example, PENDRAKE_HOME="" falls through to the
    // program's folder.
    if (const char* home = std::getenv("PENDRAKE_HOME"); home && *home)
        return fs::absolute(pathFromUtf8(home), ec).lexically_normal();
    const fs::path exe = executableFolder();
    // The installed folder is tried only when the program's own folder has no temp/, and is taken
    // only when it has one. For example, /usr/bin/pendrake-cli with no /usr/bin/temp but an
    // existing /usr/share/pendrake/temp gives /usr/bin/../share/pendrake, normalised to
    // /usr/share/pendrake. Otherwise the program's folder is returned even without a catalogue.
    if (!fs::is_directory(exe / "temp", ec)) {
        const fs::path shared = (exe / ".." / "share" / "pendrake").lexically_normal();
        if (fs::is_directory(shared / "temp", ec)) return shared;
    }
    return exe;
}

// Turns each refusal into the reason after "line N: not written:" on stderr. The cases that name
// the line's name quote it, so a maintainer can match the refusal to the order file.
std::string problemText(const LineRefusal& r) {
    switch (r.problem) {
        case LineProblem::noName: return "the name is empty";
        case LineProblem::unsafeName:
            return "the name '" + r.name + "' could leave the folder ('/', '\\', '..' or a control character)";
        case LineProblem::hiddenName: return "the name '" + r.name + "' starts with '.'";
        case LineProblem::longName: return "the name is longer than a file name may be";
        case LineProblem::duplicateName:
            return "the name '" + r.name + "' is already used on line " + std::to_string(r.otherLine) +
                   " (letters in either case alike)";
        case LineProblem::badQuantity:
            return "qty '" + r.detail + "' is not a whole number from 1 to " + std::to_string(kMaxOrderQuantity);
        case LineProblem::noPattern: return "no pattern";
        case LineProblem::patternMissing: return "no such pattern: '" + r.detail + "'";
        case LineProblem::checksUnusable: return "the pattern's checks file cannot be used: " + r.detail;
        case LineProblem::notWritten: return r.detail;
        // Only the last finding of a stopped run is named. With no finding at all, the wording
        // matches the one generate prints for a silent stop.
        case LineProblem::runStopped: {
            if (r.findings.empty())
                return "the run stopped without a message (an expression cell that is empty gives no value, for one)";
            const RunMessage& why = r.findings.back();
            return messageTitle(why) + ": " + messageText(why);
        }
    }
    // Reached only for a problem value outside the cases above.
    return "refused";
}

// "\r  order: 120 / 300 parts" on a terminal, once the order has taken a second.
class ProgressLine {
public:
    // Whether stderr is a terminal is fixed once here, so redirected stderr never receives
    // progress lines. The start time is taken at construction, which is why the object is made
    // just before writeOrder.
    ProgressLine() : terminal_(::isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}
    void operator()(std::size_t done, std::size_t total) {
        // Orders that finish within a second print no progress at all. The leading carriage return
        // makes each call overwrite the same line.
        if (!terminal_ || std::chrono::steady_clock::now() - start_ < std::chrono::seconds(1)) return;
        std::fprintf(stderr, "\rpendrake-cli order: %zu / %zu parts", done, total);
        // The line has no newline, so it is flushed to appear at once.
        std::fflush(stderr);
        shown_ = true;
    }
    // Ends the overwritten progress line so that the notes and refusals printed next start on a
    // line of their own; nothing is printed when no progress was shown.
    void end() {
        if (shown_) std::fputs("\n", stderr);
    }

private:
    bool terminal_;
    bool shown_ = false;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

// Checks the arguments, reads the whole order file, makes the output folder, then hands everything
// to writeOrder. Notes and refusals are printed only after all parts are done. A failed commit
// gives 2 even when lines were refused; otherwise any refusal gives 1.
int cmdOrder(const Args& args) {
    const std::vector<OptionSpec> specs = {
        {{"-o", "--output"}, true, false, "a folder"},
        {{"--jobs"}, true, false, "a number of jobs"},
        {{"--mark"}, false, false, ""},
        {{"--app-dir"}, true, false, "a folder"},
    };
    std::string error;
    const auto parsed = parseArgs(args, specs, 1, "order file", error);
    if (!parsed) return usageError(error);
    if (parsed->help) {
        std::fputs(kOrderUsage, stdout);
        return 0;
    }
    const std::string orderPath = parsed->operands.empty() ? std::string() : parsed->operands.front();
    const std::string outDir = parsed->value("-o").value_or("");
    if (orderPath.empty()) return usageError("no order file");
    if (outDir.empty()) return usageError("no output folder (-o DIR)");
    OrderSettings settings;
    if (const auto jobs = parsed->value("--jobs")) {
        // At most four digits keeps std::stoi from overflowing, and a sign or space is refused by
        // find_first_not_of. For example, "12" gives 12 jobs; "0" and "0000" fail the < 1 test;
        // "10000" fails on length.
        const bool digits = !jobs->empty() && jobs->size() <= 4 && jobs->find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(*jobs) < 1) return usageError("--jobs takes a whole number from 1 to 9999");
        settings.jobs = static_cast<unsigned>(std::stoi(*jobs));
    }
    settings.mark = parsed->has("--mark");

    const fs::path orderFile = pathFromUtf8(orderPath);
    std::error_code ec;
    // A folder or a missing path is refused here, before the order reader sees it.
    if (!fs::is_regular_file(orderFile, ec)) {
        std::fprintf(stderr, "pendrake-cli order: cannot read '%s'\n", orderPath.c_str());
        return 2;
    }
    const OrderFile order = readOrderFile(orderFile);
    if (!order.ok()) {
        // A positive errorLine names the offending line; otherwise the error concerns the file as
        // a whole.
        if (order.errorLine > 0)
            std::fprintf(stderr, "pendrake-cli order: %s: line %d: %s\n", orderPath.c_str(), order.errorLine,
                         order.error.c_str());
        else
            std::fprintf(stderr, "pendrake-cli order: %s: %s\n", orderPath.c_str(), order.error.c_str());
        return 2;
    }
    // The order file's absolute folder is the base for relative pattern paths, so the result does
    // not depend on where the command is started from.
    settings.orderFolder = fs::absolute(orderFile, ec).parent_path();
    settings.catalogueFolder = appFolder(parsed->value("--app-dir")) / "temp";

    // The folder itself may be made; nothing above it is.
    const fs::path dir = pathFromUtf8(outDir);
    if (!fs::is_directory(dir, ec)) {
        ec.clear();
        // create_directory makes only the last component, so a missing parent fails with a reason.
        // If a plain file already sits at the path, the call returns false with no error code, and
        // the message then has no ": reason" part.
        if (!fs::create_directory(dir, ec) || ec) {
            std::fprintf(stderr, "pendrake-cli order: cannot make the folder '%s'%s%s\n", outDir.c_str(),
                         ec ? ": " : "", ec ? ec.message().c_str() : "");
            return 2;
        }
    }

    ProgressLine progress;
    // The callback forwards the done and total counts to the progress line, which stays alive for
    // the whole of writeOrder.
    const OrderReport report = writeOrder(order, dir, settings, [&progress](std::size_t d, std::size_t t) { progress(d, t); });
    progress.end();
    // Notes from parts that were written come first, then the refused lines, each with its line
    // number in the order file.
    for (const WrittenPart& w : report.written)
        for (const RunMessage& note : w.notes)
            std::fprintf(stderr, "pendrake-cli order: %s: line %d (%s): %s: %s\n", orderPath.c_str(), w.lineNo,
                         w.name.c_str(), messageTitle(note).c_str(), messageText(note).c_str());
    for (const LineRefusal& r : report.refused)
        std::fprintf(stderr, "pendrake-cli order: %s: line %d: not written: %s\n", orderPath.c_str(), r.lineNo,
                     problemText(r).c_str());
    // A failed commit outranks refused lines: the folder may hold only part of the order, so the
    // status is 2.
    if (!report.commit.ok) {
        std::fprintf(stderr, "pendrake-cli order: %s; the order is not wholly written\n", report.commit.error.c_str());
        return 2;
    }
    return report.refused.empty() ? 0 : 1;
}

}  // namespace pendrake::cli
