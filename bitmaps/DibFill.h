// Solid fills, vertical gradients and two-colour frames painted into a surface's pixel memory.
// Rectangles include their right column and bottom row and are clipped to the surface.
#pragma once

#include "bitmaps/DibView.h"

#include <windows.h>

// Colour value meaning "no colour" (the frame's interior is then left alone).
constexpr COLORREF kNoColor = 0xFFFFFFFF;

// Kernels on a view of 24 or 32 bits per pixel; 32-bit pixels get alpha 255.
void FillPixels(const DibView& view, RECT rect, COLORREF color);
void FillGradientPixels(const DibView& view, RECT rect, COLORREF top, COLORREF bottom);
void DrawFramePixels(const DibView& view, const RECT& rect, COLORREF interior, COLORREF topLeft,
                     COLORREF bottomRight, int thickness);

// 1 when the surface was accepted (also when nothing of the rectangle lies on it), 0 when it was
// refused (unreadable, no pixel memory, fewer than 24 bits). A null rectangle is the whole surface.
int FillDibRect(HBITMAP surface, const RECT* rect, COLORREF color);
int FillDibGradient(HBITMAP surface, const RECT& rect, COLORREF top, COLORREF bottom);

// Top and left bands in topLeft, bottom and right bands in bottomRight, then the interior unless
// it is kNoColor. Always 1.
int DrawDibFrame(HBITMAP surface, const RECT& rect, COLORREF interior, COLORREF topLeft,
                 COLORREF bottomRight, int thickness);
