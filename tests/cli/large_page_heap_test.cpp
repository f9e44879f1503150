// The command line's heap: after the set-up, the kernel is asked for large pages on it.
#include "cli/large_page_heap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace pendrake::cli {
namespace {

// The VmFlags of every part of the heap in /proc/self/smaps; "hg" marks large pages asked for.
std::string heapFlags() {
    std::ifstream smaps("/proc/self/smaps");
    std::string line, flags;
    bool inHeap = false;
    while (std::getline(smaps, line)) {
        const bool header = !line.empty() && line.find(':') > line.find(' ');  // "start-end perms ..."
        if (header) inHeap = line.find("[heap]") != std::string::npos;
        if (inHeap && line.rfind("VmFlags:", 0) == 0) flags += line + "\n";
    }
    return flags;
}

// In a fresh process, as the layout command calls it before its tables: the test binary is
// started again for the statement ("threadsafe" death tests), where the heap is still small.
TEST(LargePageHeapDeathTest, AFreshHeapGrowsOnceAndIsAdvisedForLargePages) {
#if !defined(__linux__) || !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only glibc's own heap on Linux is set up";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            useLargePageHeap();
            const bool advised = heapFlags().find(" hg") != std::string::npos;
            // Tables below 32 MiB now come from that heap and go back to it.
            void* table = std::malloc(std::size_t{8} << 20);
            std::free(table);
            std::_Exit(advised && table != nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace pendrake::cli
