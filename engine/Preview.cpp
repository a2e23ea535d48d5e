// Drawing of the final image into the preview box.
#include "app/MainDialog.h"

#include "controls/Thumbnail.h"

#include <climits>
#include <vector>

void CMainDialog::ShowPreview(Magick::Image* image)
{
    if (!image || !m_hWnd)
        return;
    const size_t cols = image->columns();
    const size_t rows = image->rows();
    if (cols == 0 || rows == 0 || cols > INT_MAX / 4 || rows > INT_MAX / cols / 4)
        return;
    // The library keeps 16-bit channels; the bitmap takes 8-bit blue, green, red and a spare byte.
    std::vector<unsigned char> pixels(cols * rows * 4);
    image->write(0, 0, cols, rows, "BGRA", Magick::CharPixel, pixels.data());

    const int width = static_cast<int>(cols);
    const int height = static_cast<int>(rows);
    UniqueBitmap full;
    {
        WindowDc windowDc(m_hWnd);
        if (!windowDc.get())
            return;
        full.reset(CreateCompatibleBitmap(windowDc.get(), width, height));
        MemoryDc memoryDc(windowDc.get());
        if (!full || !memoryDc.get())
            return;
        ScopedSelection selection(memoryDc.get(), full.get());
        if (!selection.ok())
            return;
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
            return;
    }

    const SIZE box = PreviewBoxSize();
    UniqueBitmap preview(CreateThumbnail(full.get(), box.cx, box.cy, COLOR_BTNFACE));
    if (!preview)
        return; // the old preview stays
    // The static lets go of the old bitmap here, so it is deleted only afterwards.
    SendDlgItemMessage(IDC_PREVIEW, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(preview.get()));
    m_previewBitmap = std::move(preview);
}
