// The layout command's heap on large pages: set up once before its tables, never undone.
#include "cli/large_page_heap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pendrake::cli {

// Why: on the virtual machines the program is measured on, the first touch of every fresh
// 4 KiB page traps into the hypervisor and costs several microseconds, more than parsing the
// bytes on it. A layout of 20,000 elements touches some 10 MB in tables (records, the
// contour grid, the pieces), handed out by malloc in separate mappings that are fresh pages
// each time. One heap grown once by 64 MiB, advised for large pages, is backed 2 MiB at a
// time instead: the same run touches a few large pages (whole-process time 1.5 to 4 ms less
// of some 20). A generation run, with one large text in a room of its own, gains nothing.
// The memory stays reserved, not resident, until touched; the process ends soon after.
void useLargePageHeap() {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE) && defined(M_TOP_PAD)
    constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0) return;  // tables up to 32 MiB on the heap
    mallopt(M_TOP_PAD, 64 << 20);                           // grow it in one step
    mallopt(M_TRIM_THRESHOLD, 128 << 20);                   // and never give pages back midway
    // A second thread (the cut figures) takes its tables from this heap too, not from an
    // arena of its own on small pages; the two make few allocations, so sharing costs little.
    mallopt(M_ARENA_MAX, 1);
    void* const brkBefore = sbrk(0);
    void* const block = std::malloc(std::size_t{1} << 20);  // makes the heap grow now
    void* const brkAfter = sbrk(0);
    const auto lo = reinterpret_cast<std::uintptr_t>(block);
    const auto hi = reinterpret_cast<std::uintptr_t>(brkAfter);
    // Only when the heap grew and the block lies in it (not in a mapping of its own, as when
    // the heap cannot grow or another allocator stands in for malloc).
    const bool grew = brkBefore != reinterpret_cast<void*>(-1) && brkAfter != reinterpret_cast<void*>(-1) &&
                      reinterpret_cast<std::uintptr_t>(brkBefore) < hi;
    std::uintptr_t from = 0;
    if (block != nullptr && grew && lo < hi && hi - lo <= (std::uintptr_t{80} << 20)) {
        from = (lo + kLarge - 1) & ~(kLarge - 1);
        const std::uintptr_t to = hi & ~(kLarge - 1);
        if (to <= from || ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE) != 0) from = 0;
    }
    std::free(block);  // back into the top of the heap, which starts at the block again
    // The bytes from there up to the first large page are taken once and never used (nor
    // touched), so that the tables that follow start on large pages instead of spending
    // their first megabyte or so on small ones.
    static void* beforeFirstLargePage = nullptr;
    if (from != 0 && beforeFirstLargePage == nullptr && from - lo > 4096)
        beforeFirstLargePage = std::malloc(from - lo);
#endif
}

}  // namespace pendrake::cli
