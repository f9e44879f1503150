// The checks of the bundled patterns: the defaults pass, and each check has a set of values
// that breaks it, which stops the run with the check's message and writes nothing.
#include <gtest/gtest.h>

#include <set>

#include "catalogue/catalogue_support.h"
#include "pipeline/template_check.h"
#include "pipeline/template_text.h"

namespace pendrake::catalogue {
namespace {

namespace fs = std::filesystem;

// The label is type/group/file name, used in SCOPED_TRACE so a failure names its pattern.
std::string label(const PatternSource& p) { return p.type + "/" + p.group + "/" + p.path.filename().string(); }

TEST(PatternChecks, DefaultsPassAndEachCheckHasValuesThatBreakIt) {
    ScratchDir dir("catalogue-checks");
    int n = 0, checked = 0;
    for (const auto& p : bundledPatterns()) {
        SCOPED_TRACE(label(p));
        const auto parsed = parseTemplateText(readFile(p.path), p.path.string());
        ASSERT_TRUE(parsed.ok());
        // checkTemplate must report nothing at the default values. Each problem it reports becomes
        // its own failure with its place.
        for (const auto& problem : checkTemplate(parsed.tables, parsed.checks))
            ADD_FAILURE() << problem.where << ": " << problem.text;
        EXPECT_FALSE(parsed.checks.empty()) << "every bundled pattern checks the values its geometry needs";
        // A pattern without checks has nothing to break, so it is skipped after the failure above.
        if (parsed.checks.empty()) continue;
        ++checked;
        std::set<std::string> messages;
        // The messages must all differ, because the runs below tell checks apart only by the
        // message printed to stderr.
        for (const auto& c : parsed.checks) EXPECT_TRUE(messages.insert(c.message).second) << "twice: " << c.message;

        // Each pattern with checks gets its own p<n>.lay, where n counts only those patterns.
        const fs::path lay = dir.path() / ("p" + std::to_string(++n) + ".lay");
        ASSERT_EQ(runCli({"template", "build", p.path.string(), "-o", lay.string()}).status, 0);
        const fs::path out = dir.path() / "out.dxf";
        for (std::size_t k = 0; k < parsed.checks.size(); ++k) {
            const int number = static_cast<int>(k) + 1;
            SCOPED_TRACE("check " + std::to_string(number));
            // The breaks map is keyed by check number from 1, in the order of parsed.checks.
            const auto sets = p.breaks.find(number);
            if (sets == p.breaks.end()) {
                ADD_FAILURE() << "no #! breaks line for this check";
                continue;
            }
            std::vector<std::string> args{"generate", lay.string(), "-o", out.string()};
            for (const auto& s : sets->second) args.push_back("--set"), args.push_back(s);
            // The output is removed before each run, so fs::exists below shows whether this run
            // wrote it.
            fs::remove(out);
            const auto run = runCli(args);
            EXPECT_EQ(run.status, 1);
            // A refused run prints exactly one line: the prefix followed by the broken check's
            // message.
            EXPECT_EQ(run.err, "入力エラー: " + parsed.checks[k].message + "\n");
            EXPECT_FALSE(fs::exists(out));
        }
        // Every check already needs an entry, so equal sizes leave no entry for a check number
        // that does not exist.
        EXPECT_EQ(p.breaks.size(), parsed.checks.size()) << "a #! breaks line for a check that does not exist";
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace pendrake::catalogue
