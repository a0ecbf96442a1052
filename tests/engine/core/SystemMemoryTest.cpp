#include "engine/SystemMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

#ifdef __GLIBC__
// AddressSanitizer's allocator stands in for glibc's, which then has nothing to report.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MALLOC_REPLACED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool MALLOC_REPLACED = true;
#else
constexpr bool MALLOC_REPLACED = false;
#endif
#else
constexpr bool MALLOC_REPLACED = false;
#endif

// Left to itself glibc raises its bound for mapped blocks to the size of the first one freed, and a
// picture freed after that stays in the heap. Once kept apart, a picture-sized block is a mapping of its
// own while it lives (and goes back to the system when freed), even after a larger one was freed.
TEST(SystemMemoryTest, LargeBlocksStayMappingsOfTheirOwn) {
    if (MALLOC_REPLACED)
        GTEST_SKIP() << "the C library's allocator is not the one in use";
    wb::KeepLargeBlocksApart();
    // Through a volatile pointer: the compiler may drop a block freed unused.
    void* volatile large = std::malloc(4u << 20);
    std::free(large);
    const std::size_t before = mallinfo2().hblkhd;
    void* picture = std::malloc(512u << 10);
    ASSERT_NE(picture, nullptr);
    EXPECT_GE(mallinfo2().hblkhd, before + (512u << 10));
    std::free(picture);
    EXPECT_EQ(mallinfo2().hblkhd, before);
    wb::ReleaseFreeMemory();
}
#endif

} // namespace
