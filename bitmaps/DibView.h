// A plain view of a surface's pixel memory, so pixel kernels work without GDI calls.
#pragma once

#include <windows.h>

#include <cstdint>

struct DibView {
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int bytesPerPixel = 0;
    int stride = 0; // bytes from one row to the next, a multiple of 4

    uint8_t* Row(int y) const { return bits + static_cast<ptrdiff_t>(y) * stride; }
    uint8_t* Pixel(int x, int y) const { return Row(y) + static_cast<ptrdiff_t>(x) * bytesPerPixel; }
};

// Bytes of one row of width pixels at the depth, padded to a multiple of 4.
int DibStride(int width, int bitsPerPixel);

// Reads a DIB section's size, depth and pixel memory; false for a bitmap that cannot be read or
// has no pixel memory of its own (a device-dependent bitmap). Rows are taken as top-down.
bool ReadDibView(HBITMAP bitmap, DibView& view);

// The view of a surface readable and at least 24 bits deep, else false.
bool ReadSurfaceView(HBITMAP bitmap, DibView& view);
