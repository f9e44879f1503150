// Making the pages of a growing table present a stretch at a time, ahead of the writes.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pendrake {

// On these virtual machines the first write to each fresh page traps on its own, and a
// table of 20,000 records touches some 700 of them: asking for 64 pages in one call is
// several times cheaper. Only the reserved room is touched, never beyond the capacity, so
// memory stays what the table would use anyway; where the system cannot, nothing happens.
class RoomWarmer {
public:
    // `used` and `capacity` in bytes from `base`; call after each append.
    void ahead(const void* base, std::size_t used, std::size_t capacity) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
        if (!enabled_ || used + kSlack < warmedTo_) return;
        const auto start = reinterpret_cast<std::uintptr_t>(base);
        if (start != base_) {
            base_ = start;
            warmedTo_ = used;
        }
        const std::uintptr_t from = (start + warmedTo_ + kPage - 1) & ~(kPage - 1);
        const std::uintptr_t end = (start + capacity) & ~(kPage - 1);
        std::uintptr_t to = from + kStretch;
        if (to > end) to = end;
        if (to > from && ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0) enabled_ = false;
        warmedTo_ = (to > from ? to : from) - start;
        if (warmedTo_ >= capacity) enabled_ = false;
#else
        (void)base;
        (void)used;
        (void)capacity;
#endif
    }

private:
    static constexpr std::uintptr_t kPage = 4096;
    static constexpr std::size_t kStretch = std::size_t{256} << 10;
    static constexpr std::size_t kSlack = std::size_t{32} << 10;
    std::uintptr_t base_ = 0;
    std::size_t warmedTo_ = 0;
    bool enabled_ = true;
};

}  // namespace pendrake
