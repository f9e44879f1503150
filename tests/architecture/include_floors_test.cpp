// The floors of the source tree: every project include points to the same folder or one below.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each folder of src/ may include besides itself. The core floors, lowest first, then
// the programs on top. src/CMakeLists.txt gives each core library the same folders.
const std::map<std::string, std::set<std::string>>& allowedBelow() {
    static const std::map<std::string, std::set<std::string>> table = {
        {"port", {}},
        {"base", {}},
        {"model", {"base", "port"}},
        {"calc", {"model", "base", "port"}},
        {"dxf", {"model", "base", "port"}},
        {"interp", {"dxf", "model", "base", "port"}},
        {"pipeline", {"interp", "dxf", "calc", "model", "base", "port"}},
        {"view", {"dxf", "model", "base", "port"}},
        {"edit", {"view", "dxf", "model", "base", "port"}},
        {"order", {"pipeline", "edit", "view", "interp", "dxf", "calc", "model", "base", "port"}},
        {"cli", {"order", "pipeline", "edit", "view", "interp", "dxf", "calc", "model", "base", "port"}},
        {"ui", {"order", "pipeline", "edit", "view", "interp", "dxf", "calc", "model", "base", "port"}},
        {"app", {"ui", "order", "pipeline", "edit", "view", "interp", "dxf", "calc", "model", "base", "port"}},
    };
    return table;
}

bool isCore(const std::string& floor) { return floor != "cli" && floor != "ui" && floor != "app"; }

struct Finding {
    std::string file;
    int line;
    std::string text;
};

// Walks src/ and reports every include that leaves the floors: a project header above the
// including folder, an unknown folder, or a Qt header in the core.
std::vector<Finding> upwardIncludes(const fs::path& src) {
    std::vector<Finding> found;
    const std::regex project(R"(^\s*#\s*include\s*"([a-z_]+)/[^"]+")");
    const std::regex system(R"(^\s*#\s*include\s*<(Q[A-Za-z]*|qt[^>]*)[/>])");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string floor = entry.path().lexically_relative(src).begin()->string();
        const auto rule = allowedBelow().find(floor);
        const std::string name = entry.path().lexically_relative(src).generic_string();
        if (rule == allowedBelow().end()) {
            found.push_back({name, 0, "folder without a floor"});
            continue;
        }
        std::ifstream in(entry.path());
        std::string text;
        int lineNo = 0;
        while (std::getline(in, text)) {
            ++lineNo;
            std::smatch m;
            if (std::regex_search(text, m, project)) {
                const std::string target = m[1].str();
                if (target != floor && !rule->second.contains(target)) found.push_back({name, lineNo, text});
            } else if (isCore(floor) && std::regex_search(text, m, system)) {
                found.push_back({name, lineNo, text});
            }
        }
    }
    return found;
}

TEST(IncludeFloors, NoIncludePointsUpOrOutOfTheCore) {
    const auto found = upwardIncludes(fs::path(PENDRAKE_SOURCE_DIR) / "src");
    for (const auto& f : found) ADD_FAILURE() << f.file << ":" << f.line << ": " << f.text;
}

// The core files outside port/ that show a message box themselves: a call of show with
// arguments (a progress bar's show() takes none). Comment lines do not count.
std::set<std::string> coreFilesShowingBoxes(const fs::path& src) {
    std::set<std::string> found;
    const std::regex call(R"((\.|->)show\(\s*[^)\s])");
    const std::regex comment(R"(^\s*//)");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string floor = entry.path().lexically_relative(src).begin()->string();
        if (!isCore(floor) || floor == "port") continue;
        std::ifstream in(entry.path());
        std::string text;
        while (std::getline(in, text)) {
            if (!std::regex_search(text, comment) && std::regex_search(text, call))
                found.insert(entry.path().lexically_relative(src).generic_string());
        }
    }
    return found;
}

// Findings are values everywhere in the core; one presenter turns them into boxes, so that
// the words (model/message_catalogue.cpp) have one way to the user.
TEST(MessageBoxes, OnlyThePresenterShowsThemInTheCore) {
    const auto found = coreFilesShowingBoxes(fs::path(PENDRAKE_SOURCE_DIR) / "src");
    EXPECT_EQ(found, (std::set<std::string>{"model/message_presenter.cpp"}));
}

TEST(MessageBoxes, TheWalkFindsCallsWithArguments) {
    char pattern[] = "/tmp/pendrake-shows.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root(pattern);
    const auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    };
    write("dxf/a.cpp", "    messages.show(kText, kTitle, port::Buttons::Ok);\n");
    write("edit/b.cpp", "    if (port->show(\"x\", \"y\", b) == Answer::Yes) {}\n");
    write("pipeline/c.cpp", "    progress.show();\n    // messages.show(text, title, Ok);\n");
    write("ui/d.cpp", "    messages.show(a, b, c);\n");
    const auto found = coreFilesShowingBoxes(root);
    fs::remove_all(root);
    EXPECT_EQ(found, (std::set<std::string>{"dxf/a.cpp", "edit/b.cpp"}));
}

// The walk itself finds what it must: a small tree with one include of each kind.
TEST(IncludeFloors, TheWalkFindsUpwardAndQtIncludes) {
    char pattern[] = "/tmp/pendrake-floors.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path root(pattern);
    const auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    };
    write("calc/ok.cpp", "#include \"calc/a.h\"\n#include \"model/b.h\"\n#include <vector>\n");
    write("calc/up.h", "#pragma once\n#include \"pipeline/tables.h\"\n");
    write("view/qt.cpp", "#include <QWidget>\n");
    write("ui/fine.cpp", "#include <QWidget>\n#include \"edit/x.h\"\n");
    write("extra/lost.h", "\n");
    const auto found = upwardIncludes(root);
    fs::remove_all(root);
    std::set<std::string> files;
    for (const auto& f : found) files.insert(f.file);
    EXPECT_EQ(files, (std::set<std::string>{"calc/up.h", "view/qt.cpp", "extra/lost.h"}));
}

}  // namespace
