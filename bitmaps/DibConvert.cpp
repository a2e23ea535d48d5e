/*
 * Builds new surfaces from existing ones. Each function reads its inputs as views and creates a
 * result section of the same size. It then reads that section back as a view and runs a per-pixel
 * kernel into it, returning null on any failed read or creation.
 */
#include "bitmaps/DibConvert.h"

#include "base/GdiObjects.h"
#include "bitmaps/DibSurface.h"

void GrayscalePixels(const DibView& source, const DibView& result)
{
    const int sb = source.bytesPerPixel;
    const int rb = result.bytesPerPixel;
    for (int y = 0; y < source.height; ++y) {
        const uint8_t* s = source.Row(y);
        uint8_t* r = result.Row(y);
        for (int x = 0; x < source.width; ++x, s += sb, r += rb) {
            // The weights add up to 255, so white stays 255.
            const uint8_t grey = static_cast<uint8_t>((76 * s[2] + 149 * s[1] + 30 * s[0]) / 255);
            r[0] = r[1] = r[2] = grey;
            // Alpha comes from a 32-bit source, else it is 255.
            if (rb == 4)
                r[3] = sb == 4 ? s[3] : 255;
        }
    }
}

void MergeAlphaPixels(const DibView& color, const DibView& mask, const DibView& result)
{
    const int cb = color.bytesPerPixel;
    for (int y = 0; y < color.height; ++y) {
        const uint8_t* c = color.Row(y);
        const uint8_t* m = mask.Row(y);
        uint8_t* r = result.Row(y);
        for (int x = 0; x < color.width; ++x, c += cb, m += 3, r += 4) {
            r[0] = c[0];
            r[1] = c[1];
            r[2] = c[2];
            // The mask advances 3 bytes because MergeAlphaMask accepts only 24-bit masks.
            r[3] = m[0];
        }
    }
}

HBITMAP CreateGrayscaleDib(HBITMAP source)
{
    DibView from;
    if (!ReadSurfaceView(source, from))
        return nullptr;
    // A 24-bit source keeps 24 bits; any other readable depth gets 32.
    UniqueBitmap result(from.bitsPerPixel == 24 ? CreateDib24(nullptr, from.width, from.height)
                                                : CreateDib32(nullptr, from.width, from.height));
    DibView to;
    if (!ReadDibView(result.get(), to))
        return nullptr;
    GrayscalePixels(from, to);
    return result.release();
}

HBITMAP MergeAlphaMask(HBITMAP color, HBITMAP mask)
{
    DibView c, m;
    if (!ReadSurfaceView(color, c) || !ReadDibView(mask, m) || m.bitsPerPixel != 24 || c.width != m.width ||
        c.height != m.height)
        return nullptr;
    UniqueBitmap result(CreateDib32(nullptr, c.width, c.height));
    DibView to;
    if (!ReadDibView(result.get(), to))
        return nullptr;
    MergeAlphaPixels(c, m, to);
    return result.release();
}
