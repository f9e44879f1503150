// pendrake-cli generate (a template run to a DXF file) and calc (one expression).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/string_calc.h"
#include "cli/arg_parser.h"
#include "cli/commands.h"
#include "cli/usage_error.h"
#include "cli/headless_hooks.h"
#include "cli/same_file.h"
#include "cli/stderr_messages.h"
#include "cli/terminal_text.h"
#include "edit/layout_export.h"
#include "model/message_presenter.h"
#include "order/part_drawing.h"
#include "pipeline/box_input.h"
#include "pipeline/generation_run.h"
#include "pipeline/parameter_box.h"
#include "pipeline/template_file.h"
#include "pipeline/value_checks.h"
#include "port/message_port.h"

namespace pendrake::cli {

namespace {

const char* kGenerateUsage =
    "usage: pendrake-cli generate TEMPLATE.lay -o OUT.dxf [--set N=TEXT ...]\n"
    "Runs the template with the parameter values of its file and writes the drawing.\n"
    "  -o OUT.dxf      the drawing file to write (replaced whole, or left as it was)\n"
    "  --set N=TEXT    parameter N (1 to 20) as if TEXT were typed in its box: empty, or a number\n"
    "                  such as 12, -3.5 or .5 (full-width digits too); no exponent, no comma.\n"
    "                  A parameter that the template does not use (no default) is refused\n"
    "  --format F      dxf2000 (the default: joined contours for cutting, millimetres, round\n"
    "                  holes as circles), dxf (the system's own form, as the window's default.dxf)\n"
    "                  or svg; dxf2000 and svg are the drawing as the layout shows it\n"
    "Messages are printed to stderr as 'TITLE: TEXT'.\n"
    "Exit status: 0 written, 1 the run stopped on an error, 2 unusable arguments or files.\n";

const char* kCalcUsage =
    "usage: pendrake-cli calc [--] EXPRESSION\n"
    "Evaluates one expression as a main-table row would and prints the result.\n"
    "Messages are printed to stderr as 'TITLE: TEXT'.\n"
    "Exit status: 0 a result, 1 no result (an error or an empty expression), 2 unusable arguments.\n";

// "N=TEXT" with N from 1 to 20; the row from 0, or -1.
int parameterRow(const std::string& setting, std::string& text) {
    const auto eq = setting.find('=');
    if (eq == std::string::npos || eq == 0 || eq > 2) return -1;
    // One way to write each N (no leading zero), and "N==5" is a typing slip, not the text "=5".
    if (setting[0] == '0' || setting.compare(eq + 1, 1, "=") == 0) return -1;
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

// A run that stops without a message (an empty expression cell, for one) still says so.
int said(int status, const StderrMessages& messages) {
    if (status != 0 && messages.shown() == 0)
        std::fputs("pendrake-cli generate: the run stopped without a message (an expression cell that is empty "
                   "gives no value, for one); nothing was written\n",
                   stderr);
    return status;
}

}  // namespace

int cmdGenerate(const Args& args) {
    const std::vector<OptionSpec> specs = {
        {{"-o", "--output"}, true, false, "a file name"},
        {{"--format"}, true, false, "dxf, dxf2000 or svg"},
        {{"--set"}, true, true, "N=TEXT"},
    };
    std::string error;
    const auto parsed = parseArgs(args, specs, 1, "template", error);
    if (!parsed) return usageError("generate", error, kGenerateUsage);
    if (parsed->help) {
        std::fputs(kGenerateUsage, stdout);
        return 0;
    }
    struct Setting {
        int row;
        std::string text;
    };
    std::vector<Setting> settings;
    // Without --format the file is one a cutting machine takes as it is; the system's own
    // form is asked for by name.
    LayoutFormat format = LayoutFormat::dxf2000;
    for (const auto& o : parsed->options) {
        if (o.name == "--format") {
            const auto f = parseLayoutFormat(o.value);
            if (!f) return usageError("generate", "unknown format '" + o.value + "'", kGenerateUsage);
            format = *f;
        } else if (o.name == "--set") {
            std::string text;
            const int row = parameterRow(o.value, text);
            if (row < 0) return usageError("generate", "bad --set '" + o.value + "' (N is 1 to 20)", kGenerateUsage);
            settings.push_back({row, text});
        }
    }
    const std::string templatePath = parsed->operands.empty() ? std::string() : parsed->operands.front();
    const std::string outputPath = parsed->value("-o").value_or("");
    if (templatePath.empty()) return usageError("generate", "no template file", kGenerateUsage);
    if (outputPath.empty()) return usageError("generate", "no output file (-o OUT.dxf)", kGenerateUsage);
    for (const std::string& input : {templatePath, checksPathFor(templatePath).string()}) {
        if (!sameFile(input, outputPath)) continue;
        std::fprintf(stderr, "pendrake-cli generate: %s: is the input file %s; nothing written\n", outputPath.c_str(),
                     input.c_str());
        return 2;
    }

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
    EnteredTexts boxes = defaultBoxTexts(read.tables);
    for (const auto& s : settings) boxes[static_cast<std::size_t>(s.row)] = s.text;

    // The template's checks live beside it; a checks file that cannot be used is a file error.
    const ChecksFile checks = readTemplateChecks(templatePath);
    for (const auto& e : checks.errors) std::fprintf(stderr, "pendrake-cli generate: %s\n", terminalText(e).c_str());
    if (!checks.ok()) return 2;

    StderrMessages messages;
    RunObserver quiet;
    GenerationRun run(read.tables, quiet);
    run.setChecks(checks);
    // The run's findings, printed as the run ends; its exit status.
    auto runInto = [&](const std::filesystem::path& path) {
        const RunResult result = run.run(boxes, templatePath, path);
        showRunMessages(messages, result.findings);
        return exitStatusOf(result);
    };
    if (format == LayoutFormat::systemDxf) return said(runInto(outputPath), messages);

    // The cutting forms are made from the drawing as the layout window holds it: the
    // run's drawing, as reading its file would give it, in the layout slot at the origin.
    DrawingStore store;
    HeadlessHooks hooks;
    std::vector<RunMessage> findings;
    const bool drawn = runIntoLayout(run, boxes, templatePath, store, hooks, findings);
    showRunMessages(messages, findings);
    if (!drawn) return said(1, messages);
    const ExportOutcome exported = exportLayout(store.slot(kLayoutSlot), outputPath, format);
    if (exported.finding) showRunMessage(messages, *exported.finding);
    const int status = exported.result == ExportResult::written ? 0 : 2;
    return said(status, messages);
}

static int calcExpression(const std::string& expression);

int cmdCalc(const Args& args) {
    // A lone argument is the expression even when it starts with a minus ("-5+3"), as it
    // always was; one that starts with "--" is read as an option, and "--" before an
    // expression still works.
    if (args.size() == 1 && args[0] != "-h" && args[0].rfind("--", 0) != 0) {
        return calcExpression(args[0]);
    }
    std::string error;
    const auto parsed = parseArgs(args, {}, 1, "expression", error);
    if (!parsed) return usageError("calc", error + " (put -- before an expression that starts with -)", kCalcUsage);
    if (parsed->help) {
        std::fputs(kCalcUsage, stdout);
        return 0;
    }
    if (parsed->operands.empty()) return usageError("calc", "expects one EXPRESSION", kCalcUsage);
    return calcExpression(parsed->operands.front());
}

static int calcExpression(const std::string& expression) {
    const TemplateTables empty;
    stringCalc calc(empty);
    const std::string result = calc.calcDealer(expression, 1, 0);
    if (result.empty()) {
        StderrMessages messages;
        // The evaluator is silent about an empty expression; the command line still says why.
        if (const auto& error = calc.lastError()) showRunMessage(messages, *error);
        else std::fputs("pendrake-cli calc: no result: the expression is empty\n", stderr);
        return 1;
    }
    std::printf("%s\n", result.c_str());
    return 0;
}

}  // namespace pendrake::cli
