/*
 * Turns an RT_BITMAP resource into a top-down 24- or 32-bit DIB section. The packed DIB is checked
 * first and its colour table is optionally recoloured on a private copy. GDI then converts the
 * resource's rows into the new surface through StretchDIBits. LoadMaskedBitmap builds on the
 * 24-bit load: it splits the picture half from the mask half and merges them into one surface.
 */
#include "bitmaps/ResourceBitmap.h"

#include "base/GdiObjects.h"
#include "bitmaps/ColorSpace.h"
#include "bitmaps/DibBlit.h"
#include "bitmaps/DibConvert.h"
#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// Each entry is an exact colour-table grey and the system colour index that RecolorColorTable puts
// in its place.
const GreySysColor g_greyToSysColor[4] = {
    {0, 0, 0, COLOR_BTNTEXT},
    {128, 128, 128, COLOR_BTNSHADOW},
    {192, 192, 192, COLOR_BTNFACE},
    {255, 255, 255, COLOR_BTNHIGHLIGHT},
};

namespace {

RGBQUAD QuadOf(COLORREF color)
{
    // RGBQUAD stores blue first; the reserved byte is set to 0 in every replaced entry.
    return RGBQUAD{GetBValue(color), GetGValue(color), GetRValue(color), 0};
}

} // namespace

void RecolorColorTable(RGBQUAD* table, int count, BitmapRecolor mode, SysColorFunction sysColor)
{
    if (mode == RecolorSysColors) {
        for (int i = 0; i < count; ++i) {
            RGBQUAD& entry = table[i];
            // All four bytes must match: an entry with a reserved byte is not one of the greys.
            for (const GreySysColor& grey : g_greyToSysColor) {
                if (entry.rgbRed == grey.red && entry.rgbGreen == grey.green && entry.rgbBlue == grey.blue &&
                    entry.rgbReserved == 0) {
                    entry = QuadOf(sysColor(grey.sysColor));
                    break;
                }
            }
        }
    } else if (mode == RecolorTint) {
        WORD hue, lightness, saturation;
        // Only the highlight colour's hue and saturation are used; each grey supplies its own
        // lightness.
        RgbToHls(sysColor(COLOR_BTNHIGHLIGHT), hue, lightness, saturation);
        for (int i = 0; i < count; ++i) {
            RGBQUAD& entry = table[i];
            // Only entries with equal red, green and blue are tinted. Multiplying by 257 spreads
            // the byte over the whole WORD range: 255 becomes 65535 and 128 becomes 32896.
            if (entry.rgbRed == entry.rgbGreen && entry.rgbGreen == entry.rgbBlue)
                entry = QuadOf(HlsToRgb(hue, static_cast<WORD>(entry.rgbRed * 257), saturation));
        }
    }
}

bool IsLoadablePackedDib(const void* data, DWORD size, int* colorCount)
{
    BITMAPINFOHEADER header;
    // Null data, or data too small to hold the header, is refused before anything is copied.
    if (!data || size < sizeof(header))
        return false;
    memcpy(&header, data, sizeof(header));
    // Only the 40-byte info header, uncompressed rows and one plane are accepted. biHeight may be
    // negative (top-down) but not zero.
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biPlanes != 1 ||
        header.biWidth <= 0 || header.biHeight == 0)
        return false;
    const int bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    // A nonzero biClrUsed is taken as given; otherwise GetDibColorCount decides. The count is kept
    // in 64 bits so the size sum below cannot overflow.
    const int64_t count = header.biClrUsed != 0 ? static_cast<int64_t>(header.biClrUsed) : GetDibColorCount(header);
    // A depth of 8 bits or less may list at most 2^bits entries: 2 for 1 bit, 256 for 8 bits.
    if (bits <= 8 && count > (int64_t{1} << bits))
        return false;
    const int64_t rows = std::llabs(static_cast<int64_t>(header.biHeight));
    const int64_t stride = ((static_cast<int64_t>(header.biWidth) * bits + 31) / 32) * 4;
    // For example, 10 x 5 at 8 bits with 256 colours: stride ((80 + 31) / 32) * 4 = 12, so 40 +
    // 1024 + 60 = 1124 bytes are needed.
    const int64_t needed = static_cast<int64_t>(sizeof(header)) + 4 * count + stride * rows;
    if (needed > size)
        return false;
    *colorCount = static_cast<int>(count);
    return true;
}

HBITMAP LoadBitmapResource(HINSTANCE instance, WORD id, int bitCount, BitmapRecolor mode,
                           SysColorFunction sysColor)
{
    // Each step runs only when the one before it succeeded, so any missing piece ends in null.
    HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_BITMAP));
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    int count = 0;
    if (!data || !IsLoadablePackedDib(data, SizeofResource(instance, found), &count))
        return nullptr;
    const auto* header = static_cast<const BITMAPINFOHEADER*>(data);
    // A bitCount of 0 keeps the resource's own depth, which is then refused unless it is 24 or 32.
    const int resultBits = bitCount != 0 ? bitCount : header->biBitCount;
    // Surfaces have no colour table: only direct-colour depths are made.
    if (resultBits != 24 && resultBits != 32)
        return nullptr;

    // The pixel rows start right after the header and the table; the StretchDIBits call passes
    // data + infoSize.
    const size_t infoSize = sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * static_cast<size_t>(count);
    const void* info = data;
    std::vector<uint8_t> recolored;
    // Only the copied table changes; the resource's own pixel rows are passed unchanged.
    if (count > 0 && (mode == RecolorSysColors || mode == RecolorTint)) {
        // The table is recoloured on a copy, so one conversion gives the recoloured picture.
        const auto* bytes = static_cast<const uint8_t*>(data);
        recolored.assign(bytes, bytes + infoSize);
        RecolorColorTable(reinterpret_cast<RGBQUAD*>(recolored.data() + sizeof(BITMAPINFOHEADER)), count, mode,
                          sysColor);
        info = recolored.data();
    }

    const int width = header->biWidth;
    const int height = std::abs(header->biHeight);
    BITMAPINFO target = {};
    target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    target.bmiHeader.biWidth = width;
    // A negative height makes the surface top-down, the row order that DibView assumes.
    target.bmiHeader.biHeight = -height;
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = static_cast<WORD>(resultBits);
    target.bmiHeader.biCompression = BI_RGB;
    target.bmiHeader.biXPelsPerMeter = header->biXPelsPerMeter;
    target.bmiHeader.biYPelsPerMeter = header->biYPelsPerMeter;
    target.bmiHeader.biClrImportant = header->biClrImportant;
    void* bits = nullptr;
    // The UniqueBitmap owns the surface on every early return; release hands it over only on
    // success.
    UniqueBitmap surface(CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!surface)
        return nullptr;

    int drawn = 0;
    {
        WindowDc screen(nullptr);
        MemoryDc dc(screen.get());
        ScopedSelection selected(dc.get(), surface.get());
        // If the surface cannot be selected, drawn stays 0 and the load fails.
        if (selected.ok())
            drawn = StretchDIBits(dc.get(), 0, 0, width, height, 0, 0, width, height,
                                  static_cast<const uint8_t*>(data) + infoSize,
                                  static_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS, SRCCOPY);
    }
    // Pending GDI drawing is completed so the pixel memory holds the picture before callers read
    // it.
    GdiFlush();
    // Failure comes back as 0 as well as GDI_ERROR: neither may pass as an all-black picture.
    if (drawn == 0 || drawn == static_cast<int>(GDI_ERROR))
        return nullptr;
    return surface.release();
}

HBITMAP LoadMaskedBitmap(HINSTANCE instance, WORD id, BitmapRecolor mode, SysColorFunction sysColor)
{
    // The full resource is loaded at 24 bits, so the halves are copied between surfaces of the
    // same depth.
    UniqueBitmap full(LoadBitmapResource(instance, id, 24, mode, sysColor));
    if (!full)
        return nullptr;
    const SIZE size = GetBitmapSize(full.get());
    // The width is halved with truncation: a resource 33 pixels wide gives halves of 16, and
    // column 32 is never copied.
    const int half = size.cx / 2;
    UniqueBitmap picture(CreateDib24(nullptr, half, size.cy));
    UniqueBitmap mask(CreateDib24(nullptr, half, size.cy));
    if (!picture || !mask)
        return nullptr;
    // The rectangles are inclusive: the picture takes columns 0 to half - 1, and the mask takes
    // half to 2 * half - 1.
    BlitDib(picture.get(), 0, 0, full.get(), RECT{0, 0, half - 1, size.cy - 1});
    BlitDib(mask.get(), 0, 0, full.get(), RECT{half, 0, 2 * half - 1, size.cy - 1});
    // Whatever MergeAlphaMask returns is the result; the full load and the two halves stay owned
    // by their UniqueBitmaps.
    return MergeAlphaMask(picture.get(), mask.get());
}
