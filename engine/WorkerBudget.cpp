#include "engine/WorkerBudget.h"

#include <windows.h>

#include <Magick++.h>

#include <algorithm>

namespace {

constexpr uint64_t kBytesPerPixel = 8;
constexpr uint64_t kSourceImages = 2;
constexpr uint64_t kOutputImages = 4;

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
    const uint64_t output = SaturatingMultiply(SaturatingMultiply(outColumns, outRows), kBytesPerPixel);
    return SaturatingAdd(SaturatingMultiply(source, kSourceImages), SaturatingMultiply(output, kOutputImages));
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
