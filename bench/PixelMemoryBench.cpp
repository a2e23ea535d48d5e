// ombrix-bench pixel-memory: one picture through the plain chain's library calls, file after file,
// with the image library's memory served by the C library, by mappings of its own, by mappings
// advised for huge pages, and by those with freed blocks reused, interleaved in one process;
// medians, page faults, and a check that every way writes the same GIF bytes.
#include "testkit/ProcessFigures.h"
#include "bench/Bench.h"
#include "bench/PlainChain.h"

#include "engine/FileIO.h"
#include "engine/ImageLibrary.h"
#include "engine/PixelMemory.h"

#include <Magick++.h>

#include <windows.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

long MinorFaults()
{
    return processfigures::MinorFaults();
}

struct ThreadRun {
    const std::string* bytes;
    std::string gif;
    bool failed = false;
};

DWORD WINAPI ConvertOnThread(LPVOID param)
{
    auto* run = static_cast<ThreadRun*>(param);
    try {
        run->gif = bench::ConvertPlain(*run->bytes);
    } catch (...) {
        run->failed = true;
    }
    return 0;
}

// threads copies of the file side by side, one per thread; the GIF of the first.
std::string ConvertSideBySide(const std::string& bytes, int threads)
{
    if (threads <= 1)
        return bench::ConvertPlain(bytes);
    std::vector<ThreadRun> runs(threads);
    std::vector<HANDLE> handles;
    for (ThreadRun& run : runs) {
        run.bytes = &bytes;
        HANDLE h = CreateThread(nullptr, 8u << 20, ConvertOnThread, &run, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        if (h)
            handles.push_back(h);
    }
    WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), TRUE, INFINITE);
    for (HANDLE h : handles)
        CloseHandle(h);
    for (const ThreadRun& run : runs)
        if (run.failed || run.gif != runs[0].gif || handles.size() != runs.size())
            throw std::runtime_error("a side-by-side conversion failed or differed");
    return runs[0].gif;
}

struct Way {
    const char* name;
    PixelMemoryMode mode;
    std::vector<double> ms;
    std::vector<double> faults;
    std::string gif;
};

const char kUsage[] = "IMAGE [--repeat N] [--threads N] [--keep-mb N]";

// With --threads N each sample is N copies converted side by side on N threads; the figure is
// then the wall time for all of them. --keep-mb: the most freed memory kept for reuse.
int RunPixelMemory(const std::vector<std::string>& args)
{
    if (args.empty()) {
        std::fprintf(stderr, "usage: ombrix-bench pixel-memory %s\n", kUsage);
        return 1;
    }
    int repeat = 5, threads = 1;
    for (size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--repeat")
            repeat = std::max(1, std::atoi(args[i + 1].c_str()));
        else if (args[i] == "--threads")
            threads = std::max(1, std::atoi(args[i + 1].c_str()));
        else if (args[i] == "--keep-mb")
            SetPixelMemoryCacheLimit(static_cast<size_t>(std::max(0, std::atoi(args[i + 1].c_str()))) << 20);
    }
    InstallPixelMemory();
    StartImageLibrary();
    std::string bytes;
    if (!ReadWholeFile(args[0].c_str(), bytes)) {
        std::printf("load failed\n");
        return 2;
    }
    Way ways[] = {{"system", PixelMemoryMode::System, {}, {}, {}},
                  {"mapped", PixelMemoryMode::Mapped, {}, {}, {}},
                  {"huge-pages", PixelMemoryMode::HugePages, {}, {}, {}},
                  {"mapped+reuse", PixelMemoryMode::MappedReuse, {}, {}, {}},
                  {"huge-pages+reuse", PixelMemoryMode::HugePagesReuse, {}, {}, {}}};
    bool identical = true;
    try {
        // One round first, unmeasured, so that the coders are loaded and the reuse has blocks.
        for (int round = -1; round < repeat; ++round)
            for (Way& way : ways) {
                SetPixelMemoryMode(way.mode);
                const long faults = MinorFaults();
                const double start = bench::NowMs();
                std::string gif = ConvertSideBySide(bytes, threads);
                const double ms = bench::NowMs() - start;
                if (round < 0)
                    continue;
                way.ms.push_back(ms);
                way.faults.push_back(static_cast<double>(MinorFaults() - faults));
                if (way.gif.empty())
                    way.gif = gif;
                identical = identical && gif == ways[0].gif && gif == way.gif;
            }
    } catch (const std::exception& e) {
        std::printf("chain failed: %s\n", e.what());
        return 4;
    }
    std::printf("threads=%d memory_limit_mb=%llu\n", threads,
                static_cast<unsigned long long>(MagickCore::GetMagickResourceLimit(MagickCore::MemoryResource) >> 20));
    const double base = bench::Median(ways[0].ms);
    for (Way& way : ways)
        std::printf("%-18s ms=%.1f ratio=%.2f faults=%.0f\n", way.name, bench::Median(way.ms),
                    base > 0 ? bench::Median(way.ms) / base : 0.0, bench::Median(way.faults));
    const PixelMemoryStats stats = GetPixelMemoryStats();
    std::printf("mapped=%llu reused=%llu kept_mb=%llu peak_mb=%ld gif_bytes=%zu identical=%s\n",
                static_cast<unsigned long long>(stats.mapped), static_cast<unsigned long long>(stats.reused),
                static_cast<unsigned long long>(stats.keptBytes >> 20), processfigures::PeakMiB(), ways[0].gif.size(),
                identical ? "yes" : "no");
    return identical ? 0 : 5;
}

bench::Registration pixelMemoryReg("pixel-memory", kUsage, RunPixelMemory);

} // namespace
