#include "engine/ImageFile.h"

#include "engine/FileIO.h"
#include "engine/FormatSet.h"
#include "engine/PathHelpers.h"
#include "engine/PngChunks.h"

#include <magick/MagickCore.h>

#include <exception>
#include <string>

bool DecodeImageFile(const char* path, Magick::Image& image)
{
    try {
        std::string bytes;
        if (!path || !ReadWholeFile(path, bytes))
            return false;
        std::string tag = DetectImageFormat(bytes.data(), bytes.size(), SplitPath(path).ext.c_str());
        if (!IsDecodableFormat(tag.c_str()))
            return false;
        if ((tag == "PNG" || tag == "MNG") && !ScreenPngChunks(bytes))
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
    } catch (const Magick::Exception&) {
        return false;
    } catch (const std::exception&) {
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

bool EncodeImageFile(Magick::Image& image, const char* path)
{
    image.quiet(true);
    Magick::Blob blob;
    image.write(&blob);
    return blob.length() > 0 && WriteFileReplacing(path, blob.data(), blob.length());
}

bool EncodeImageBytes(Magick::Image& image, std::string& bytes)
{
    image.quiet(true);
    Magick::Blob blob;
    image.write(&blob);
    bytes.assign(static_cast<const char*>(blob.data()), blob.length());
    return !bytes.empty();
}

bool PingImageFile(const char* path, size_t& columns, size_t& rows)
{
    try {
        std::string bytes;
        if (!path || !ReadWholeFile(path, bytes))
            return false;
        std::string tag = DetectImageFormat(bytes.data(), bytes.size(), SplitPath(path).ext.c_str());
        if (!IsDecodableFormat(tag.c_str()))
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
