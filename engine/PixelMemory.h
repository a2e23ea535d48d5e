// The image library's memory, served so that large pixel buffers cost few page faults: blocks of
// 2 MiB and more are mapped on their own, aligned to and advised for huge pages, and a few freed
// ones are kept for the next image: where none is about the size asked for, a larger one is split
// or the pages of smaller ones are joined, so that warm pages are not given back to the kernel
// only to be cleared again. Smaller blocks come from the C library's allocator.
#pragma once

#include <cstddef>
#include <cstdint>

enum class PixelMemoryMode {
    HugePagesReuse, // large blocks mapped for huge pages, freed ones kept for reuse (the default)
    HugePages,      // large blocks mapped for huge pages, freed ones unmapped at once
    MappedReuse,    // large blocks mapped without the huge-page advice, freed ones kept for reuse
    Mapped,         // large blocks mapped without the huge-page advice, freed ones unmapped at once
    System,         // every block from the C library, as the image library does on its own
};

// Installs the allocator as the image library's memory methods. Called first thing, before the
// library initialises, so that every large block goes through it; calling it later is safe (blocks
// allocated before are released the way they were allocated). Idempotent.
void InstallPixelMemory();

// How new large blocks are served and freed ones released from now on; blocks already handed out
// are released to where they came from, and the kept blocks stay kept, whatever the mode is then.
void SetPixelMemoryMode(PixelMemoryMode mode);

// The most bytes of freed large blocks kept for reuse (0: none kept; what is kept beyond a new
// limit is released). 512 MiB to begin with: what one file's chain frees at full size.
void SetPixelMemoryCacheLimit(size_t bytes);
size_t GetPixelMemoryCacheLimit();

// A limit for the length of a scope, such as a batch whose workers each free and take again a
// file's blocks (workers x bytes per file); the previous limit comes back after, and what is kept
// beyond it is released.
class ScopedPixelMemoryCacheLimit {
public:
    explicit ScopedPixelMemoryCacheLimit(size_t bytes) : m_previous(GetPixelMemoryCacheLimit())
    {
        SetPixelMemoryCacheLimit(bytes);
    }
    ~ScopedPixelMemoryCacheLimit() { SetPixelMemoryCacheLimit(m_previous); }
    ScopedPixelMemoryCacheLimit(const ScopedPixelMemoryCacheLimit&) = delete;
    ScopedPixelMemoryCacheLimit& operator=(const ScopedPixelMemoryCacheLimit&) = delete;

private:
    size_t m_previous;
};

// The most bytes of large blocks, handed out and kept together: kept blocks are released before a
// new block would pass it, and a freed block is kept only where it fits under it. Blocks in use
// are never refused for it (the image library's own limits bound those). No ceiling at first.
void SetPixelMemoryCeiling(size_t bytes);
size_t GetPixelMemoryCeiling();

struct PixelMemoryStats {
    uint64_t mapped = 0;      // large blocks mapped
    uint64_t reused = 0;      // large blocks served from the kept ones as they were
    uint64_t fitted = 0;      // large blocks served from a part of a kept one, or kept ones joined
    uint64_t liveBlocks = 0;  // large blocks handed out now
    uint64_t liveBytes = 0;
    uint64_t keptBytes = 0;   // freed large blocks kept for reuse
};
PixelMemoryStats GetPixelMemoryStats();

// The allocator's entry points, also usable directly (the image library's contract: malloc,
// realloc and free semantics, and aligned blocks released by ReleasePixelAligned).
void* AcquirePixelMemory(size_t size);
void* ResizePixelMemory(void* block, size_t size);
void ReleasePixelMemory(void* block);
void* AcquirePixelAligned(size_t size, size_t alignment);
void ReleasePixelAligned(void* block);
