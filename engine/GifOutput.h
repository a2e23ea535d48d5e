// The output step: an image written as a GIF file with the GIF settings. Any thread.
#pragma once

#include "engine/GifSettings.h"

#include <Magick++.h>

#include <string>

// Gives image the GIF format and the settings (it keeps them afterwards) and writes it to path,
// which is replaced only by a complete file. False when the file could not be written; library
// exceptions of the settings pass to the caller.
bool WriteGifFile(Magick::Image& image, const GifSettings& settings, const char* path);

// The same output step into memory: the bytes the file would hold. False when the encoder gave
// nothing; library exceptions pass to the caller.
bool EncodeGifBytes(Magick::Image& image, const GifSettings& settings, std::string& bytes);
