// Small surfaces for the bitmap tests: made, filled with a sentinel, read and compared byte by byte.
#pragma once

#include "tests/support/Gtest.h"

#include "base/GdiObjects.h"
#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"

#include <cstdint>
#include <vector>

namespace bmtest {

constexpr uint8_t kSentinel = 0xA5;

// A surface of the depth (24 or 32) with every byte, the row padding included, set to fill.
inline UniqueBitmap MakeSurface(int bits, int width, int height, uint8_t fill = kSentinel)
{
    UniqueBitmap bitmap(bits == 24 ? CreateDib24(nullptr, width, height) : CreateDib32(nullptr, width, height));
    DibView view;
    if (ReadDibView(bitmap.get(), view))
        memset(view.bits, fill, static_cast<size_t>(view.stride) * view.height);
    return bitmap;
}

inline DibView ViewOf(HBITMAP bitmap)
{
    DibView view;
    EXPECT_TRUE(ReadDibView(bitmap, view));
    return view;
}

inline std::vector<uint8_t> Snapshot(HBITMAP bitmap)
{
    const DibView view = ViewOf(bitmap);
    return std::vector<uint8_t>(view.bits, view.bits + static_cast<size_t>(view.stride) * view.height);
}

// The pixel's blue, green, red (and alpha for 32 bits) as 0xAARRGGBB (alpha 0 for 24 bits).
inline uint32_t PixelAt(HBITMAP bitmap, int x, int y)
{
    const DibView view = ViewOf(bitmap);
    const uint8_t* p = view.Pixel(x, y);
    return (view.bytesPerPixel == 4 ? uint32_t{p[3]} << 24 : 0) | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

inline void PutPixel(HBITMAP bitmap, int x, int y, uint32_t argb)
{
    const DibView view = ViewOf(bitmap);
    uint8_t* p = view.Pixel(x, y);
    p[0] = static_cast<uint8_t>(argb);
    p[1] = static_cast<uint8_t>(argb >> 8);
    p[2] = static_cast<uint8_t>(argb >> 16);
    if (view.bytesPerPixel == 4)
        p[3] = static_cast<uint8_t>(argb >> 24);
}

// Every byte outside the inclusive rectangle (row padding included) is as in before.
inline void ExpectUnchangedOutside(HBITMAP bitmap, const std::vector<uint8_t>& before, RECT inside)
{
    const DibView view = ViewOf(bitmap);
    for (int y = 0; y < view.height; ++y)
        for (int i = 0; i < view.stride; ++i) {
            const int x = i / view.bytesPerPixel;
            const bool pixelInside = i < view.width * view.bytesPerPixel && x >= inside.left && x <= inside.right &&
                                     y >= inside.top && y <= inside.bottom;
            const size_t at = static_cast<size_t>(y) * view.stride + i;
            if (!pixelInside) {
                ASSERT_EQ(before[at], view.bits[at]) << "byte " << i << " of row " << y;
            }
        }
}

// Every pixel of the inclusive rectangle is value (as PixelAt reads it).
inline void ExpectArea(HBITMAP bitmap, const RECT& area, uint32_t value)
{
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            ASSERT_EQ(value, PixelAt(bitmap, x, y)) << x << "," << y;
}

inline void ExpectSize(HBITMAP bitmap, int width, int height)
{
    const SIZE size = GetBitmapSize(bitmap);
    EXPECT_EQ(width, size.cx);
    EXPECT_EQ(height, size.cy);
}

// The whole surface as it was.
inline void ExpectUnchanged(HBITMAP bitmap, const std::vector<uint8_t>& before)
{
    ExpectUnchangedOutside(bitmap, before, RECT{1, 1, 0, 0});
}

// An 8-bit DIB section and a device-dependent bitmap: both refused by the surface operations.
inline UniqueBitmap MakeEightBitDib(int width, int height)
{
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info = {};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    void* bits = nullptr;
    return UniqueBitmap(
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
}

inline UniqueBitmap MakeDeviceBitmap(int width, int height)
{
    HDC screen = GetDC(nullptr);
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen, width, height));
    ReleaseDC(nullptr, screen);
    return bitmap;
}

} // namespace bmtest
