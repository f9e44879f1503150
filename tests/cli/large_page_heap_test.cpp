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

TEST(LargePageHeap, TheGrownHeapIsAdvisedForLargePages) {
#if !defined(__linux__) || !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only glibc's own heap on Linux is set up";
#else
    useLargePageHeap();
    EXPECT_NE(heapFlags().find(" hg"), std::string::npos) << heapFlags();
    // Tables below 32 MiB now come from that heap and go back to it.
    void* table = std::malloc(std::size_t{8} << 20);
    ASSERT_NE(table, nullptr);
    std::free(table);
#endif
}

}  // namespace
}  // namespace pendrake::cli
