// Generated library images and pixel reads shared by the test programs.
#pragma once

#include <windows.h>

#include <Magick++.h>

#include <string>

namespace testimages {

// Colours of the four quadrants of QuadrantImage.
extern const COLORREF kTopLeft, kTopRight, kBottomLeft, kBottomRight;

// An image whose quadrants are kTopLeft, kTopRight, kBottomLeft and kBottomRight.
Magick::Image QuadrantImage(size_t width, size_t height);
// An image of one colour.
Magick::Image PlainImage(size_t width, size_t height, COLORREF color);
// The pixel at (x, y) at 8 bits per channel.
COLORREF PixelAt(const Magick::Image& image, size_t x, size_t y);
// Alpha of the pixel at 8 bits (255 opaque).
int AlphaAt(const Magick::Image& image, size_t x, size_t y);

} // namespace testimages
