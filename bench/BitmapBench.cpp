// Timings of the surface operations that run on every flat-button repaint.
#include "bench/Bench.h"

#include "base/GdiObjects.h"
#include "bitmaps/DibBlit.h"
#include "bitmaps/DibRotate.h"
#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A surface with every byte set from a simple pattern, so blends see varied alpha.
UniqueBitmap PatternSurface(int bits, int width, int height)
{
    // Any bits value other than 24 gives a 32-bit surface.
    UniqueBitmap surface(bits == 24 ? CreateDib24(nullptr, width, height) : CreateDib32(nullptr, width, height));
    DibView view;
    // When the pixels cannot be read, the surface is returned without the pattern. The byte value
    // i * 7 + 13 wraps modulo 256, so byte 1 is 20 and byte 40 is 293 - 256 = 37.
    if (ReadDibView(surface.get(), view))
        for (int i = 0; i < view.stride * view.height; ++i)
            view.bits[i] = static_cast<uint8_t>(i * 7 + 13);
    return surface;
}

int Rounds(const std::vector<std::string>& args, int fallback)
{
    // The first argument is the round count, raised to at least 1, so a non-number (which atoi
    // reads as 0) gives 1. With no argument the fallback is used.
    return args.empty() ? fallback : std::max(1, std::atoi(args[0].c_str()));
}

// Median microseconds per call of op over rounds samples of batch calls each.
template <class Op>
double MedianMicros(int rounds, int batch, Op op)
{
    std::vector<double> samples;
    for (int r = 0; r < rounds; ++r) {
        const double start = bench::NowMs();
        for (int i = 0; i < batch; ++i)
            op();
        // Each sample is the batch's elapsed milliseconds times 1000 divided by the batch size,
        // which is microseconds per call: 20 calls in 0.5 ms give 25 us.
        samples.push_back((bench::NowMs() - start) * 1000.0 / batch);
    }
    return bench::Median(samples);
}

int BlendCommand(const std::vector<std::string>& args)
{
    UniqueBitmap source = PatternSurface(32, 256, 256);
    UniqueBitmap dest = PatternSurface(32, 256, 256);
    const RECT all = {0, 0, 255, 255};
    // Each sample covers 20 calls; by default there are 31 samples.
    const double us = MedianMicros(Rounds(args, 31), 20, [&] { BlendDib(dest.get(), 0, 0, source.get(), all, 160); });
    std::printf("BlendDib 256x256 32-bit onto 32-bit, opacity 160: %.1f us per call (median)\n", us);
    return 0;
}

int RotateCommand(const std::vector<std::string>& args)
{
    UniqueBitmap canvas = PatternSurface(24, 64, 24);
    const double us = MedianMicros(Rounds(args, 31), 20, [&] {
        // The turned surface is freed inside the timed call, so every sample includes its creation
        // and its destruction. The angle is about 3π/2 radians.
        UniqueBitmap turned(RotateDib(canvas.get(), 4.712389f));
    });
    std::printf("RotateDib 64x24 24-bit canvas, quarter turn: %.1f us per call (median)\n", us);
    return 0;
}

// These objects register their commands during static initialisation, before main looks up
// argv[1].
bench::Registration blendReg("blend-dib", "[ROUNDS]  BlendDib of a 256x256 32-bit surface", BlendCommand);
bench::Registration rotateReg("rotate-dib", "[ROUNDS]  RotateDib of a 64x24 button canvas", RotateCommand);

} // namespace
