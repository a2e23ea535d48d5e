// New surfaces derived from others: a grey copy, and a colour surface joined with an alpha mask.
#pragma once

#include "bitmaps/DibView.h"

#include <windows.h>

// Kernels on views of the same size: grey = (76 red + 149 green + 30 blue) / 255 in blue, green
// and red, a 32-bit pixel keeping its alpha; and colour plus the mask's blue byte as alpha.
void GrayscalePixels(const DibView& source, const DibView& result);
void MergeAlphaPixels(const DibView& color, const DibView& mask, const DibView& result);

// New grey surface of the source's depth (24 or 32 bits), or null.
HBITMAP CreateGrayscaleDib(HBITMAP source);

// New 32-bit surface with the colour surface's (24 or 32 bits) blue, green and red and the alpha
// of the 24-bit mask's blue byte; null unless both are readable and of the same size.
HBITMAP MergeAlphaMask(HBITMAP color, HBITMAP mask);
