// pendrake-cli generate (a template run to a DXF file) and calc (one expression).
#include <cstdio>
#include <string>
#include <vector>

#include "calc/string_calc.h"
#include "cli/commands.h"
#include "pipeline/generation_run.h"
#include "pipeline/parameter_box.h"
#include "pipeline/template_file.h"
#include "port/message_port.h"

namespace pendrake::cli {

namespace {

const char* kGenerateUsage =
    "usage: pendrake-cli generate TEMPLATE.lay -o OUT.dxf [--set N=TEXT ...]\n"
    "Runs the template with the parameter values of its file and writes the drawing.\n"
    "  -o OUT.dxf      the drawing file to write (replaced whole, or left as it was)\n"
    "  --set N=TEXT    parameter N (1 to 20) as if TEXT were typed in its box; TEXT may be empty\n"
    "Messages are printed to stderr as 'TITLE: TEXT'.\n"
    "Exit status: 0 written, 1 the run stopped on an error, 2 unusable arguments or files.\n";

const char* kCalcUsage =
    "usage: pendrake-cli calc [--] EXPRESSION\n"
    "Evaluates one expression as a main-table row would and prints the result.\n"
    "Messages are printed to stderr as 'TITLE: TEXT'.\n"
    "Exit status: 0 a result, 1 no result (an error or an empty expression), 2 unusable arguments.\n";

// Every message box becomes one stderr line; line breaks inside a text become blanks.
class StderrMessages : public port::MessagePort {
public:
    port::Answer show(const std::string& text, const std::string& title, port::Buttons buttons) override {
        std::string line;
        line.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                line += ' ';
                ++i;
            } else if (text[i] == '\r' || text[i] == '\n') {
                line += ' ';
            } else {
                line += text[i];
            }
        }
        std::fprintf(stderr, "%s: %s\n", title.c_str(), line.c_str());
        switch (buttons) {
            case port::Buttons::Ok: return port::Answer::Ok;
            case port::Buttons::OkCancel: return port::Answer::Ok;
            case port::Buttons::YesNo: return port::Answer::Yes;
        }
        return port::Answer::Ok;
    }
};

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

}  // namespace

int cmdGenerate(const Args& args) {
    std::string templatePath, outputPath;
    bool haveOutput = false;
    struct Setting {
        int row;
        std::string text;
    };
    std::vector<Setting> settings;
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

    // The boxes as the parameter window fills them, then the values given.
    EnteredTexts boxes;
    for (int i = 0; i < kParameterRows; ++i) {
        boxes[static_cast<std::size_t>(i)] = boxTextOf(read.tables.varTable[static_cast<std::size_t>(i)][valueText]);
    }
    for (const auto& s : settings) boxes[static_cast<std::size_t>(s.row)] = s.text;

    StderrMessages messages;
    RunObserver quiet;
    GenerationRun run(read.tables, messages, quiet);
    const RunResult result = run.run(boxes, templatePath, outputPath);
    switch (result.outcome) {
        case RunOutcome::written: return 0;
        case RunOutcome::stopped: return 1;
        case RunOutcome::outputFailed: return 2;
    }
    return 1;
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
