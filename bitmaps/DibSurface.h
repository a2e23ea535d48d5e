// Surfaces: top-down 24-bit (blue, green, red) and 32-bit (blue, green, red, alpha) DIB sections,
// with the size, rectangle and colour helpers the bitmap operations share.
#pragma once

#include <windows.h>

#include <cstdint>

// The three bytes of a 24-bit pixel, in memory order.
struct BgrPixel {
    BYTE blue;
    BYTE green;
    BYTE red;
};

// New all-zero surfaces of width x height, or null. The device context may be null.
HBITMAP CreateDib24(HDC dc, int width, int height);
HBITMAP CreateDib32(HDC dc, int width, int height);

// Number of colour-table entries of a packed DIB with this header.
int GetDibColorCount(const BITMAPINFOHEADER& header);

// The opaque 32-bit pixel of the colour: blue in the low byte, alpha 255 in the top byte.
uint32_t ColorRefToPixel32(COLORREF color);

BgrPixel ColorRefToBgr(COLORREF color);

// Width and height of a bitmap; (0, 0) for null or an unreadable bitmap.
SIZE GetBitmapSize(HBITMAP bitmap);

// The whole bitmap as an inclusive rectangle; (0, 0, 0, 0) when it cannot be read.
void GetBitmapRect(HBITMAP bitmap, RECT* rect);
