// FileBatch: staged files stay out of place until the commit, which puts all of them in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/file_write.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using pendrake::FileBatch;
using pendrake::testing::readFile;
using pendrake::testing::writeFile;

class FileBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the test so tests never share one. It is removed first so
        // leftovers of an earlier run do not count in entries().
        dir = fs::temp_directory_path() /
              ("pd_batch_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Gives locked.txt its permissions back so remove_all can delete it. The error_code form
        // keeps tests without that file from throwing.
        std::error_code ec;
        fs::permissions(dir / "locked.txt", fs::perms::owner_all, ec);
        fs::remove_all(dir);
    }
    // Counts only the direct entries of the folder; tests use it to show no temporary file
    // remains.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
    }
    fs::path dir;
};

TEST_F(FileBatchTest, NothingIsReplacedBeforeTheCommitAndEverythingAfterIt) {
    writeFile(dir / "a.txt", "old a");
    FileBatch batch;
    ASSERT_TRUE(batch.stage(1, dir / "a.txt", "new a").ok);
    ASSERT_TRUE(batch.stage(0, dir / "b.txt", "new b").ok);
    EXPECT_EQ(readFile(dir / "a.txt"), "old a");
    // Staging alone creates no file under the target's name.
    EXPECT_FALSE(fs::exists(dir / "b.txt"));
    ASSERT_TRUE(batch.commit().ok);
    EXPECT_EQ(readFile(dir / "a.txt"), "new a");
    EXPECT_EQ(readFile(dir / "b.txt"), "new b");
    EXPECT_EQ(entries(), 2u);  // no temporary file left
}

TEST_F(FileBatchTest, ABatchLeftUncommittedLeavesTheFolderAsItWas) {
    writeFile(dir / "a.txt", "old a");
    {
        FileBatch batch;
        ASSERT_TRUE(batch.stage(0, dir / "a.txt", "new a").ok);
        ASSERT_TRUE(batch.stage(1, dir / "c.txt", "new c").ok);
    }
    EXPECT_EQ(readFile(dir / "a.txt"), "old a");
    // One entry: the staged files for a.txt and c.txt went with the batch, and c.txt never
    // appeared.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileBatchTest, ATargetTheAtomicWriteRefusesIsRefusedAtOnce) {
    writeFile(dir / "locked.txt", "kept");
    // Read-only for the owner, so staging over it must be refused. TearDown restores the
    // permissions.
    fs::permissions(dir / "locked.txt", fs::perms::owner_read);
    fs::create_directory(dir / "folder.txt");
    FileBatch batch;
    EXPECT_FALSE(batch.stage(0, dir / "locked.txt", "x").ok);
    EXPECT_FALSE(batch.stage(1, dir / "folder.txt", "x").ok);
    // Appending an empty name leaves a path that ends in a separator, with no file name.
    EXPECT_FALSE(batch.stage(2, dir / "", "x").ok);
    // Refused stages do not spoil the batch: a later stage and the commit still succeed, and
    // locked.txt keeps its content.
    ASSERT_TRUE(batch.stage(3, dir / "fine.txt", "y").ok);
    ASSERT_TRUE(batch.commit().ok);
    EXPECT_EQ(readFile(dir / "locked.txt"), "kept");
    EXPECT_EQ(readFile(dir / "fine.txt"), "y");
}

}  // namespace
