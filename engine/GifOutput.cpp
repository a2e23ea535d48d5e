// The output step: the GIF format and options on the image, then the write.
#include "engine/GifOutput.h"

#include "engine/ImageFile.h"
#include "engine/MagickColor.h"

namespace {

void PrepareGif(Magick::Image& image, const GifSettings& settings)
{
    image.magick("GIF");
    if (!settings.noTransparency) {
        // The colour is meant at 8 bits per channel: a pixel that a scale or a modulate left a few
        // 16-bit steps off still is that colour, so the channels are brought onto 8-bit levels first.
        RoundToEightBits(image);
        image.transparent(ToMagickColor(settings.transparentColor));
    }
    if (settings.interlace)
        image.interlaceType(Magick::LineInterlace);
    if (settings.reduceColors)
        image.quantizeColors(256);
}

} // namespace

bool WriteGifFile(Magick::Image& image, const GifSettings& settings, const char* path)
{
    PrepareGif(image, settings);
    return EncodeImageFile(image, path);
}

bool EncodeGifBytes(Magick::Image& image, const GifSettings& settings, std::string& bytes)
{
    PrepareGif(image, settings);
    return EncodeImageBytes(image, bytes);
}
