// Colours across the image library boundary: the library keeps 16-bit channels, the program 8-bit ones.
#pragma once

#include <windows.h>

#include <Magick++.h>

// The opaque library colour of a COLORREF's red, green and blue.
Magick::Color ToMagickColor(COLORREF color);

// The library colour's channels rounded to 8 bits (opacity dropped).
COLORREF FromMagickColor(const Magick::Color& color);

// Moves every red, green and blue value onto the nearest 8-bit level, so that colours compare as
// they will be written at 8 bits per channel.
void RoundToEightBits(Magick::Image& image);
