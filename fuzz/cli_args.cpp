// Fuzz target: arbitrary argument vectors for every command of pendrake-cli.
//
// The input's first byte picks the command, the rest are its arguments separated by NUL
// bytes. Every "/" becomes "_", so that each name stays inside the scratch folder the
// target runs in, which holds a template, its text form and a drawing to work on.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/commands.h"
#include "fuzz_support.h"
#include "pipeline/template_file_writer.h"
#include "pipeline/template_text.h"

namespace {

namespace fs = std::filesystem;

const char* const kPlateText =
    "[parameters]\n200\t幅\n120\t高さ\n10\t角の半径\n20\t穴の位置\n"
    "[replacements]\n200/2\t100\n200/2-20\t80\n120-20*2\t80\n"
    "[main]\na6\t10\tx1\t0\na8\t10\t0\t120\na4\t10\t200\t0\na2\t10\t0\t120\n56\t0\tx1\t0\n"
    "c9\t6\tx2\t20\nc8\t6\t0\tx3\nc4\t6\tx2*2\t0\nc2\t6\t0\tx3\nc9\t25\tx2\t120/2-20\n";

std::string readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The scratch folder, made once.
const std::string& scratch() {
    static const std::string path = [] {
        std::string pattern = (fs::temp_directory_path() / "pendrake-fuzz-cli-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern;
    }();
    return path;
}

// The fixtures in the scratch folder (the current folder when called), made once: their
// names and bytes.
const std::map<std::string, std::string>& setUp() {
    static const std::map<std::string, std::string> fixtures = [] {
        const auto parsed = pendrake::parseTemplateText(kPlateText, "p.lay.txt");
        if (!parsed.ok() || !pendrake::writeTemplateFile("p.lay", parsed.tables).ok()) std::abort();
        std::FILE* f = std::fopen("p.lay.txt", "wb");
        if (!f) std::abort();
        std::fputs(kPlateText, f);
        std::fclose(f);
        if (pendrake::cli::cmdGenerate({"p.lay", "-o", "p.dxf"}) != 0) std::abort();
        std::map<std::string, std::string> bytes;
        for (const char* name : {"p.lay", "p.lay.txt", "p.dxf"}) bytes[name] = readAll(name);
        return bytes;
    }();
    return fixtures;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pendrake::cli;
    if (size == 0) return 0;
    // The commands run in the scratch folder; libFuzzer's own paths are relative to the
    // folder it was started in, so that one is the current folder again afterwards.
    const int home = ::open(".", O_RDONLY | O_DIRECTORY);
    if (home < 0 || ::chdir(scratch().c_str()) != 0) std::abort();
    const auto& fixtures = setUp();
    Args args;
    std::string current;
    for (std::size_t i = 1; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0') {
            args.push_back(current);
            current.clear();
        } else {
            current += c == '/' ? '_' : c;
        }
    }
    if (size > 1) args.push_back(current);

    int status = 0;
    switch (data[0] % 4) {
        case 0: status = cmdGenerate(args); break;
        case 1: status = cmdLayout(args); break;
        case 2: status = cmdTemplate(args); break;
        default: status = cmdCalc(args); break;
    }
    if (status < 0 || status > 2) __builtin_trap();

    // The fixtures are as they were for the next input; whatever else was written goes.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(".", ec)) {
        if (fixtures.count(e.path().filename().string()) == 0) fs::remove_all(e.path(), ec);
    }
    for (const auto& [name, bytes] : fixtures) {
        if (fs::is_regular_file(name, ec) && readAll(name.c_str()) == bytes) continue;
        fs::remove_all(name, ec);
        std::ofstream(name, std::ios::binary) << bytes;
    }
    if (::fchdir(home) != 0) std::abort();
    ::close(home);
    return 0;
}
