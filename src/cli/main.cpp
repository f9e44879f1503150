// pendrake-cli: the command line of the drawing generator.
#include <csignal>
#include <cstdio>
#include <string>

#include "cli/commands.h"

namespace {

const char* kUsage =
    "usage: pendrake-cli COMMAND ...\n"
    "  generate TEMPLATE.lay -o OUT.dxf [--set N=TEXT ...]   run a template\n"
    "  calc EXPRESSION                                       evaluate an expression\n"
    "  layout IN.dxf -o OUT.dxf [--rotate] [--mirror] ...    edit and export a drawing\n"
    "  template build|dump|check ...                         author template files\n"
    "  order ORDER.csv -o DIR [--jobs N] [--mark]            make every part of an order\n"
    "Use 'pendrake-cli COMMAND --help' for the options of a command. Every command takes its\n"
    "options by the same rules: each at most once (--set, --remove-group, --rotate, --mirror and\n"
    "--restore may repeat), an option's value is the next argument, and -- ends the options.\n";

}  // namespace

int main(int argc, char** argv) {
    // Beyond a file size limit a write then fails with its error, which the writers report
    // and clean up after, instead of the process ending with a temporary file left behind.
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    pendrake::cli::Args rest(argv + 2, argv + argc);
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == "generate") return pendrake::cli::cmdGenerate(rest);
    if (command == "calc") return pendrake::cli::cmdCalc(rest);
    if (command == "layout") return pendrake::cli::cmdLayout(rest);
    if (command == "template") return pendrake::cli::cmdTemplate(rest);
    if (command == "order") return pendrake::cli::cmdOrder(rest);
    std::fprintf(stderr, "pendrake-cli: unknown command '%s'\n%s", command.c_str(), kUsage);
    return 2;
}
