// The pixel-memory allocator behind the image library: large blocks mapped on huge-page
// boundaries and kept for reuse, small ones from the C library, realloc semantics across the two.
#include "tests/support/Gtest.h"

#include "engine/PixelMemory.h"

#include <Magick++.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kMiB = 1u << 20;

class PixelMemoryTest : public ::testing::Test {
protected:
    // Routes the library's allocations through the allocator in huge-page reuse mode. TearDown
    // restores the mode and the 512 MiB limit, so later tests start from the same settings.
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
    // A 9 MiB request comes back aligned on a 2 MiB huge-page boundary and counts as one live
    // block until freed.
    void* block = MagickCore::AcquireAlignedMemory(1, 9 * kMiB);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(block) % (2 * kMiB));
    std::memset(block, 0x5A, 9 * kMiB);
    EXPECT_EQ(before.liveBlocks + 1, GetPixelMemoryStats().liveBlocks);
    MagickCore::RelinquishAlignedMemory(block);
    EXPECT_EQ(before.liveBlocks, GetPixelMemoryStats().liveBlocks);
    // Once freed the block is kept, not unmapped. At least 10 MiB is kept because 9 MiB fills five
    // whole 2 MiB pages.
    EXPECT_GE(GetPixelMemoryStats().keptBytes, 10 * kMiB);

    // A request of about the same size takes the kept block; a much smaller one does not.
    void* again = MagickCore::AcquireMagickMemory(9 * kMiB - 100);
    EXPECT_EQ(block, again);
    EXPECT_EQ(before.reused + 1, GetPixelMemoryStats().reused);
    // The kept block is now in use as again, so this 3 MiB request cannot share it.
    void* small = MagickCore::AcquireMagickMemory(3 * kMiB);
    EXPECT_NE(block, small);
    MagickCore::RelinquishMagickMemory(small);
    MagickCore::RelinquishMagickMemory(again);

    // A limit of 0 releases every kept block at once.
    SetPixelMemoryCacheLimit(0);
    EXPECT_EQ(0u, GetPixelMemoryStats().keptBytes);
}

TEST_F(PixelMemoryTest, ScopedLimitKeepsMoreForItsLengthOnly)
{
    SetPixelMemoryCacheLimit(8 * kMiB);
    {
        // The scope raises the limit to 64 MiB, so both freed 20 MiB blocks are kept; the outer 8
        // MiB limit would keep neither.
        ScopedPixelMemoryCacheLimit batch(64 * kMiB);
        EXPECT_EQ(64 * kMiB, GetPixelMemoryCacheLimit());
        void* a = MagickCore::AcquireMagickMemory(20 * kMiB);
        void* b = MagickCore::AcquireMagickMemory(20 * kMiB);
        MagickCore::RelinquishMagickMemory(a);
        MagickCore::RelinquishMagickMemory(b);
        EXPECT_EQ(40 * kMiB, GetPixelMemoryStats().keptBytes);
    }
    EXPECT_EQ(8 * kMiB, GetPixelMemoryCacheLimit());
    // Leaving the scope restores 8 MiB and releases the 40 MiB that no longer fits.
    EXPECT_EQ(0u, GetPixelMemoryStats().keptBytes);
}

TEST_F(PixelMemoryTest, ResizeKeepsTheContentAcrossSmallAndLargeBlocks)
{
    // In each mode the block grows from 1000 bytes to 5 and 13 MiB, then shrinks to 10 bytes. The
    // contents must survive each move between small and large blocks.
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
        // The byte written at the end of 5 MiB must survive the growth to 13 MiB. After the
        // shrink, only the first 10 original bytes are checked.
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

TEST_F(PixelMemoryTest, KeptBlocksStayUnderTheCeilingWithTheLiveOnes)
{
    const size_t previous = GetPixelMemoryCeiling();
    const size_t live = GetPixelMemoryStats().liveBytes;
    // The ceiling bounds live plus kept bytes. 56 MiB above what is live now leaves room for the
    // 40 MiB kept.
    SetPixelMemoryCeiling(live + 56 * kMiB);
    void* a = MagickCore::AcquireMagickMemory(20 * kMiB);
    void* b = MagickCore::AcquireMagickMemory(20 * kMiB);
    MagickCore::RelinquishMagickMemory(a);
    MagickCore::RelinquishMagickMemory(b);
    EXPECT_EQ(40 * kMiB, GetPixelMemoryStats().keptBytes);

    // A block that matches none is made of kept pages: one block whole and part of the other.
    const PixelMemoryStats before = GetPixelMemoryStats();
    // 30 MiB is 20 + 10 taken from the 40 MiB kept, leaving 10 MiB kept. It counts as fitted, not
    // as a new mapping.
    void* c = MagickCore::AcquireMagickMemory(30 * kMiB);
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(before.fitted + 1, GetPixelMemoryStats().fitted);
    EXPECT_EQ(10 * kMiB, GetPixelMemoryStats().keptBytes);
    EXPECT_LE(GetPixelMemoryStats().liveBytes + GetPixelMemoryStats().keptBytes, live + 56 * kMiB);
    // Freed beside a live 30 MiB block, one 20 MiB block is kept and the other released.
    void* d = MagickCore::AcquireMagickMemory(20 * kMiB);
    void* e = MagickCore::AcquireMagickMemory(20 * kMiB);
    MagickCore::RelinquishMagickMemory(d);
    MagickCore::RelinquishMagickMemory(e);
    EXPECT_LE(GetPixelMemoryStats().liveBytes + GetPixelMemoryStats().keptBytes, live + 56 * kMiB);
    EXPECT_EQ(20 * kMiB, GetPixelMemoryStats().keptBytes);

    // A block larger than the ceiling is still served; nothing is kept beside it, nor it after.
    void* huge = MagickCore::AcquireMagickMemory(64 * kMiB);
    ASSERT_NE(nullptr, huge);
    EXPECT_EQ(0u, GetPixelMemoryStats().keptBytes);
    MagickCore::RelinquishMagickMemory(huge);
    MagickCore::RelinquishMagickMemory(c);
    EXPECT_EQ(30 * kMiB, GetPixelMemoryStats().keptBytes);
    SetPixelMemoryCeiling(previous);
}

TEST_F(PixelMemoryTest, KeptPagesServeOtherSizesUncleared)
{
    constexpr size_t kPage = 4096;
    // Each page of a 40 MiB block gets its own number; a page the kernel cleared reads 0.
    auto mark = [](unsigned char* p, size_t bytes, uint32_t first) {
        for (size_t i = 0; i < bytes; i += kPage) {
            const uint32_t n = first + static_cast<uint32_t>(i / kPage);
            std::memcpy(p + i, &n, sizeof(n));
        }
    };
    auto numbers = [](const unsigned char* p, size_t bytes) {
        std::vector<uint32_t> found;
        for (size_t i = 0; i < bytes; i += kPage) {
            uint32_t n;
            std::memcpy(&n, p + i, sizeof(n));
            found.push_back(n);
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    // Each 4 KiB page starts with its number 1, 2, 3 and on, so finding those numbers later shows
    // the pages were reused rather than cleared.
    unsigned char* block = static_cast<unsigned char*>(MagickCore::AcquireMagickMemory(40 * kMiB));
    ASSERT_NE(nullptr, block);
    mark(block, 40 * kMiB, 1);
    MagickCore::RelinquishMagickMemory(block);
    const PixelMemoryStats before = GetPixelMemoryStats();

    // Smaller blocks are parts of it, and what is left of it stays kept.
    unsigned char* first = static_cast<unsigned char*>(MagickCore::AcquireMagickMemory(10 * kMiB));
    unsigned char* second = static_cast<unsigned char*>(MagickCore::AcquireMagickMemory(20 * kMiB));
    EXPECT_EQ(block, first);
    EXPECT_EQ(block + 10 * kMiB, second);
    EXPECT_EQ(10 * kMiB, GetPixelMemoryStats().keptBytes);
    MagickCore::RelinquishMagickMemory(first);
    MagickCore::RelinquishMagickMemory(second);

    // A larger one joins every kept page, in whatever order, before fresh ones.
    unsigned char* grown = static_cast<unsigned char*>(MagickCore::AcquireMagickMemory(60 * kMiB));
    ASSERT_NE(nullptr, grown);
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(grown) % (2 * kMiB));
    std::vector<uint32_t> expected(40 * kMiB / kPage);
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<uint32_t>(i + 1);
    EXPECT_EQ(expected, numbers(grown, 40 * kMiB));
    EXPECT_EQ(std::vector<uint32_t>(20 * kMiB / kPage, 0), numbers(grown + 40 * kMiB, 20 * kMiB));
    // Marks the last byte of the part that was not reused, so the next join shows that part moved
    // too.
    grown[60 * kMiB - 1] = 1;
    EXPECT_EQ(0u, GetPixelMemoryStats().keptBytes);
    EXPECT_EQ(before.fitted + 3, GetPixelMemoryStats().fitted);
    EXPECT_EQ(before.mapped, GetPixelMemoryStats().mapped);
    MagickCore::RelinquishMagickMemory(grown);

    // Joined again, its pages move however the kernel has split it into mappings.
    unsigned char* again = static_cast<unsigned char*>(MagickCore::AcquireMagickMemory(80 * kMiB));
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(expected, numbers(again, 40 * kMiB));
    EXPECT_EQ(1, again[60 * kMiB - 1]);
    EXPECT_EQ(before.mapped, GetPixelMemoryStats().mapped);
    MagickCore::RelinquishMagickMemory(again);
}

TEST_F(PixelMemoryTest, BlocksOfOneModeAreReleasedRightInAnother)
{
    // A System-mode block is not counted as live, but a HugePages block is. Each must still be
    // released correctly after the mode changes, and the live count must end where it started.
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
