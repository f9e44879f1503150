// UTF-8 path texts: Japanese folder and file names reach the disk and come back unchanged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/file_write.h"
#include "base/utf8_path.h"

namespace pendrake {
namespace {

namespace fs = std::filesystem;

TEST(Utf8Path, JapaneseNamesRoundTripAndNameTheFileOnDisk) {
    char pattern[] = "/tmp/pendrake_utf8_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const std::string folder = utf8FromPath(dir) + "/フランジ・リング";
    const std::string file = folder + "/丸フランジ　dat_02.dxf";  // an ideographic blank too
    ASSERT_TRUE(fs::create_directory(pathFromUtf8(folder)));

    EXPECT_EQ(utf8FromPath(pathFromUtf8(file)), file);
    EXPECT_EQ(pathFromUtf8(file).filename(), fs::path(u8"丸フランジ　dat_02.dxf"));

    const FileWriteResult written = writeFileWhole(pathFromUtf8(file), "x");
    ASSERT_TRUE(written.ok) << written.error;
    EXPECT_TRUE(fs::is_regular_file(dir / u8"フランジ・リング" / u8"丸フランジ　dat_02.dxf"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pendrake
