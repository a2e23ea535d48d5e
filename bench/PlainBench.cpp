// ombrix-bench chain-plain: the chain's library calls for one fixed option set in a plain loop, the
// yardstick for the chain's own overhead. ombrix-bench make-image: a test picture as a file.
#include "bench/Bench.h"
#include "bench/ChainArgs.h"
#include "bench/PlainChain.h"

#include "engine/FileIO.h"

#include <Magick++.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

namespace {

using bench::StartProcess;

// The chain's library calls for: resize to cover 1600 x 1200 and crop at the centre, a 10-pixel
// 3-D frame, rotation by 90 degrees, modulate 90/110/120, then a GIF with transparent colour
// 100,100,100, interlacing and the colour option. chain with
//   --set 1007=1 --set 1008=1 --set 1009=1 --set 1010=1600 --set 1011=1200 --set 1013=1
//   --set 1016=1 --set 1019=10 --set 1017=1 --set 1002=1 --set 1021=120 --set 1022=110 --set 1023=90
//   --border-color 646464 --gif-transparent 646464 --gif-interlace --gif-reduce
// runs the same work through the program.
int RunPlain(const std::vector<std::string>& args)
{
    if (args.empty()) {
        std::fprintf(stderr, "usage: ombrix-bench chain-plain IMAGE [--out FILE.gif] [--repeat N]\n");
        return 1;
    }
    std::string out;
    int repeat = 5;
    for (size_t i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--out")
            out = args[i + 1];
        else if (args[i] == "--repeat")
            repeat = std::max(1, std::atoi(args[i + 1].c_str()));
    }
    StartProcess();
    std::vector<double> load, resize, border, adjust, write;
    try {
        for (int i = 0; i < repeat; ++i) {
            double t0 = bench::NowMs();
            std::string bytes;
            if (!ReadWholeFile(args[0].c_str(), bytes)) {
                std::printf("load failed\n");
                return 2;
            }
            bench::PlainMarks marks;
            const std::string gif = bench::ConvertPlain(bytes, !out.empty(), &marks);
            if (!out.empty() && !WriteFileReplacing(out.c_str(), gif.data(), gif.size())) {
                std::printf("write failed\n");
                return 3;
            }
            const double t1 = marks.decoded, t2 = marks.resized, t3 = marks.bordered, t4 = marks.adjusted;
            double t5 = bench::NowMs();
            load.push_back(t1 - t0);
            resize.push_back(t2 - t1);
            border.push_back(t3 - t2);
            adjust.push_back(t4 - t3);
            write.push_back(t5 - t4);
        }
    } catch (const std::exception& e) {
        std::printf("chain failed: %s\n", e.what());
        return 4;
    }
    std::printf("load=%.1f resize=%.1f border=%.1f adjust=%.1f write=%.1f\n", bench::Median(load),
                bench::Median(resize), bench::Median(border), bench::Median(adjust), bench::Median(write));
    return 0;
}

// A width x height JPEG of smooth colour ramps with fine noise, like a photograph to the coders.
int MakeImage(const std::vector<std::string>& args)
{
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: ombrix-bench make-image OUT.jpg WIDTH HEIGHT\n");
        return 1;
    }
    const size_t width = std::strtoul(args[1].c_str(), nullptr, 10);
    const size_t height = std::strtoul(args[2].c_str(), nullptr, 10);
    if (!width || !height)
        return 1;
    StartProcess();
    std::vector<unsigned char> rgb(width * height * 3);
    unsigned seed = 1;
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) & 15) - 8;
            unsigned char* p = &rgb[(y * width + x) * 3];
            p[0] = static_cast<unsigned char>(std::clamp(static_cast<int>(x * 255 / width) + noise, 0, 255));
            p[1] = static_cast<unsigned char>(std::clamp(static_cast<int>(y * 255 / height) + noise, 0, 255));
            p[2] = static_cast<unsigned char>(std::clamp(static_cast<int>((x + y) * 127 / (width + height)) + noise, 0, 255));
        }
    Magick::Image image(width, height, "RGB", Magick::CharPixel, rgb.data());
    image.quality(90);
    Magick::Blob blob;
    image.write(&blob, "JPEG");
    return WriteFileReplacing(args[0].c_str(), blob.data(), blob.length()) ? 0 : 3;
}

bench::Registration plainReg("chain-plain", "IMAGE [--out FILE.gif] [--repeat N]", RunPlain);
bench::Registration makeReg("make-image", "OUT.jpg WIDTH HEIGHT", MakeImage);

} // namespace
