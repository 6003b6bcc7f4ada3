// The heap policy the program starts with: large arrays of a dropped result
// stay with the process for the next one instead of being unmapped, until
// too much lies free.
#include "model/memorypolicy.h"

#include "common/procstatus.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool ownAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ownAllocator = true;
#else
constexpr bool ownAllocator = false;
#endif
#else
constexpr bool ownAllocator = false;
#endif

using orvix::test::proc::residentMegabytes;

TEST(MemoryPolicy, LargeArraysComeFromTheHeapAndStayForTheNext)
{
    if (ownAllocator)
        GTEST_SKIP() << "the sanitizer's allocator has no such policy";
    ASSERT_TRUE(keepFreedMemory());
    constexpr std::size_t size = 64u << 20;  // far above the default mapping threshold
    const struct mallinfo2 before = mallinfo2();
    char *block = static_cast<char *>(std::malloc(size));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, size);
    EXPECT_EQ(mallinfo2().hblks, before.hblks) << "the array got a mapping of its own";
    const auto where = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    // Still held by the heap, free for the next array.
    EXPECT_GE(mallinfo2().fordblks, size);
    char *again = static_cast<char *>(std::malloc(size));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(again), where);
    std::free(again);

    // The freed pages stay resident while little lies free, and go back to
    // the system once more than the bound does.
    const double held = residentMegabytes();
    returnFreeMemoryAbove(2 * size);
    EXPECT_GT(residentMegabytes(), held - 16);
    returnFreeMemoryAbove(size / 2);
    EXPECT_LT(residentMegabytes(), held - 48);
}

}  // namespace
