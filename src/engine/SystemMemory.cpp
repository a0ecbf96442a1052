#include "engine/SystemMemory.h"

// Any C library header says which C library this is: __GLIBC__ is not known before one.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace wb {

void ReleaseFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void KeepLargeBlocksApart() {
#ifdef __GLIBC__
    constexpr int LARGE_BLOCK = 128 * 1024; // glibc's own starting bound
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
#endif
}

void ShareHeapsBetweenThreads() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace wb
