// The final image as the preview box shows it: its pixels copied into a bitmap, fitted and
// centred on the button-face colour. Needs no window; any thread.
#pragma once

#include "base/GdiObjects.h"

#include <Magick++.h>

// A bitmap of exactly boxWidth x boxHeight holding image (CreateThumbnail with COLOR_BTNFACE);
// empty when the image has no pixels, is too large for a bitmap, or a bitmap cannot be made.
UniqueBitmap CreatePreviewBitmap(Magick::Image& image, int boxWidth, int boxHeight);
