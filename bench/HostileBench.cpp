// ombrix-bench hostile: how long the loads of hostile PNG files take and how much memory the
// process reached, beside a plain 12 MP file as the yardstick; the files are made on the spot.
#include "testkit/ProcessFigures.h"
#include "bench/Bench.h"

#include "engine/FileIO.h"
#include "engine/ImageFile.h"
#include "engine/ImageLibrary.h"
#include "testkit/PngBytes.h"

#include <windows.h>


#include <cstdio>
#include <cstdlib>

namespace {

using namespace pngbytes;

// One hostile or plain PNG: its bytes, the temporary file they are written to, one load time per
// round, and whether the last round's load succeeded.
struct Sample {
    const char* name;
    std::string bytes;
    std::string path;
    std::vector<double> ms;
    bool loaded = false;
};

long PeakMiB()
{
    return processfigures::PeakMiB();
}

int RunHostile(const std::vector<std::string>& args)
{
    int repeat = 5;
    // Stops one short of the end, so a trailing --repeat without a value is ignored.
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--repeat")
            repeat = std::atoi(args[i + 1].c_str());
    StartImageLibrary();
    std::string overlong = BlackPng(8, 8);
    // Puts a chunk whose length field says 2^31-1 bytes straight after the header chunk, while the
    // file ends soon after.
    overlong.insert(kSignature.size() + Header(8, 8).size(), BigEndian(0x7fffffffu) + "tEXtNote");
    std::vector<Sample> samples;
    samples.push_back({"plain 4000x3000", BlackPng(4000, 3000), "", {}});
    samples.push_back({"chunk of 2^31-1 bytes", overlong, "", {}});
    // The zTXt body is the keyword Note, its NUL separator, compression method 0, then a zlib
    // stream that inflates to 256 MiB (256 << 20 bytes) of the letter A.
    samples.push_back({"zTXt of 256 MiB", BlackPng(16, 16, Chunk("zTXt", std::string("Note\0\0", 6) + ZlibRun('A', 256ull << 20))), "", {}});
    // 225 million pixels, but rows of one colour compress to a small file.
    samples.push_back({"15000x15000 in 180 KB", BlackPng(15000, 15000), "", {}});

    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    for (size_t i = 0; i < samples.size(); ++i) {
        // GetTempPathA ends its path with a backslash, so the name is simply appended.
        samples[i].path = std::string(temp) + "ombrix-hostile-" + std::to_string(i) + ".png";
        if (!WriteFileReplacing(samples[i].path.c_str(), samples[i].bytes.data(), samples[i].bytes.size())) {
            std::fprintf(stderr, "cannot write %s\n", samples[i].path.c_str());
            return 1;
        }
    }
    // Interleaved, so that a slow phase of the machine touches every kind alike.
    for (int r = 0; r < repeat; ++r) {
        for (Sample& sample : samples) {
            // A fresh image per load, so no pixels from an earlier load are reused.
            Magick::Image image;
            double start = bench::NowMs();
            sample.loaded = DecodeImageFile(sample.path.c_str(), image);
            sample.ms.push_back(bench::NowMs() - start);
        }
    }
    std::printf("%-24s %10s %8s %8s\n", "file", "bytes", "loaded", "median ms");
    for (Sample& sample : samples) {
        std::printf("%-24s %10zu %8s %8.1f\n", sample.name, sample.bytes.size(), sample.loaded ? "yes" : "no",
                    bench::Median(sample.ms));
        DeleteFileA(sample.path.c_str());
    }
    // One peak for the whole process, so it reflects the hungriest sample rather than each one.
    std::printf("process peak %ld MiB\n", PeakMiB());
    return 0;
}

bench::Registration hostile("hostile", "[--repeat N]", RunHostile);

} // namespace
