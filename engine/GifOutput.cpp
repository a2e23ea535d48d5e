// The output step: the final image as a GIF file with the GIF options.
#include "app/MainDialog.h"

#include "engine/GifOptions.h"
#include "engine/ImageFile.h"
#include "engine/MagickColor.h"

int CMainDialog::WriteGifOutput(const char* outputPath)
{
    if (!m_finalImage)
        return 0;
    Magick::Image& image = *m_finalImage;
    image.magick("GIF");
    if (!g_gifNoTransparency) {
        // The colour is meant at 8 bits per channel: a pixel that a scale or a modulate left a few
        // 16-bit steps off still is that colour, so the channels are brought onto 8-bit levels first.
        RoundToEightBits(image);
        image.transparent(ToMagickColor(g_gifTransparentColor));
    }
    if (g_gifInterlace)
        image.interlaceType(Magick::LineInterlace);
    if (g_gifReduceColors)
        image.quantizeColors(256);
    return EncodeImageFile(image, outputPath) ? 1 : 0;
}
