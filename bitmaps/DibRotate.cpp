/*
 * Turns a surface by inverse mapping. The bounds of the turned rectangle are found at four times
 * the resolution. Each cell of a zeroed 32-bit intermediate of that size then takes the source
 * pixel it maps back to. Each 4 x 4 block is averaged into the result, so edge alpha reflects
 * coverage.
 */
#include "bitmaps/DibRotate.h"

#include "base/GdiObjects.h"
#include "bitmaps/DibSurface.h"

#include <cmath>
#include <cstring>

namespace {

// Truncates towards zero, then moves one step outwards (down for lower bounds, up for upper
// ones) when there was a fraction.
LONG RoundOutwards(double value, bool lower)
{
    // For -2.3 a lower bound becomes -3 and for 2.3 an upper bound 3; whole values such as 5.0 are
    // kept.
    const double whole = std::trunc(value);
    LONG result = static_cast<LONG>(whole);
    if (value != whole)
        result += lower ? -1 : 1;
    return result;
}

} // namespace

void GetRotatedBounds(int width, int height, int scale, double s, double c, RECT* bounds)
{
    const double w = static_cast<double>(width * scale);
    const double h = static_cast<double>(height * scale);
    double left, top, right, bottom;
    // Each branch takes the extremes of the turned corners (x c - y s, x s + y c) for one sign
    // quadrant. At angle 0 the c > 0 branch gives 0, 0, w, h, so width 10 at scale 4 yields right
    // 40.
    if (s > 0 && c > 0) {
        left = -h * s;
        top = 0;
        right = w * c;
        bottom = w * s + h * c;
    } else if (s > 0) {
        left = w * c - h * s;
        top = h * c;
        right = 0;
        bottom = w * s;
    } else if (c > 0) {
        left = 0;
        top = w * s;
        right = w * c - h * s;
        bottom = h * c;
    } else {
        left = w * c;
        top = w * s + h * c;
        right = -h * s;
        bottom = 0;
    }
    bounds->left = RoundOutwards(left, true);
    bounds->top = RoundOutwards(top, true);
    bounds->right = RoundOutwards(right, false);
    bounds->bottom = RoundOutwards(bottom, false);
}

// 2.5 gives 2, 2.6 gives 3 and -2.5 gives -2.
int RoundHalfTowardZero(double value)
{
    const double whole = std::trunc(value);
    int result = static_cast<int>(whole);
    const double fraction = value - whole;
    if (fraction > 0.5)
        ++result;
    else if (fraction < -0.5)
        --result;
    return result;
}

void SampleRotated(const DibView& source, const DibView& intermediate, const RECT& bounds, float s, float c)
{
    // 16.16 source coordinates; one quarter-pixel step of the intermediate adds c or s x 16384.
    // 64-bit sums keep large sources exact where 32 bits would overflow.
    const int64_t cF = static_cast<int64_t>(c * 16384.0);
    const int64_t sF = static_cast<int64_t>(s * 16384.0);
    // Cell (u, v) samples the inverse turn of quarter-unit point (bounds.left + u, bounds.top +
    // v). Multiplying by 16384 turns quarter pixels into 16.16 whole pixels, so xs >> 16 is the
    // source column.
    int64_t rowX = static_cast<int64_t>((bounds.left * static_cast<double>(c) + bounds.top * static_cast<double>(s)) * 16384.0);
    int64_t rowY = static_cast<int64_t>((bounds.top * static_cast<double>(c) - bounds.left * static_cast<double>(s)) * 16384.0);
    const int sb = source.bytesPerPixel;
    for (int v = 0; v < intermediate.height; ++v, rowX += sF, rowY += cF) {
        int64_t xs = rowX;
        int64_t ys = rowY;
        uint8_t* out = intermediate.Row(v);
        for (int u = 0; u < intermediate.width; ++u, xs += cF, ys -= sF, out += 4) {
            const int64_t col = xs >> 16;
            const int64_t row = ys >> 16;
            // Cells mapping off the source keep their zero bytes.
            if (col < 0 || col >= source.width || row < 0 || row >= source.height)
                continue;
            const uint8_t* p = source.Pixel(static_cast<int>(col), static_cast<int>(row));
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
            out[3] = sb == 4 ? p[3] : 255;
        }
    }
}

void AverageBlocks4(const DibView& intermediate, const DibView& result)
{
    for (int v = 0; v < result.height; ++v) {
        uint8_t* out = result.Row(v);
        for (int u = 0; u < result.width; ++u, out += 4) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const uint8_t* p = intermediate.Pixel(4 * u, 4 * v + k);
                for (int j = 0; j < 4; ++j, p += 4) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                    sum[3] += p[3];
                }
            }
            for (int ch = 0; ch < 4; ++ch)
                out[ch] = static_cast<uint8_t>(sum[ch] >> 4);
        }
    }
}

HBITMAP RotateDib(HBITMAP source, float angle, POINT* point)
{
    DibView from;
    if (!ReadSurfaceView(source, from))
        return nullptr;
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    RECT bounds;
    GetRotatedBounds(from.width, from.height, 4, s, c, &bounds);

    // point is written before the size checks and allocations, so it changes even when null is
    // returned later.
    if (point) {
        const double px = point->x + 0.5;
        const double py = point->y + 0.5;
        // Pixel centre minus where the turn sends it, offset by the bounds' origin in whole
        // pixels; at angle 0 this is 0.
        const double x = px - (c * px - s * py) + bounds.left / 4.0;
        const double y = py - (s * px + c * py) + bounds.top / 4.0;
        point->x = RoundHalfTowardZero(x);
        point->y = RoundHalfTowardZero(y);
    }

    const int64_t w4 = static_cast<int64_t>(bounds.right) - bounds.left + 1;
    const int64_t h4 = static_cast<int64_t>(bounds.bottom) - bounds.top + 1;
    if (w4 > INT32_MAX || h4 > INT32_MAX)
        return nullptr;
    // A new section starts all zero: pixels no source pixel covers stay transparent black.
    UniqueBitmap intermediate(CreateDib32(nullptr, static_cast<int>(w4), static_cast<int>(h4)));
    DibView quarter;
    if (!ReadDibView(intermediate.get(), quarter))
        return nullptr;
    SampleRotated(from, quarter, bounds, s, c);

    // Quarter sizes are truncated: 41 x 41 gives 10 x 10, so every 4 x 4 block lies inside the
    // intermediate.
    UniqueBitmap result(CreateDib32(nullptr, static_cast<int>(w4 / 4), static_cast<int>(h4 / 4)));
    DibView to;
    if (!ReadDibView(result.get(), to))
        return nullptr;
    AverageBlocks4(quarter, to);
    return result.release();
}
