/*
 * Paints into a surface's pixel memory through a view. Every kernel first clips its inclusive
 * rectangle with ClipToView. It then writes the same pixel bytes across each row with StoreRun.
 * The frame is four band fills plus an optional interior fill, and the public calls only read the
 * view and pass it on.
 */
#include "bitmaps/DibFill.h"

#include "bitmaps/DibSurface.h"

#include <algorithm>
#include <cstring>

namespace {

// Clips an inclusive rectangle to the view; false when nothing of it is left.
bool ClipToView(const DibView& view, RECT& rect)
{
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min<LONG>(rect.right, view.width - 1);
    rect.bottom = std::min<LONG>(rect.bottom, view.height - 1);
    return rect.left <= rect.right && rect.top <= rect.bottom;
}

// Writes one pixel's bytes across a run of a row.
void StoreRun(uint8_t* p, int count, int bytesPerPixel, const uint8_t* pixel)
{
    // Copies bytesPerPixel bytes, so a 24-bit view takes blue, green and red and drops the alpha
    // byte.
    for (int i = 0; i < count; ++i, p += bytesPerPixel)
        memcpy(p, pixel, bytesPerPixel);
}

void PixelBytes(COLORREF color, uint8_t pixel[4])
{
    // ColorRefToPixel32 yields 0xFFRRGGBB; taking bytes from the low end gives memory order blue,
    // green, red, then alpha 255.
    const uint32_t value = ColorRefToPixel32(color);
    pixel[0] = static_cast<uint8_t>(value);
    pixel[1] = static_cast<uint8_t>(value >> 8);
    pixel[2] = static_cast<uint8_t>(value >> 16);
    pixel[3] = static_cast<uint8_t>(value >> 24);
}

} // namespace

// The rectangle is taken by value, so clipping leaves the caller's copy alone.
void FillPixels(const DibView& view, RECT rect, COLORREF color)
{
    if (!ClipToView(view, rect))
        return;
    uint8_t pixel[4];
    PixelBytes(color, pixel);
    const int count = rect.right - rect.left + 1;
    for (int y = rect.top; y <= rect.bottom; ++y)
        StoreRun(view.Pixel(rect.left, y), count, view.bytesPerPixel, pixel);
}

void FillGradientPixels(const DibView& view, RECT rect, COLORREF top, COLORREF bottom)
{
    if (!ClipToView(view, rect))
        return;
    // n is the clipped row count minus one, so the first clipped row gets top exactly. A single
    // row (n = 0) keeps step 0 and stays top.
    const int n = rect.bottom - rect.top;
    const int from[3] = {GetBValue(top), GetGValue(top), GetRValue(top)};
    const int to[3] = {GetBValue(bottom), GetGValue(bottom), GetRValue(bottom)};
    // The step is held in single precision, the running value in double: over four rows from 0
    // to 100 this gives 0, 33, 66, 99.
    float step[3] = {0, 0, 0};
    double value[3];
    for (int ch = 0; ch < 3; ++ch) {
        if (n > 0)
            step[ch] = static_cast<float>(static_cast<double>(to[ch] - from[ch]) / n);
        value[ch] = from[ch];
    }
    uint8_t pixel[4] = {0, 0, 0, 255};
    const int count = rect.right - rect.left + 1;
    for (int y = rect.top; y <= rect.bottom; ++y) {
        for (int ch = 0; ch < 3; ++ch) {
            pixel[ch] = static_cast<uint8_t>(std::clamp(static_cast<int>(value[ch]), 0, 255));
            value[ch] += step[ch];
        }
        StoreRun(view.Pixel(rect.left, y), count, view.bytesPerPixel, pixel);
    }
}

void DrawFramePixels(const DibView& view, const RECT& r, COLORREF interior, COLORREF topLeft,
                     COLORREF bottomRight, int d)
{
    // The order decides the corners: left corners take topLeft, right corners bottomRight.
    FillPixels(view, RECT{r.left, r.top, r.right, r.top + d - 1}, topLeft);
    FillPixels(view, RECT{r.left, r.bottom - d + 1, r.right, r.bottom}, bottomRight);
    FillPixels(view, RECT{r.left, r.top, r.left + d - 1, r.bottom}, topLeft);
    FillPixels(view, RECT{r.right - d + 1, r.top, r.right, r.bottom}, bottomRight);
    // With thickness 0 the bands have bottom or right before top or left, so ClipToView rejects
    // them and only the interior, all of r, is filled.
    if (interior != kNoColor)
        FillPixels(view, RECT{r.left + d, r.top + d, r.right - d, r.bottom - d}, interior);
}

int FillDibRect(HBITMAP surface, const RECT* rect, COLORREF color)
{
    DibView view;
    if (!ReadSurfaceView(surface, view))
        return 0;
    RECT whole;
    // Inclusive rectangle of the whole surface.
    GetBitmapRect(surface, &whole);
    FillPixels(view, rect ? *rect : whole, color);
    return 1;
}

int FillDibGradient(HBITMAP surface, const RECT& rect, COLORREF top, COLORREF bottom)
{
    DibView view;
    if (!ReadSurfaceView(surface, view))
        return 0;
    FillGradientPixels(view, rect, top, bottom);
    return 1;
}

int DrawDibFrame(HBITMAP surface, const RECT& rect, COLORREF interior, COLORREF topLeft,
                 COLORREF bottomRight, int thickness)
{
    DibView view;
    // An unreadable surface is skipped and the result still 1.
    if (ReadSurfaceView(surface, view))
        DrawFramePixels(view, rect, interior, topLeft, bottomRight, thickness);
    return 1;
}
