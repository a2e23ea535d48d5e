// The output step: an image written as a GIF file with the GIF settings. Any thread.
#pragma once

#include "engine/ChainOptions.h"

#include <Magick++.h>

// Gives image the GIF format and the settings (it keeps them afterwards) and writes it to path,
// which is replaced only by a complete file. False when the file could not be written; library
// exceptions of the settings pass to the caller.
bool WriteGifFile(Magick::Image& image, const GifSettings& settings, const char* path);
