// Running the built pendrake-cli: through a script file that sh runs and then replaces by
// the program, since a long argument vector is more than one shell argument holds.
#include "support/cli_runner.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "support/files.h"

extern char** environ;

namespace pendrake::testing {

namespace fs = std::filesystem;

std::string shellQuoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

namespace {

// A fresh folder of its own for each run, so runs of parallel tests never share files.
fs::path freshFolder() {
    std::string name = (fs::temp_directory_path() / "pendrake-cli-run-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) return {};
    return name;
}

}  // namespace

CliResult runCli(const CliRun& run) {
    CliResult r;
    const fs::path work = freshFolder();
    if (work.empty()) return r;
    std::string script;
    if (!run.cwd.empty()) script += "cd " + shellQuoted(run.cwd.string()) + " || exit 125\n";
    script += run.shellPrefix;
    for (const auto& [name, value] : run.env) script += " " + name + "=" + shellQuoted(value);
    script += " exec";
    if (run.timeoutSeconds > 0) script += " timeout " + std::to_string(run.timeoutSeconds);
    script += " " + shellQuoted(PENDRAKE_CLI);
    for (const auto& a : run.args) script += " " + shellQuoted(a);
    if (run.input) {
        writeFile(work / "stdin", *run.input);
        script += " <" + shellQuoted((work / "stdin").string());
    } else {
        script += " </dev/null";
    }
    script += " >" + shellQuoted((work / "stdout").string()) + " 2>" + shellQuoted((work / "stderr").string()) + "\n";
    writeFile(work / "run.sh", script);

    const std::string scriptPath = (work / "run.sh").string();
    char sh[] = "sh";
    char* argv[] = {sh, const_cast<char*>(scriptPath.c_str()), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) == 0) {
        int raw = 0;
        pid_t done = -1;
        do done = ::waitpid(pid, &raw, 0);
        while (done < 0 && errno == EINTR);
        if (done == pid) r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    r.out = readFile(work / "stdout");
    r.err = readFile(work / "stderr");
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return r;
}

CliResult runCli(const std::vector<std::string>& args) {
    CliRun run;
    run.args = args;
    return runCli(run);
}

}  // namespace pendrake::testing
