#include "engine/ImageLibrary.h"

#include <Magick++.h>
#include <magick/MagickCore.h>

void StartImageLibrary()
{
    Magick::InitializeMagick(nullptr);
    MagickCore::SetMagickResourceLimit(MagickCore::ThreadResource, 1);
}
