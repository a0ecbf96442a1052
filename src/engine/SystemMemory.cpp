#include "engine/SystemMemory.h"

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

} // namespace wb
