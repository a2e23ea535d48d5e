// The pixel-memory allocator behind the image library: large blocks mapped on huge-page
// boundaries and kept for reuse, small ones from the C library, realloc semantics across the two.
#include "tests/support/Gtest.h"

#include "engine/PixelMemory.h"

#include <Magick++.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kMiB = 1u << 20;

class PixelMemoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallPixelMemory();
        SetPixelMemoryMode(PixelMemoryMode::HugePagesReuse);
        // No blocks kept from earlier tests.
        SetPixelMemoryCacheLimit(0);
        SetPixelMemoryCacheLimit(512 * kMiB);
    }
    void TearDown() override
    {
        SetPixelMemoryMode(PixelMemoryMode::HugePagesReuse);
        SetPixelMemoryCacheLimit(512 * kMiB);
    }
};

TEST_F(PixelMemoryTest, LibraryBlocksGoThroughItAndFreedOnesAreReused)
{
    const PixelMemoryStats before = GetPixelMemoryStats();
    void* block = MagickCore::AcquireAlignedMemory(1, 9 * kMiB);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % (2 * kMiB));
    std::memset(block, 0x5A, 9 * kMiB);
    EXPECT_EQ(before.liveBlocks + 1, GetPixelMemoryStats().liveBlocks);
    MagickCore::RelinquishAlignedMemory(block);
    EXPECT_EQ(before.liveBlocks, GetPixelMemoryStats().liveBlocks);
    EXPECT_GE(GetPixelMemoryStats().keptBytes, 10 * kMiB);

    // A request of about the same size takes the kept block; a much smaller one does not.
    void* again = MagickCore::AcquireMagickMemory(9 * kMiB - 100);
    EXPECT_EQ(block, again);
    EXPECT_EQ(before.reused + 1, GetPixelMemoryStats().reused);
    void* small = MagickCore::AcquireMagickMemory(3 * kMiB);
    EXPECT_NE(block, small);
    MagickCore::RelinquishMagickMemory(small);
    MagickCore::RelinquishMagickMemory(again);

    SetPixelMemoryCacheLimit(0);
    EXPECT_EQ(0u, GetPixelMemoryStats().keptBytes);
}

TEST_F(PixelMemoryTest, ScopedLimitKeepsMoreForItsLengthOnly)
{
    SetPixelMemoryCacheLimit(8 * kMiB);
    {
        ScopedPixelMemoryCacheLimit batch(64 * kMiB);
        EXPECT_EQ(64 * kMiB, GetPixelMemoryCacheLimit());
        void* a = MagickCore::AcquireMagickMemory(20 * kMiB);
        void* b = MagickCore::AcquireMagickMemory(20 * kMiB);
        MagickCore::RelinquishMagickMemory(a);
        MagickCore::RelinquishMagickMemory(b);
        EXPECT_EQ(40 * kMiB, GetPixelMemoryStats().keptBytes);
    }
    EXPECT_EQ(8 * kMiB, GetPixelMemoryCacheLimit());
    EXPECT_EQ(0u, GetPixelMemoryStats().keptBytes);
}

TEST_F(PixelMemoryTest, ResizeKeepsTheContentAcrossSmallAndLargeBlocks)
{
    for (PixelMemoryMode mode : {PixelMemoryMode::HugePagesReuse, PixelMemoryMode::System}) {
        SetPixelMemoryMode(mode);
        unsigned char* p = static_cast<unsigned char*>(MagickCore::AcquireMagickMemory(1000));
        ASSERT_NE(nullptr, p);
        for (int i = 0; i < 1000; ++i)
            p[i] = static_cast<unsigned char>(i * 7);
        p = static_cast<unsigned char*>(MagickCore::ResizeMagickMemory(p, 5 * kMiB));
        ASSERT_NE(nullptr, p);
        p[5 * kMiB - 1] = 0xEE;
        p = static_cast<unsigned char*>(MagickCore::ResizeMagickMemory(p, 13 * kMiB));
        ASSERT_NE(nullptr, p);
        EXPECT_EQ(0xEE, p[5 * kMiB - 1]);
        p = static_cast<unsigned char*>(MagickCore::ResizeMagickMemory(p, 10));
        ASSERT_NE(nullptr, p);
        bool same = true;
        for (int i = 0; i < 10; ++i)
            same = same && p[i] == static_cast<unsigned char>(i * 7);
        EXPECT_TRUE(same);
        MagickCore::RelinquishMagickMemory(p);
    }
}

TEST_F(PixelMemoryTest, BlocksOfOneModeAreReleasedRightInAnother)
{
    SetPixelMemoryMode(PixelMemoryMode::System);
    const PixelMemoryStats before = GetPixelMemoryStats();
    void* fromSystem = MagickCore::AcquireAlignedMemory(1, 6 * kMiB);
    EXPECT_EQ(before.liveBlocks, GetPixelMemoryStats().liveBlocks);
    SetPixelMemoryMode(PixelMemoryMode::HugePages);
    void* mapped = MagickCore::AcquireAlignedMemory(1, 6 * kMiB);
    EXPECT_EQ(before.liveBlocks + 1, GetPixelMemoryStats().liveBlocks);
    MagickCore::RelinquishAlignedMemory(fromSystem);
    SetPixelMemoryMode(PixelMemoryMode::System);
    MagickCore::RelinquishAlignedMemory(mapped);
    EXPECT_EQ(before.liveBlocks, GetPixelMemoryStats().liveBlocks);
}

} // namespace
