/*
 * Creates top-down 24- and 32-bit DIB sections and converts colours, palette sizes and bitmap
 * extents used by the bitmap routines.
 */
#include "bitmaps/DibSurface.h"

namespace {

HBITMAP CreateTopDownDib(HDC dc, int width, int height, WORD bitCount)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so row 0 is the top row.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    // Non-positive sizes give null without creating a section.
    if (width <= 0 || height <= 0)
        return nullptr;
    void* bits = nullptr;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

} // namespace

HBITMAP CreateDib24(HDC dc, int width, int height)
{
    return CreateTopDownDib(dc, width, height, 24);
}

HBITMAP CreateDib32(HDC dc, int width, int height)
{
    return CreateTopDownDib(dc, width, height, 32);
}

int GetDibColorCount(const BITMAPINFOHEADER& header)
{
    // A nonzero biClrUsed wins; otherwise palettes of 2, 16 and 256 for 1, 4 and 8 bits, and 0 for
    // deeper formats.
    if (header.biClrUsed != 0)
        return static_cast<int>(header.biClrUsed);
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

uint32_t ColorRefToPixel32(COLORREF color)
{
    // COLORREF keeps red in its low byte; here red moves to bits 16..23 under alpha 255.
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
           (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

BgrPixel ColorRefToBgr(COLORREF color)
{
    return BgrPixel{GetBValue(color), GetGValue(color), GetRValue(color)};
}

SIZE GetBitmapSize(HBITMAP bitmap)
{
    SIZE size = {0, 0};
    BITMAP bm = {};
    if (bitmap && GetObjectA(bitmap, sizeof(bm), &bm) != 0) {
        size.cx = bm.bmWidth;
        size.cy = bm.bmHeight;
    }
    return size;
}

void GetBitmapRect(HBITMAP bitmap, RECT* rect)
{
    SetRectEmpty(rect);
    const SIZE size = GetBitmapSize(bitmap);
    // Inclusive: a 10 x 5 bitmap gives (0, 0)-(9, 4), and a null or unreadable one stays empty.
    if (size.cx > 0 && size.cy > 0)
        SetRect(rect, 0, 0, size.cx - 1, size.cy - 1);
}
