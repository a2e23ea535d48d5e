#include "engine/WorkerBudget.h"

#include <windows.h>

#include <Magick++.h>

#include <algorithm>

namespace {

constexpr uint64_t kBytesPerPixel = 8;
constexpr uint64_t kSourceImages = 2;
constexpr uint64_t kOutputImages = 4;
constexpr uint64_t kMiB = uint64_t(1) << 20;
// The GIF encoder's colour reduction, outside the pixel caches: a colour cache of 2^24 eight-byte
// entries per call, and the colour tree, whose nodes the reduction prunes to about 270000 of some
// 200 bytes.
constexpr uint64_t kEncoderFixedBytes = 128 * kMiB + 64 * kMiB;
// Per output pixel: the colour index a palette image adds to its cache (2 bytes at Q16), and the
// encoded bytes, held twice (the library's blob and our copy of it) with room for the blob's growth.
constexpr uint64_t kEncoderBytesPerPixel = 2 + 4;

uint64_t SaturatingMultiply(uint64_t a, uint64_t b)
{
    if (a != 0 && b > UINT64_MAX / a)
        return UINT64_MAX;
    return a * b;
}

uint64_t SaturatingAdd(uint64_t a, uint64_t b)
{
    return b > UINT64_MAX - a ? UINT64_MAX : a + b;
}

} // namespace

uint64_t EstimateBytesPerFile(uint64_t columns, uint64_t rows, uint64_t outColumns, uint64_t outRows)
{
    const uint64_t source = SaturatingMultiply(SaturatingMultiply(columns, rows), kBytesPerPixel);
    const uint64_t outputPixels = SaturatingMultiply(outColumns, outRows);
    const uint64_t output = SaturatingMultiply(outputPixels, kBytesPerPixel);
    const uint64_t chain = SaturatingAdd(SaturatingMultiply(source, kSourceImages), SaturatingMultiply(output, kOutputImages));
    const uint64_t encoder = SaturatingAdd(kEncoderFixedBytes, SaturatingMultiply(outputPixels, kEncoderBytesPerPixel));
    return std::max(chain, SaturatingAdd(output, encoder));
}

int ChooseWorkerCount(unsigned cores, uint64_t memoryLimit, uint64_t bytesPerFile, size_t files)
{
    uint64_t count = std::max(cores, 1u);
    if (bytesPerFile > 0)
        count = std::min<uint64_t>(count, memoryLimit / bytesPerFile);
    count = std::min<uint64_t>(count, files);
    return static_cast<int>(std::max<uint64_t>(count, 1));
}

unsigned CountCores()
{
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process) {
        unsigned n = 0;
        for (; process; process &= process - 1)
            ++n;
        return n;
    }
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return std::max<unsigned>(info.dwNumberOfProcessors, 1);
}

uint64_t ImageLibraryMemoryLimit()
{
    return static_cast<uint64_t>(MagickCore::GetMagickResourceLimit(MagickCore::MemoryResource));
}

uint64_t MemoryBudgetFor(uint64_t physicalBytes, uint64_t cap)
{
    if (physicalBytes == 0)
        return cap;
    return std::min(cap, physicalBytes / 2);
}

uint64_t PhysicalMemoryBytes()
{
    MEMORYSTATUSEX status = {};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status))
        return 0;
    return status.ullTotalPhys;
}

void MemoryBudget::Acquire(uint64_t bytes)
{
    std::unique_lock<std::mutex> guard(m_lock);
    m_freed.wait(guard, [&] { return m_holders == 0 || (m_used <= m_limit && bytes <= m_limit - m_used); });
    m_used += bytes;
    ++m_holders;
}

void MemoryBudget::Release(uint64_t bytes)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_used -= std::min(bytes, m_used);
        --m_holders;
    }
    m_freed.notify_all();
}
