#include "engine/ImageFile.h"

#include "base/PathHelpers.h"
#include "engine/FileIO.h"
#include "engine/FormatSet.h"
#include "engine/PngChunks.h"

#include <magick/MagickCore.h>

#include <exception>
#include <string>

namespace {

// The file's bytes, screened, and the coder its content calls for; false when it cannot be read,
// that coder is not in the format set, or a PNG or MNG fails the screening. Decoding and pinging
// both hand the library only what passes.
bool ReadDecodableFile(const char* path, std::string& bytes, std::string& tag)
{
    if (!path || !ReadWholeFile(path, bytes))
        return false;
    tag = DetectImageFormat(bytes.data(), bytes.size(), SplitPath(path).ext.c_str());
    if (!IsDecodableFormat(tag.c_str()))
        return false;
    return (tag != "PNG" && tag != "MNG") || ScreenPngChunks(bytes);
}

} // namespace

bool DecodeImageFile(const char* path, Magick::Image& image)
{
    try {
        std::string bytes, tag;
        if (!ReadDecodableFile(path, bytes, tag))
            return false;
        Magick::Blob blob(bytes.data(), bytes.size());
        bytes = std::string();
        image.quiet(true);
        image.magick(tag);
        image.read(blob);
        if (image.columns() == 0 || image.rows() == 0)
            return false;
        // A decoder's warning stays with the image and would be raised again by later edits.
        MagickCore::ClearMagickException(&image.image()->exception);
        return true;
    } catch (const std::exception&) { // Magick::Exception among them
        return false;
    }
}

std::unique_ptr<Magick::Image> LoadImageFile(const char* path)
{
    try {
        // The constructor allocates the library's own records, so no-throw new would not cover it.
        auto image = std::make_unique<Magick::Image>();
        if (!DecodeImageFile(path, *image))
            return nullptr;
        return image;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool EncodeImageBytes(Magick::Image& image, std::string& bytes)
{
    image.quiet(true);
    Magick::Blob blob;
    image.write(&blob);
    bytes.assign(static_cast<const char*>(blob.data()), blob.length());
    return !bytes.empty();
}

bool EncodeImageFile(Magick::Image& image, const char* path)
{
    std::string bytes;
    return EncodeImageBytes(image, bytes) && WriteFileReplacing(path, bytes.data(), bytes.size());
}

bool PingImageFile(const char* path, size_t& columns, size_t& rows)
{
    try {
        std::string bytes, tag;
        if (!ReadDecodableFile(path, bytes, tag))
            return false;
        Magick::Image image;
        image.quiet(true);
        image.magick(tag);
        image.ping(Magick::Blob(bytes.data(), bytes.size()));
        columns = image.columns();
        rows = image.rows();
        return columns > 0 && rows > 0;
    } catch (const std::exception&) {
        return false;
    }
}
