// How many files of a batch are converted at once: no more than the machine has cores, and no more
// than fit side by side inside the image library's memory limit, which every thread shares (a
// worker beyond it would push the pixel caches of all of them to disk).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

// The most memory one file takes at once at full size, in the larger of its two phases, with room
// to spare. The chain, whose steps each build a new image from the one before: two images of the
// source's size and four of the output's, where a file converted in place holds at most the source
// and one output, or two outputs; Q16 pixels take 8 bytes. The write, which starts once the chain's
// images are gone: the final image, and the GIF encoder's own memory, a fixed part for its colour
// reduction and a few bytes per output pixel (the colour indexes, the encoded bytes).
// outColumns/outRows: the size the resize stage gives (the source's own when it does not resize).
uint64_t EstimateBytesPerFile(uint64_t columns, uint64_t rows, uint64_t outColumns, uint64_t outRows);

// min(cores, memoryLimit / bytesPerFile, files), and at least 1 (a file too large for the limit
// alone still gets its one worker, as a one-thread conversion would). A bytesPerFile of 0 leaves
// the cores and the files to decide.
int ChooseWorkerCount(unsigned cores, uint64_t memoryLimit, uint64_t bytesPerFile, size_t files);

// The processors this process may run on (at least 1).
unsigned CountCores();
// The image library's memory limit for all pixel caches of the process, in bytes: the budget of
// a batch, within which the freed blocks kept for reuse count too (engine/PixelMemory.h).
uint64_t ImageLibraryMemoryLimit();

// The memory the images of the process may take: half the physical memory, at most cap, so that a
// small machine is not pushed into swapping by a batch.
uint64_t MemoryBudgetFor(uint64_t physicalBytes, uint64_t cap);
// The machine's physical memory in bytes (0 when unknown).
uint64_t PhysicalMemoryBytes();

// The bytes of the memory budget that the files in flight may claim together. A file waits until
// its share fits beside the others; one alone always goes, so that a file too large for the limit
// fails in the library as it would in a one-worker batch.
class MemoryBudget {
public:
    explicit MemoryBudget(uint64_t limit) : m_limit(limit) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    void Acquire(uint64_t bytes);
    void Release(uint64_t bytes);

private:
    std::mutex m_lock;
    std::condition_variable m_freed;
    const uint64_t m_limit;
    uint64_t m_used = 0;
    int m_holders = 0;
};
