// Generated library images and pixel reads shared by the test programs.
#include "tests/support/TestImages.h"

#include <vector>

namespace testimages {

// Four different colours, so any wrong quadrant shows up.
const COLORREF kTopLeft = RGB(255, 0, 0);
const COLORREF kTopRight = RGB(0, 255, 0);
const COLORREF kBottomLeft = RGB(0, 0, 255);
const COLORREF kBottomRight = RGB(255, 255, 255);

namespace {

Magick::Image FromPixels(size_t width, size_t height, const std::vector<unsigned char>& rgb)
{
    // Reads width×height×3 bytes in R, G, B order from rgb.
    Magick::Image image(width, height, "RGB", Magick::CharPixel, rgb.data());
    return image;
}

} // namespace

Magick::Image QuadrantImage(size_t width, size_t height)
{
    std::vector<unsigned char> rgb(width * height * 3);
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            // With odd sizes the right and bottom parts are larger. For width 5, width/2 is 2, so
            // x 0–1 is left and x 2–4 is right.
            COLORREF c = y < height / 2 ? (x < width / 2 ? kTopLeft : kTopRight)
                                        : (x < width / 2 ? kBottomLeft : kBottomRight);
            // Pixels are stored row by row, three bytes each.
            unsigned char* p = &rgb[(y * width + x) * 3];
            p[0] = GetRValue(c);
            p[1] = GetGValue(c);
            p[2] = GetBValue(c);
        }
    return FromPixels(width, height, rgb);
}

Magick::Image PlainImage(size_t width, size_t height, COLORREF color)
{
    std::vector<unsigned char> rgb(width * height * 3);
    for (size_t i = 0; i < width * height; ++i) {
        rgb[i * 3] = GetRValue(color);
        rgb[i * 3 + 1] = GetGValue(color);
        rgb[i * 3 + 2] = GetBValue(color);
    }
    return FromPixels(width, height, rgb);
}

COLORREF PixelAt(const Magick::Image& image, size_t x, size_t y)
{
    unsigned char rgb[3];
    // Exports a single 1×1 pixel as 8-bit RGB. write is not const, which is why the const_cast is
    // there.
    const_cast<Magick::Image&>(image).write(x, y, 1, 1, "RGB", Magick::CharPixel, rgb);
    return RGB(rgb[0], rgb[1], rgb[2]);
}

int AlphaAt(const Magick::Image& image, size_t x, size_t y)
{
    unsigned char a = 0;
    // Same single-pixel export, but only the alpha channel.
    const_cast<Magick::Image&>(image).write(x, y, 1, 1, "A", Magick::CharPixel, &a);
    return a;
}

} // namespace testimages
