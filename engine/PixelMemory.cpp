#include "engine/PixelMemory.h"

#include <Magick++.h>

#include <sys/mman.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

constexpr size_t kHugePage = 2u << 20;
constexpr size_t kLargeBlock = kHugePage;
constexpr size_t kPageMask = 4095;
// A kept block is reused for a request it exceeds by at most this share (1/8) or one huge page.
constexpr unsigned kReuseSlackShift = 3;
constexpr size_t kDefaultCacheLimit = 512u << 20;

size_t RoundToHugePages(size_t size)
{
    return (size + kHugePage - 1) & ~(kHugePage - 1);
}

bool Reuses(PixelMemoryMode mode)
{
    return mode == PixelMemoryMode::HugePagesReuse || mode == PixelMemoryMode::MappedReuse;
}

struct KeptBlock {
    void* block;
    size_t capacity;
};

class LargeBlocks {
public:
    void* Acquire(size_t size, PixelMemoryMode mode)
    {
        if (size > SIZE_MAX - kHugePage)
            return nullptr;
        const size_t capacity = RoundToHugePages(size);
        std::vector<KeptBlock> dropped, taken;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (Reuses(mode)) {
                if (void* block = TakeKept(capacity, taken))
                    return block;
                for (const KeptBlock& piece : taken)
                    m_liveBytes += piece.capacity;
            } else {
                DropKeptUntil(dropped, [&] { return Fits(m_liveBytes, m_keptBytes, capacity); });
            }
        }
        UnmapAll(dropped);
        const bool hugePages = mode == PixelMemoryMode::HugePages || mode == PixelMemoryMode::HugePagesReuse;
        void* block = Map(capacity, hugePages);
        size_t joined = 0;
        for (const KeptBlock& piece : taken) {
            if (block)
                MovePages(piece.block, piece.capacity, static_cast<char*>(block) + joined);
            else
                Unmap(piece);
            joined += piece.capacity;
        }
        std::lock_guard<std::mutex> guard(m_lock);
        m_liveBytes -= joined;
        if (!block)
            return nullptr;
        m_live[block] = capacity;
        m_liveBytes += capacity;
        ++(taken.empty() ? m_mapped : m_fitted);
        return block;
    }

    // The capacity of a block handed out by Acquire, or 0 for any other pointer.
    size_t Capacity(void* block)
    {
        // Mapped blocks start on a page; most others do not, and need no look-up.
        if (reinterpret_cast<uintptr_t>(block) & kPageMask)
            return 0;
        std::lock_guard<std::mutex> guard(m_lock);
        auto found = m_live.find(block);
        return found == m_live.end() ? 0 : found->second;
    }

    // Takes back a block of Acquire; false for any other pointer.
    bool Release(void* block, PixelMemoryMode mode)
    {
        if (reinterpret_cast<uintptr_t>(block) & kPageMask)
            return false;
        size_t capacity;
        std::vector<KeptBlock> dropped;
        bool kept = false;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            auto found = m_live.find(block);
            if (found == m_live.end())
                return false;
            capacity = found->second;
            m_live.erase(found);
            m_liveBytes -= capacity;
            if (Reuses(mode) && capacity <= m_cacheLimit && Fits(m_liveBytes, 0, capacity)) {
                // The oldest kept blocks make room for the newest.
                DropKeptUntil(dropped, [&] {
                    return m_keptBytes + capacity <= m_cacheLimit && Fits(m_liveBytes, m_keptBytes, capacity);
                });
                m_kept.push_back({block, capacity});
                m_keptBytes += capacity;
                kept = true;
            }
        }
        UnmapAll(dropped);
        if (!kept)
            Unmap({block, capacity});
        return true;
    }

    void SetCacheLimit(size_t bytes)
    {
        std::vector<KeptBlock> dropped;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_cacheLimit = bytes;
            DropKeptUntil(dropped, [&] { return m_keptBytes <= m_cacheLimit; });
        }
        UnmapAll(dropped);
    }

    size_t CacheLimit()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_cacheLimit;
    }

    void SetCeiling(size_t bytes)
    {
        std::vector<KeptBlock> dropped;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_ceiling = bytes;
            DropKeptUntil(dropped, [&] { return Fits(m_liveBytes, m_keptBytes, 0); });
        }
        UnmapAll(dropped);
    }

    size_t Ceiling()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_ceiling;
    }

    PixelMemoryStats Stats()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        PixelMemoryStats stats;
        stats.mapped = m_mapped;
        stats.reused = m_reused;
        stats.fitted = m_fitted;
        stats.liveBlocks = m_live.size();
        stats.liveBytes = m_liveBytes;
        stats.keptBytes = m_keptBytes;
        return stats;
    }

private:
    // A mapping of capacity bytes starting on a huge-page boundary, so that all of it can be
    // backed by huge pages: a huge page more is mapped and the ends beyond the boundary cut off.
    static void* Map(size_t capacity, bool hugePages)
    {
        const size_t span = capacity + kHugePage;
        void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            return nullptr;
        const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
        const uintptr_t aligned = (start + kHugePage - 1) & ~(uintptr_t(kHugePage) - 1);
        if (aligned > start)
            munmap(raw, aligned - start);
        const uintptr_t end = start + span;
        if (end > aligned + capacity)
            munmap(reinterpret_cast<void*>(aligned + capacity), end - (aligned + capacity));
        void* block = reinterpret_cast<void*>(aligned);
        if (hugePages)
            madvise(block, capacity, MADV_HUGEPAGE);
        return block;
    }

    static void Unmap(const KeptBlock& kept) { munmap(kept.block, kept.capacity); }

    // Hands out capacity bytes from the kept blocks where one is large enough: one of about the
    // size whole, else the first part of the smallest larger one, its rest staying kept. Null
    // otherwise: then taken holds kept blocks, the newest first, whose pages are to be joined into
    // a new mapping, the last one cut to what is still missing (its rest staying kept); empty when
    // nothing is kept. Called with the lock held.
    void* TakeKept(size_t capacity, std::vector<KeptBlock>& taken)
    {
        size_t smallest = m_kept.size();
        // The most recently freed first: its pages are the likeliest still in the caches.
        for (size_t i = m_kept.size(); i-- > 0;) {
            const size_t have = m_kept[i].capacity;
            if (have < capacity)
                continue;
            if (have - capacity <= std::max(kHugePage, capacity >> kReuseSlackShift)) {
                void* block = m_kept[i].block;
                m_keptBytes -= have;
                m_kept.erase(m_kept.begin() + static_cast<std::ptrdiff_t>(i));
                m_live[block] = have;
                m_liveBytes += have;
                ++m_reused;
                return block;
            }
            if (smallest == m_kept.size() || have < m_kept[smallest].capacity)
                smallest = i;
        }
        if (smallest < m_kept.size()) {
            KeptBlock& larger = m_kept[smallest];
            void* block = larger.block;
            larger.block = static_cast<char*>(block) + capacity;
            larger.capacity -= capacity;
            m_keptBytes -= capacity;
            m_live[block] = capacity;
            m_liveBytes += capacity;
            ++m_fitted;
            return block;
        }
        size_t missing = capacity;
        while (missing > 0 && !m_kept.empty()) {
            KeptBlock& newest = m_kept.back();
            if (newest.capacity > missing) {
                taken.push_back({newest.block, missing});
                newest.block = static_cast<char*>(newest.block) + missing;
                newest.capacity -= missing;
                m_keptBytes -= missing;
                break;
            }
            taken.push_back(newest);
            missing -= newest.capacity;
            m_keptBytes -= newest.capacity;
            m_kept.pop_back();
        }
        return nullptr;
    }

    // Moves the pages of [from, from + bytes) to the same place in a mapping at to, in pieces
    // where they span several of the kernel's mappings; a piece that cannot be moved is unmapped
    // (its place keeps fresh pages).
    static void MovePages(void* from, size_t bytes, void* to)
    {
        if (mremap(from, bytes, bytes, MREMAP_MAYMOVE | MREMAP_FIXED, to) != MAP_FAILED)
            return;
        if (bytes <= kHugePage) {
            munmap(from, bytes);
            return;
        }
        const size_t half = RoundToHugePages(bytes / 2);
        MovePages(from, half, to);
        MovePages(static_cast<char*>(from) + half, bytes - half, static_cast<char*>(to) + half);
    }

    static void UnmapAll(const std::vector<KeptBlock>& blocks)
    {
        for (const KeptBlock& kept : blocks)
            Unmap(kept);
    }

    // Whether live and kept bytes with more beside them stay under the ceiling.
    bool Fits(size_t live, size_t kept, size_t more) const
    {
        return live <= m_ceiling && kept <= m_ceiling - live && more <= m_ceiling - live - kept;
    }

    // Takes the oldest kept blocks out, into dropped (unmapped outside the lock), until done holds.
    template <typename Done>
    void DropKeptUntil(std::vector<KeptBlock>& dropped, Done done)
    {
        size_t n = 0;
        while (n < m_kept.size() && !done()) {
            m_keptBytes -= m_kept[n].capacity;
            dropped.push_back(m_kept[n]);
            ++n;
        }
        m_kept.erase(m_kept.begin(), m_kept.begin() + static_cast<std::ptrdiff_t>(n));
    }

    std::mutex m_lock;
    std::unordered_map<void*, size_t> m_live;
    std::vector<KeptBlock> m_kept;
    size_t m_keptBytes = 0;
    size_t m_liveBytes = 0;
    size_t m_cacheLimit = kDefaultCacheLimit;
    size_t m_ceiling = SIZE_MAX;
    uint64_t m_mapped = 0;
    uint64_t m_reused = 0;
    uint64_t m_fitted = 0;
};

// Never destroyed: the library may release blocks while the process ends.
LargeBlocks& Blocks()
{
    static LargeBlocks* blocks = new LargeBlocks;
    return *blocks;
}

std::atomic<PixelMemoryMode> g_mode{PixelMemoryMode::HugePagesReuse};

PixelMemoryMode Mode()
{
    return g_mode.load(std::memory_order_relaxed);
}

bool ServedLarge(size_t size)
{
    return size >= kLargeBlock && Mode() != PixelMemoryMode::System;
}

} // namespace

void* AcquirePixelMemory(size_t size)
{
    if (ServedLarge(size))
        return Blocks().Acquire(size, Mode());
    return std::malloc(size);
}

void* ResizePixelMemory(void* block, size_t size)
{
    if (!block)
        return AcquirePixelMemory(size);
    const size_t capacity = Blocks().Capacity(block);
    if (capacity == 0 && !ServedLarge(size))
        return std::realloc(block, size);
    if (capacity >= size)
        return block;
    // From a small block to a large one, or a large one outgrown: a new block and a copy.
    const size_t used = capacity ? capacity : malloc_usable_size(block);
    void* grown = AcquirePixelMemory(size);
    if (!grown)
        return nullptr;
    std::memcpy(grown, block, std::min(used, size));
    ReleasePixelMemory(block);
    return grown;
}

void ReleasePixelMemory(void* block)
{
    if (block && !Blocks().Release(block, Mode()))
        std::free(block);
}

void* AcquirePixelAligned(size_t size, size_t alignment)
{
    // Mapped blocks start on a huge page, which satisfies every alignment the library asks for.
    if (ServedLarge(size) && alignment <= kHugePage)
        return Blocks().Acquire(size, Mode());
    void* block = nullptr;
    if (posix_memalign(&block, std::max(alignment, sizeof(void*)), size ? size : 1) != 0)
        return nullptr;
    return block;
}

void ReleasePixelAligned(void* block)
{
    ReleasePixelMemory(block);
}

void InstallPixelMemory()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Blocks();
        MagickCore::SetMagickMemoryMethods(AcquirePixelMemory, ResizePixelMemory, ReleasePixelMemory);
        MagickCore::SetMagickAlignedMemoryMethods(AcquirePixelAligned, ReleasePixelAligned);
    });
}

void SetPixelMemoryMode(PixelMemoryMode mode)
{
    g_mode.store(mode, std::memory_order_relaxed);
}

void SetPixelMemoryCacheLimit(size_t bytes)
{
    Blocks().SetCacheLimit(bytes);
}

size_t GetPixelMemoryCacheLimit()
{
    return Blocks().CacheLimit();
}

void SetPixelMemoryCeiling(size_t bytes)
{
    Blocks().SetCeiling(bytes);
}

size_t GetPixelMemoryCeiling()
{
    return Blocks().Ceiling();
}

PixelMemoryStats GetPixelMemoryStats()
{
    return Blocks().Stats();
}
