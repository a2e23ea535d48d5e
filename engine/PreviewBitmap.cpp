// The preview bitmap: one copy of the image's 8-bit pixels into a screen bitmap, then the thumbnail.
#include "engine/PreviewBitmap.h"

#include "bitmaps/Thumbnail.h"

#include <climits>
#include <vector>

UniqueBitmap CreatePreviewBitmap(Magick::Image& image, int boxWidth, int boxHeight)
{
    const size_t cols = image.columns();
    const size_t rows = image.rows();
    if (cols == 0 || rows == 0 || cols > INT_MAX / 4 || rows > INT_MAX / cols / 4)
        return UniqueBitmap();
    // The library keeps 16-bit channels; the bitmap takes 8-bit blue, green, red and a spare byte.
    std::vector<unsigned char> pixels(cols * rows * 4);
    image.write(0, 0, cols, rows, "BGRA", Magick::CharPixel, pixels.data());

    const int width = static_cast<int>(cols);
    const int height = static_cast<int>(rows);
    UniqueBitmap full;
    {
        // The screen's format, which every window shares.
        WindowDc screenDc(nullptr);
        if (!screenDc.get())
            return UniqueBitmap();
        full.reset(CreateCompatibleBitmap(screenDc.get(), width, height));
        MemoryDc memoryDc(screenDc.get());
        if (!full || !memoryDc.get())
            return UniqueBitmap();
        ScopedSelection selection(memoryDc.get(), full.get());
        if (!selection.ok())
            return UniqueBitmap();
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top-down rows, as the library gives them
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetStretchBltMode(memoryDc.get(), COLORONCOLOR);
        if (StretchDIBits(memoryDc.get(), 0, 0, width, height, 0, 0, width, height, pixels.data(), &info,
                          DIB_RGB_COLORS, SRCCOPY) == 0)
            return UniqueBitmap();
    }
    return UniqueBitmap(CreateThumbnail(full.get(), boxWidth, boxHeight, COLOR_BTNFACE));
}
