// The command line's heap: after the set-up, the kernel is asked for large pages on it.
#include "cli/large_page_heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace pendrake::cli {
namespace {

// The VmFlags of the mapping holding `address`, from /proc/self/smaps; "hg" marks large
// pages asked for.
[[maybe_unused]] std::string flagsAt(const void* address) {  // not in sanitizer builds
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        unsigned long lo = 0, hi = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> lo >> dash >> hi && dash == '-') inside = lo <= at && at < hi;
        if (inside && line.rfind("VmFlags:", 0) == 0) return line;
    }
    return {};
}

// In a fresh process, as the layout command calls it before its tables: the test binary is
// started again for the statement ("threadsafe" death tests), where the heap is still small.
TEST(LargePageHeapDeathTest, TablesAfterTheSetUpLieOnPagesAdvisedLarge) {
#if !defined(__linux__) || !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only glibc's own heap on Linux is set up";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            useLargePageHeap();
            // A table below 32 MiB now comes from that heap, from its first large page on.
            void* table = std::malloc(std::size_t{8} << 20);
            const bool advised = flagsAt(table).find(" hg") != std::string::npos;
            std::free(table);
            std::_Exit(advised ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace pendrake::cli
