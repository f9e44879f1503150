// The atomic write: a file replaced whole or left as it was, and the reasons a write fails.
#include "base/file_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "support/files.h"
#include "view/scratch_files.h"

namespace pendrake {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::size_t entriesIn(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// The name as given is replaced and never resolved: a link of that name (planted in a
// shared folder) becomes the new file, and the file it named is untouched.
TEST(WriteFileWhole, ReplacesContentKeepsModeReplacesLinksAndRefusesFolders) {
    TempDir dir;
    const std::string path = dir.write("a.txt", "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const fs::path link = dir.path() / "link.txt";
    fs::create_symlink(path, link);

    EXPECT_TRUE(writeFileWhole(link, "new\r\n").ok);
    EXPECT_EQ(testing::readFile(path), "old");
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(testing::readFile(link), "new\r\n");

    EXPECT_TRUE(writeFileWhole(path, "new\r\n").ok);
    EXPECT_EQ(testing::readFile(path), "new\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const fs::path folder = dir.path() / "folder";
    fs::create_directory(folder);
    EXPECT_FALSE(writeFileWhole(folder, "x").ok);
    EXPECT_FALSE(writeFileWhole(dir.path() / "missing" / "b.txt", "x").ok);
    EXPECT_EQ(entriesIn(dir.path()), 3u);
}

// Every failure gives the Japanese reason alone for a message box and the English line
// with the path for the command line, and leaves the folder as it was. The two writes
// differ only for a name without a file: the whole write refuses it by name, the streamed
// one gives the folder's reason.
TEST(WriteFileWhole, FailuresSayWhyInBothLanguagesAndTouchNothing) {
    struct Case {
        const char* why;
        const char* target;  // below the scratch folder, which holds "folder/" and "locked.txt"
        bool streamed;
        const char* reason;
        const char* english;  // the error with "PATH" for the target as given
    };
    const Case cases[] = {
        {"a folder of that name", "folder", false, "同じ名前のフォルダがあります。",
         "cannot write 'PATH': 同じ名前のフォルダがあります。"},
        {"a folder of that name, streamed", "folder", true, "同じ名前のフォルダがあります。",
         "cannot write 'PATH': 同じ名前のフォルダがあります。"},
        {"no such folder", "missing/a.txt", false, "フォルダがありません。",
         "cannot write 'PATH': フォルダがありません。"},
        {"a read-only file", "locked.txt", false, "ファイルが書き込み禁止になっています。",
         "cannot write 'PATH': ファイルが書き込み禁止になっています。"},
        {"a read-only file, streamed", "locked.txt", true, "ファイルが書き込み禁止になっています。",
         "cannot write 'PATH': ファイルが書き込み禁止になっています。"},
        {"no file name", "folder/", false, "ファイル名がありません。", "no file name in 'PATH'"},
        {"no file name, streamed", "folder/", true, "同じ名前のフォルダがあります。",
         "cannot write 'PATH': 同じ名前のフォルダがあります。"},
    };
    TempDir dir;
    fs::create_directory(dir.path() / "folder");
    const std::string locked = dir.write("locked.txt", "mine");
    fs::permissions(locked, fs::perms::owner_read);
    for (const auto& c : cases) {
        const fs::path target = dir.path() / c.target;
        const FileWriteResult r =
            c.streamed ? writeFileStreamed(target, [](const FileSink& sink) { return sink("x"); })
                       : writeFileWhole(target, "x");
        std::string english = c.english;
        english.replace(english.find("PATH"), 4, target.string());
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_EQ(r.reason, c.reason) << c.why;
        EXPECT_EQ(r.error, english) << c.why;
        EXPECT_EQ(entriesIn(dir.path()), 2u) << c.why;
        EXPECT_EQ(entriesIn(dir.path() / "folder"), 0u) << c.why;
        EXPECT_EQ(testing::readFile(locked), "mine") << c.why;
    }
}

TEST(WriteFileWhole, SuccessCarriesNoTexts) {
    TempDir dir;
    const FileWriteResult r = writeFileWhole(dir.path() / "new.txt", "text");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.error.empty());
    EXPECT_TRUE(r.reason.empty());
    EXPECT_EQ(testing::readFile((dir.path() / "new.txt").string()), "text");
}

}  // namespace
}  // namespace pendrake
