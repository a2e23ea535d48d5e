/*
 * Fits a source bitmap into a fixed box. The box is first filled with a system-colour brush. The
 * source is then copied through GDI into a top-down 24-bit surface. Both surfaces are read as
 * DibViews so that ResampleAverage can write the placed, averaged image into the result. Every
 * failure after the result is created still returns the filled background.
 */
#include "bitmaps/Thumbnail.h"

#include "base/GdiObjects.h"
#include "bitmaps/DibResample.h"
#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"

#include <cmath>

ThumbnailPlacement PlaceThumbnail(int sourceWidth, int sourceHeight, int width, int height)
{
    double scale = 1.0;
    // The scale changes only when a side is too big; smaller sources are never enlarged.
    if (sourceWidth > width || sourceHeight > height) {
        const double a = static_cast<double>(sourceWidth) / width;
        const double b = static_cast<double>(sourceHeight) / height;
        // The larger ratio wins so both sides fit. For example, 400 x 100 into 200 x 200 gives a =
        // 2 and b = 0.5, so the scale is 0.5 and the image is 200 x 50 at (0, 75).
        scale = a > b ? 1.0 / a : 1.0 / b;
    }
    ThumbnailPlacement placement;
    // Rounding up keeps a side of at least one pixel when the source side is at least one pixel.
    placement.width = static_cast<int>(std::ceil(sourceWidth * scale));
    placement.height = static_cast<int>(std::ceil(sourceHeight * scale));
    placement.x = (width - placement.width) / 2;
    placement.y = (height - placement.height) / 2;
    return placement;
}

HBITMAP CreateThumbnail(HBITMAP source, int width, int height, int sysColorIndex)
{
    WindowDc screen(GetDesktopWindow());
    MemoryDc targetDc(screen.get());
    MemoryDc sourceDc(screen.get());

    UniqueBitmap result(CreateDib24(screen.get(), width, height));
    if (!result)
        return nullptr;
    {
        ScopedSelection selected(targetDc.get(), result.get());
        RECT all = {0, 0, width, height};
        // The fill rectangle is exclusive, so it covers the whole width x height surface.
        FillRect(targetDc.get(), &all, GetSysColorBrush(sysColorIndex));
    }
    // The background fill must be completed before ResampleAverage writes into the same memory
    // directly.
    GdiFlush();

    const SIZE size = GetBitmapSize(source);
    // A null or unreadable source gives just the background.
    if (size.cx <= 0 || size.cy <= 0)
        return result.release();

    // The source may be device-dependent or bottom-up: GDI copies it into a surface first. The
    // shrink is averaged here because HALFTONE stretching does not average on every platform.
    UniqueBitmap copy(CreateDib24(screen.get(), size.cx, size.cy));
    if (!copy)
        return result.release();
    {
        ScopedSelection copySelected(targetDc.get(), copy.get());
        ScopedSelection sourceSelected(sourceDc.get(), source);
        if (!copySelected.ok() || !sourceSelected.ok())
            return result.release();
        BitBlt(targetDc.get(), 0, 0, size.cx, size.cy, sourceDc.get(), 0, 0, SRCCOPY);
    }
    // Flushed so the BitBlt copy is in the pixel memory before it is read through the DibView.
    GdiFlush();

    DibView from, to;
    if (!ReadDibView(copy.get(), from) || !ReadDibView(result.get(), to))
        return result.release();
    const ThumbnailPlacement at = PlaceThumbnail(size.cx, size.cy, width, height);
    ResampleAverage(from, to, at.x, at.y, at.width, at.height);
    return result.release();
}
