/*
 * Fills a DibView from a DIB section's BITMAP record so that pixel loops can reach rows and pixels
 * by plain pointer arithmetic. ReadSurfaceView adds the depth check that the 24- and 32-bit
 * kernels need.
 */
#include "bitmaps/DibView.h"

int DibStride(int width, int bitsPerPixel)
{
    // The row's bits are rounded up to whole 32-bit words in 64-bit arithmetic. For example, width
    // 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3 words, so 12 bytes.
    return static_cast<int>(((static_cast<int64_t>(width) * bitsPerPixel + 31) / 32) * 4);
}

bool ReadDibView(HBITMAP bitmap, DibView& view)
{
    // The view is cleared first, so every false return leaves an empty view.
    view = DibView();
    if (!bitmap)
        return false;
    DIBSECTION section = {};
    if (GetObjectA(bitmap, sizeof(section), &section) == 0 || !section.dsBm.bmBits)
        return false;
    // The BITMAP part holds the real size; the header's height sign does not tell the row order.
    const BITMAP& bm = section.dsBm;
    if (bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    view.bits = static_cast<uint8_t*>(bm.bmBits);
    view.width = bm.bmWidth;
    view.height = bm.bmHeight;
    view.bitsPerPixel = bm.bmBitsPixel;
    view.bytesPerPixel = bm.bmBitsPixel / 8;
    view.stride = DibStride(bm.bmWidth, bm.bmBitsPixel);
    return true;
}

bool ReadSurfaceView(HBITMAP bitmap, DibView& view)
{
    return ReadDibView(bitmap, view) && view.bitsPerPixel >= 24;
}
