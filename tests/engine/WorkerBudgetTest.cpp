// How many files are converted at once: cores, the library's memory limit and the batch's size.
#include "tests/support/Gtest.h"

#include "engine/WorkerBudget.h"

#include <cstdint>
#include <string>

namespace {

constexpr uint64_t kMiB = 1u << 20;

TEST(WorkerBudget, CoresMemoryAndFilesBoundTheCount)
{
    const struct {
        unsigned cores;
        uint64_t limit, perFile;
        size_t files;
        int workers;
    } cases[] = {
        {8, 4096 * kMiB, 300 * kMiB, 100, 8},  // the cores
        {8, 1024 * kMiB, 300 * kMiB, 100, 3},  // the memory: three fit, a fourth would spill
        {8, 4096 * kMiB, 300 * kMiB, 2, 2},    // the files
        {8, 256 * kMiB, 300 * kMiB, 100, 1},   // too large for the limit alone: still one
        {0, 4096 * kMiB, 300 * kMiB, 100, 1},  // no core count known
        {8, 4096 * kMiB, 0, 100, 8},           // no estimate
        {8, 4096 * kMiB, 300 * kMiB, 0, 1},    // an empty batch
        {16, UINT64_MAX, UINT64_MAX, 100, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cores=" + std::to_string(c.cores) + " limit=" + std::to_string(c.limit / kMiB) +
                     " perFile=" + std::to_string(c.perFile / kMiB) + " files=" + std::to_string(c.files));
        EXPECT_EQ(c.workers, ChooseWorkerCount(c.cores, c.limit, c.perFile, c.files));
    }
}

TEST(WorkerBudget, EstimateIsTheLargerOfTheChainAndTheWrite)
{
    // The chain: two sources and four outputs of 8-byte pixels. The write, once they are gone: the
    // final image and the encoder, 192 MiB for its colour reduction whatever the size and 6 bytes
    // per output pixel.
    constexpr uint64_t encoder = 192 * kMiB;
    const struct {
        uint64_t columns, rows, outColumns, outRows, bytes;
    } cases[] = {
        // A 12-megapixel source brought to 1200 x 1600: the chain, 2 x 96 MB + 4 x 15.4 MB.
        {4000, 3000, 1200, 1600, 2u * 4000 * 3000 * 8 + 4u * 1200 * 1600 * 8},
        // Small images: the write's colour cache is the larger.
        {100, 100, 100, 100, 8u * 100 * 100 + encoder + 6u * 100 * 100},
        {1, 1, 1, 1, 8u + encoder + 6},
        // Enlarged to 4000 x 4000: four outputs outweigh the write.
        {1000, 1000, 4000, 4000, 2u * 1000 * 1000 * 8 + 4u * 4000 * 4000 * 8},
        // Bordered output a little larger than a 1 MP source: still the write.
        {1000, 1000, 1020, 1020, 8u * 1020 * 1020 + encoder + 6u * 1020 * 1020},
        {UINT64_MAX / 2, 3, 1, 1, UINT64_MAX},
        {1, 1, UINT64_MAX / 2, 3, UINT64_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " to " + std::to_string(c.outColumns) +
                     "x" + std::to_string(c.outRows));
        EXPECT_EQ(c.bytes, EstimateBytesPerFile(c.columns, c.rows, c.outColumns, c.outRows));
    }
    // Eight 12-megapixel files fit side by side in the 3 GiB limit; small files each still hold
    // the colour cache, so eight of them do not fit in 1 GiB.
    EXPECT_EQ(8, ChooseWorkerCount(8, 3072 * kMiB, EstimateBytesPerFile(4000, 3000, 1620, 1220), 100));
    EXPECT_EQ(5, ChooseWorkerCount(8, 1024 * kMiB, EstimateBytesPerFile(1, 1, 1, 1), 100));
    EXPECT_GE(CountCores(), 1u);
}

TEST(WorkerBudget, MemoryBudgetIsHalfThePhysicalMemoryUpToTheCap)
{
    const uint64_t cap = 3072 * kMiB;
    const struct {
        uint64_t physical, budget;
    } cases[] = {
        {2048 * kMiB, 1024 * kMiB},    // a small machine: less than the cap
        {6144 * kMiB, 3072 * kMiB},    // exactly the cap
        {65536 * kMiB, 3072 * kMiB},   // a large one: the cap
        {0, 3072 * kMiB},              // unknown: the cap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("physical=" + std::to_string(c.physical / kMiB));
        EXPECT_EQ(c.budget, MemoryBudgetFor(c.physical, cap));
    }
    EXPECT_GT(PhysicalMemoryBytes(), 0u);
}

} // namespace
