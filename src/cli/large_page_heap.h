// The layout command's memory policy: one heap on large pages for the whole short run.
#pragma once

namespace pendrake::cli {

// Makes the heap grow in one large step whose 2 MiB stretches the kernel may back with large
// pages, and keeps tables up to 32 MiB on it. Call before the command's first large
// allocation, while the heap is still small. Does nothing where the C library or the kernel
// offers no such thing (and under the sanitizers, whose allocator is not the heap).
void useLargePageHeap();

}  // namespace pendrake::cli
