/*
 * Combines a rectangle of one surface into another. Each public call reads both bitmaps through
 * ReadPair, clips the placement with ClipBlit and runs one kernel over the resulting BlitRun.
 * ForEachRow hands each kernel the matching row starts, so kernels only walk run.width pixels.
 * Copies move bytes or mix by source alpha, blends weight by opacity times source alpha, and keyed
 * variants skip source pixels equal to the key.
 */
#include "bitmaps/DibBlit.h"

#include <cstring>

namespace {

// Exactly x / 255 rounded down for every x up to 255 x 255, without a division.
inline int Div255(int x)
{
    // Adding 1 and x >> 8 corrects a plain shift by 256: 255 x 255 = 65025 gives (65025 + 1 + 254)
    // >> 8 = 255, and 254 gives 255 >> 8 = 0.
    return (x + 1 + (x >> 8)) >> 8;
}

// Weighted mean with a in 0..255 as the source's weight: a = 255 gives s and a = 0 gives d, while
// s = 200, d = 100, a = 128 gives 38300 / 255 = 150.
inline uint8_t Mix(int s, int d, int a)
{
    return static_cast<uint8_t>(Div255(s * a + d * (255 - a)));
}

inline bool Matches(const uint8_t* p, BgrPixel key)
{
    return p[0] == key.blue && p[1] == key.green && p[2] == key.red;
}

// Calls rowOp(destinationPixel, sourcePixel) for every row of the run.
template <class RowOp>
void ForEachRow(const DibView& destination, const DibView& source, const BlitRun& run, RowOp rowOp)
{
    for (int r = 0; r < run.height; ++r)
        rowOp(destination.Pixel(run.x, run.y + r), source.Pixel(run.sourceLeft, run.sourceTop + r));
}

// Reads both bitmaps; false unless both are DIB sections with at least (exactly, when keyed) 24 bits.
bool ReadPair(HBITMAP destination, HBITMAP source, DibView& d, DibView& s, bool only24)
{
    if (!ReadSurfaceView(source, s) || !ReadSurfaceView(destination, d))
        return false;
    return !only24 || (s.bitsPerPixel == 24 && d.bitsPerPixel == 24);
}

} // namespace

int ClipBlit(const DibView& destination, int x0, int y0, const DibView& source, const RECT& sourceRect,
             BlitRun& run)
{
    // Cleared first so that every early return leaves width and height 0.
    run = BlitRun();
    // 64-bit arithmetic: no placement can overflow.
    int64_t left = sourceRect.left, top = sourceRect.top, right = sourceRect.right, bottom = sourceRect.bottom;
    int64_t x = x0, y = y0;
    const int64_t w = right - left + 1;
    const int64_t h = bottom - top + 1;
    // The placement is refused when it starts at or past the destination's far edge, or when x + w
    // or y + h is below zero.
    if (x + w < 0 || x >= destination.width || y + h < 0 || y >= destination.height)
        return 0;

    // A source rectangle starting left of the source moves the placement right by as much: left -3
    // with x 10 becomes left 0, x 13.
    if (left < 0) {
        x -= left;
        left = 0;
    }
    if (top < 0) {
        y -= top;
        top = 0;
    }
    if (right > source.width - 1)
        right = source.width - 1;
    if (bottom > source.height - 1)
        bottom = source.height - 1;

    // Last destination column and row the run would reach. With destination width 100, x = 90 and
    // columns 0..19, rightEdge is 109, so right drops by 10 to 9 and the run is 10 wide.
    const int64_t rightEdge = x + (right - left);
    const int64_t bottomEdge = y + (bottom - top);
    // A negative placement skips that many source columns: x = -5 over columns 0..19 gives left 5,
    // x 0 and a run 15 wide.
    if (x < 0) {
        left -= x;
        x = 0;
    }
    if (y < 0) {
        top -= y;
        y = 0;
    }
    if (rightEdge > destination.width - 1) {
        right -= rightEdge - (destination.width - 1);
        if (right < left)
            return 0;
    }
    if (bottomEdge > destination.height - 1) {
        bottom -= bottomEdge - (destination.height - 1);
        if (bottom < top)
            return 0;
    }
    // The result is 1 with the empty run set at the start.
    if (left > right || top > bottom)
        return 1;

    run.sourceLeft = static_cast<int>(left);
    run.sourceTop = static_cast<int>(top);
    run.x = static_cast<int>(x);
    run.y = static_cast<int>(y);
    run.width = static_cast<int>(right - left + 1);
    run.height = static_cast<int>(bottom - top + 1);
    return 1;
}

// Equal pixel sizes copy whole rows, and a 24-bit source into 32 bits gets alpha 255. The
// remaining case, a 32-bit source onto 24 bits, mixes by source alpha.
void BlitPixels(const DibView& destination, const DibView& source, const BlitRun& run)
{
    const int sb = source.bytesPerPixel;
    const int db = destination.bytesPerPixel;
    const int n = run.width;
    if (sb == db) {
        ForEachRow(destination, source, run, [&](uint8_t* d, const uint8_t* s) { memmove(d, s, static_cast<size_t>(n) * sb); });
    } else if (sb == 3) {
        ForEachRow(destination, source, run, [&](uint8_t* d, const uint8_t* s) {
            for (int i = 0; i < n; ++i, d += 4, s += 3) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                d[3] = 255;
            }
        });
    } else {
        ForEachRow(destination, source, run, [&](uint8_t* d, const uint8_t* s) {
            for (int i = 0; i < n; ++i, d += 3, s += 4) {
                const int a = s[3];
                d[0] = Mix(s[0], d[0], a);
                d[1] = Mix(s[1], d[1], a);
                d[2] = Mix(s[2], d[2], a);
            }
        });
    }
}

void BlitKeyedPixels(const DibView& destination, const DibView& source, const BlitRun& run, BgrPixel key)
{
    const int n = run.width;
    ForEachRow(destination, source, run, [&](uint8_t* d, const uint8_t* s) {
        for (int i = 0; i < n; ++i, d += 3, s += 3) {
            // Key pixels leave the destination as it was; the stride of 3 on both sides needs
            // 24-bit views, which BlitDibKeyed requires through ReadPair.
            if (!Matches(s, key)) {
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
        }
    });
}

namespace {

// The blend of both operations for a destination of DB bytes per pixel; keyed only matters for a
// 24-bit source.
template <int DB>
void BlendInto(const DibView& destination, const DibView& source, const BlitRun& run, int opacity, bool keyed,
               BgrPixel key)
{
    const int n = run.width;
    if (source.bytesPerPixel == 3) {
        ForEachRow(destination, source, run, [&](uint8_t* d, const uint8_t* s) {
            for (int i = 0; i < n; ++i, d += DB, s += 3) {
                if (keyed && Matches(s, key))
                    continue;
                d[0] = Mix(s[0], d[0], opacity);
                d[1] = Mix(s[1], d[1], opacity);
                d[2] = Mix(s[2], d[2], opacity);
            }
        });
    } else {
        ForEachRow(destination, source, run, [&](uint8_t* d, const uint8_t* s) {
            for (int i = 0; i < n; ++i, d += DB, s += 4) {
                // Source alpha scaled by opacity: alpha 255 with opacity 128 gives 128, and alpha
                // 128 with opacity 255 gives Div255(32640) = 128.
                const int a = Div255(s[3] * opacity);
                d[0] = Mix(s[0], d[0], a);
                d[1] = Mix(s[1], d[1], a);
                d[2] = Mix(s[2], d[2], a);
                // A 32-bit destination also mixes its alpha toward the source alpha with the same
                // weight.
                if (DB == 4)
                    d[3] = Mix(s[3], d[3], a);
            }
        });
    }
}

void Blend(const DibView& destination, const DibView& source, const BlitRun& run, int opacity, bool keyed,
           BgrPixel key)
{
    if (destination.bytesPerPixel == 4)
        BlendInto<4>(destination, source, run, opacity, keyed, key);
    else
        BlendInto<3>(destination, source, run, opacity, keyed, key);
}

} // namespace

void BlendPixels(const DibView& destination, const DibView& source, const BlitRun& run, BYTE opacity)
{
    Blend(destination, source, run, opacity, false, BgrPixel{});
}

void BlendKeyedPixels(const DibView& destination, const DibView& source, const BlitRun& run, BYTE opacity,
                      BgrPixel key)
{
    Blend(destination, source, run, opacity, true, key);
}

namespace {

// Reads, checks and clips, then runs the kernel on what is left.
template <class Kernel>
int RunBlit(HBITMAP destination, int x, int y, HBITMAP source, const RECT& sourceRect, bool only24, Kernel kernel)
{
    DibView d, s;
    BlitRun run;
    // ClipBlit returning 0 makes the result 0. An empty run still reaches the kernel, which then
    // draws nothing and the result is 1.
    if (!ReadPair(destination, source, d, s, only24) || !ClipBlit(d, x, y, s, sourceRect, run))
        return 0;
    kernel(d, s, run);
    return 1;
}

} // namespace

int BlitDib(HBITMAP destination, int x, int y, HBITMAP source, const RECT& sourceRect)
{
    return RunBlit(destination, x, y, source, sourceRect, false, BlitPixels);
}

int BlitDibKeyed(HBITMAP destination, int x, int y, HBITMAP source, const RECT& sourceRect, COLORREF key)
{
    return RunBlit(destination, x, y, source, sourceRect, true,
                   [&](const DibView& d, const DibView& s, const BlitRun& run) { BlitKeyedPixels(d, s, run, ColorRefToBgr(key)); });
}

int BlendDib(HBITMAP destination, int x, int y, HBITMAP source, const RECT& sourceRect, BYTE opacity)
{
    return RunBlit(destination, x, y, source, sourceRect, false,
                   [&](const DibView& d, const DibView& s, const BlitRun& run) { BlendPixels(d, s, run, opacity); });
}

int BlendDibKeyed(HBITMAP destination, int x, int y, HBITMAP source, const RECT& sourceRect, BYTE opacity,
                  COLORREF key)
{
    // The 24-bit requirement is off, so unlike BlitDibKeyed this accepts 32-bit surfaces; the key
    // then only affects a 24-bit source.
    return RunBlit(destination, x, y, source, sourceRect, false, [&](const DibView& d, const DibView& s, const BlitRun& run) {
        BlendKeyedPixels(d, s, run, opacity, ColorRefToBgr(key));
    });
}
