// pendrake-cli generate (a template run to a DXF file) and calc (one expression).
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>
#include <string>
#include <vector>

#include "calc/string_calc.h"
#include "cli/commands.h"
#include "cli/headless_hooks.h"
#include "cli/stderr_messages.h"
#include "edit/layout_export.h"
#include "pipeline/box_input.h"
#include "pipeline/generation_run.h"
#include "pipeline/parameter_box.h"
#include "pipeline/template_file.h"
#include "pipeline/value_checks.h"
#include "port/message_port.h"
#include "view/load_slot.h"

namespace pendrake::cli {

namespace {

namespace fs = std::filesystem;

const char* kGenerateUsage =
    "usage: pendrake-cli generate TEMPLATE.lay -o OUT.dxf [--set N=TEXT ...]\n"
    "Runs the template with the parameter values of its file and writes the drawing.\n"
    "  -o OUT.dxf      the drawing file to write (replaced whole, or left as it was)\n"
    "  --set N=TEXT    parameter N (1 to 20) as if TEXT were typed in its box: empty, or a number\n"
    "                  such as 12, -3.5 or .5 (full-width digits too); no exponent, no comma.\n"
    "                  A parameter that the template does not use (no default) is refused\n"
    "  --format F      dxf (the system's form, default), dxf2000 (joined contours for cutting,\n"
    "                  millimetres) or svg; the last two are the drawing as the layout shows it\n"
    "Messages are printed to stderr as 'TITLE: TEXT'.\n"
    "Exit status: 0 written, 1 the run stopped on an error, 2 unusable arguments or files.\n";

const char* kCalcUsage =
    "usage: pendrake-cli calc [--] EXPRESSION\n"
    "Evaluates one expression as a main-table row would and prints the result.\n"
    "Messages are printed to stderr as 'TITLE: TEXT'.\n"
    "Exit status: 0 a result, 1 no result (an error or an empty expression), 2 unusable arguments.\n";

int usageError(const char* command, const std::string& why, const char* usage) {
    std::fprintf(stderr, "pendrake-cli %s: %s\n%s", command, why.c_str(), usage);
    return 2;
}

// "N=TEXT" with N from 1 to 20; the row from 0, or -1.
int parameterRow(const std::string& setting, std::string& text) {
    const auto eq = setting.find('=');
    if (eq == std::string::npos || eq == 0 || eq > 2) return -1;
    int n = 0;
    for (std::size_t i = 0; i < eq; ++i) {
        if (setting[i] < '0' || setting[i] > '9') return -1;
        n = n * 10 + (setting[i] - '0');
    }
    if (n < 1 || n > kParameterRows) return -1;
    text = setting.substr(eq + 1);
    return n - 1;
}

int exitStatusOf(const RunResult& result) {
    switch (result.outcome) {
        case RunOutcome::written: return 0;
        case RunOutcome::stopped: return 1;
        case RunOutcome::outputFailed: return 2;
    }
    return 1;
}

}  // namespace

int cmdGenerate(const Args& args) {
    std::string templatePath, outputPath;
    bool haveOutput = false;
    struct Setting {
        int row;
        std::string text;
    };
    std::vector<Setting> settings;
    LayoutFormat format = LayoutFormat::systemDxf;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kGenerateUsage, stdout);
            return 0;
        }
        if (a == "-o" || a == "--output") {
            if (i + 1 >= args.size()) return usageError("generate", a + " needs a file name", kGenerateUsage);
            outputPath = args[++i];
            haveOutput = true;
        } else if (a == "--format") {
            if (i + 1 >= args.size()) return usageError("generate", "--format needs dxf, dxf2000 or svg", kGenerateUsage);
            const auto f = parseLayoutFormat(args[++i]);
            if (!f) return usageError("generate", "unknown format '" + args[i] + "'", kGenerateUsage);
            format = *f;
        } else if (a == "--set") {
            if (i + 1 >= args.size()) return usageError("generate", "--set needs N=TEXT", kGenerateUsage);
            std::string text;
            const int row = parameterRow(args[++i], text);
            if (row < 0) return usageError("generate", "bad --set '" + args[i] + "' (N is 1 to 20)", kGenerateUsage);
            settings.push_back({row, text});
        } else if (!a.empty() && a[0] == '-') {
            return usageError("generate", "unknown option '" + a + "'", kGenerateUsage);
        } else if (templatePath.empty()) {
            templatePath = a;
        } else {
            return usageError("generate", "more than one template '" + a + "'", kGenerateUsage);
        }
    }
    if (templatePath.empty()) return usageError("generate", "no template file", kGenerateUsage);
    if (!haveOutput || outputPath.empty()) return usageError("generate", "no output file (-o OUT.dxf)", kGenerateUsage);

    TemplateRead read = readTemplateFile(templatePath);
    if (read.state == TemplateFileState::missing) {
        std::fprintf(stderr, "pendrake-cli generate: cannot read template '%s'\n", templatePath.c_str());
        return 2;
    }
    if (read.state == TemplateFileState::shortFile) {
        std::fprintf(stderr, "pendrake-cli generate: warning: '%s' is shorter than its header says; "
                             "the rows it lacks are read as NUL cells\n", templatePath.c_str());
    }

    // A box that the window does not let anyone type into takes no value here either.
    for (const auto& s : settings) {
        if (boxInUse(read.tables.varTable[static_cast<std::size_t>(s.row)])) continue;
        std::fprintf(stderr, "pendrake-cli generate: --set %d: parameter %d is not used by this template "
                             "(it has no default), so it takes no value\n", s.row + 1, s.row + 1);
        return 2;
    }

    // The boxes as the parameter window fills them, then the values given.
    EnteredTexts boxes;
    for (int i = 0; i < kParameterRows; ++i) {
        boxes[static_cast<std::size_t>(i)] = boxTextOf(read.tables.varTable[static_cast<std::size_t>(i)][valueText]);
    }
    for (const auto& s : settings) boxes[static_cast<std::size_t>(s.row)] = s.text;

    // The template's checks live beside it; a checks file that cannot be used is a file error.
    const ChecksFile checks = readChecksFile(checksPathFor(templatePath));
    for (const auto& e : checks.errors) std::fprintf(stderr, "pendrake-cli generate: %s\n", e.c_str());
    if (!checks.ok()) return 2;

    StderrMessages messages;
    RunObserver quiet;
    GenerationRun run(read.tables, messages, quiet);
    run.setChecks(checks);
    if (format == LayoutFormat::systemDxf) return exitStatusOf(run.run(boxes, templatePath, outputPath));

    // The cutting forms are made from the drawing as the layout window holds it: the
    // generated file read back into the layout slot, at the origin.
    std::error_code ec;
    const fs::path work = fs::temp_directory_path(ec) / ("pendrake-generate-" + std::to_string(::getpid()));
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "pendrake-cli generate: cannot make a working folder: %s\n", ec.message().c_str());
        return 2;
    }
    const std::string drawing = (work / "default.dxf").string();
    int status = exitStatusOf(run.run(boxes, templatePath, drawing));
    if (status == 0) {
        DrawingStore store;
        store.dxfPath = drawing;
        HeadlessHooks hooks;
        loadSlot(store, kLayoutSlot, hooks, messages);
        if (exportLayout(store.slot(kLayoutSlot), outputPath, messages, format) != ExportResult::written) status = 2;
    }
    fs::remove_all(work, ec);
    return status;
}

int cmdCalc(const Args& args) {
    std::string expression;
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kCalcUsage, stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "--") {
        expression = args[1];
    } else if (args.size() == 1 && args[0] != "--") {
        expression = args[0];
    } else {
        return usageError("calc", "expects one EXPRESSION", kCalcUsage);
    }
    const TemplateTables empty;
    StderrMessages messages;
    stringCalc calc(empty, messages);
    const std::string result = calc.calcDealer(expression, 1, 0);
    if (result.empty()) return 1;
    std::printf("%s\n", result.c_str());
    return 0;
}

}  // namespace pendrake::cli
