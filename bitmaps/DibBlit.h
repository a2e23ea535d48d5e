// Copies and blends of a rectangle of one surface into another at a point, clipped on both sides.
// Source rectangles include their right column and bottom row; the point may be negative.
#pragma once

#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"

#include <windows.h>

// What is left to combine after clipping: width x height pixels from (sourceLeft, sourceTop) of
// the source onto (x, y) of the destination; width or height 0 when nothing is.
struct BlitRun {
    int sourceLeft = 0;
    int sourceTop = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The clipping shared by the four operations: 0 when the placed rectangle lies wholly outside the
// destination, else 1 with the run to draw.
int ClipBlit(const DibView& destination, int x, int y, const DibView& source, const RECT& sourceRect,
             BlitRun& run);

// Kernels on clipped runs (views of 24 or 32 bits; the keyed copy 24 bits only).
void BlitPixels(const DibView& destination, const DibView& source, const BlitRun& run);
void BlitKeyedPixels(const DibView& destination, const DibView& source, const BlitRun& run, BgrPixel key);
void BlendPixels(const DibView& destination, const DibView& source, const BlitRun& run, BYTE opacity);
// As BlendPixels, except that pixels of a 24-bit source matching the key are skipped.
void BlendKeyedPixels(const DibView& destination, const DibView& source, const BlitRun& run, BYTE opacity,
                      BgrPixel key);

// 1 when the operation ran (also when nothing was left after clipping to the source), 0 when a
// bitmap is unusable or the placed rectangle lies wholly outside the destination.
// Plain copy; a 32-bit source onto a 24-bit destination is mixed by its alpha.
int BlitDib(HBITMAP destination, int x, int y, HBITMAP source, const RECT& sourceRect);
// Copy of 24-bit pixels skipping the key colour; both bitmaps must be 24-bit.
int BlitDibKeyed(HBITMAP destination, int x, int y, HBITMAP source, const RECT& sourceRect, COLORREF key);
// Mix with a constant opacity (0 none, 255 full), times the alpha of a 32-bit source.
int BlendDib(HBITMAP destination, int x, int y, HBITMAP source, const RECT& sourceRect, BYTE opacity);
int BlendDibKeyed(HBITMAP destination, int x, int y, HBITMAP source, const RECT& sourceRect, BYTE opacity,
                  COLORREF key);
