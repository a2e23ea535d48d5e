/*
 * Converts colours between the program's 8-bit COLORREF channels and the library's 16-bit quanta,
 * multiplying by 257 one way and dividing back with rounding the other, and snaps a whole image's
 * pixels onto 8-bit levels in place.
 */
#include "engine/MagickColor.h"

static_assert(MAGICKCORE_QUANTUM_DEPTH == 16, "16-bit channels expected");

namespace {

constexpr unsigned kStep = 65535u / 255u; // 257: 8-bit levels sit exactly on 16-bit quanta

BYTE ToByte(Magick::Quantum q)
{
    // Adding half a step before dividing rounds to the nearest level: 65535 gives 65663 / 257 =
    // 255, and 200 gives 328 / 257 = 1.
    return static_cast<BYTE>((static_cast<unsigned>(q) + kStep / 2) / kStep);
}

} // namespace

Magick::Color ToMagickColor(COLORREF color)
{
    return Magick::Color(static_cast<Magick::Quantum>(GetRValue(color) * kStep),
                         static_cast<Magick::Quantum>(GetGValue(color) * kStep),
                         static_cast<Magick::Quantum>(GetBValue(color) * kStep));
}

COLORREF FromMagickColor(const Magick::Color& color)
{
    return RGB(ToByte(color.redQuantum()), ToByte(color.greenQuantum()), ToByte(color.blueQuantum()));
}

void RoundToEightBits(Magick::Image& image)
{
    // Direct class makes each pixel hold its own colour rather than a palette index, and
    // modifyImage gives this image its own pixels before they are written.
    image.classType(Magick::DirectClass);
    image.modifyImage();
    const size_t cols = image.columns();
    const size_t rows = image.rows();
    Magick::Pixels view(image);
    for (size_t y = 0; y < rows; ++y) {
        Magick::PixelPacket* p = view.get(0, static_cast<ssize_t>(y), cols, 1);
        for (size_t x = 0; x < cols; ++x, ++p) {
            p->red = static_cast<Magick::Quantum>(ToByte(p->red) * kStep);
            p->green = static_cast<Magick::Quantum>(ToByte(p->green) * kStep);
            p->blue = static_cast<Magick::Quantum>(ToByte(p->blue) * kStep);
        }
        // Each row is written back before the next one is fetched.
        view.sync();
    }
}
