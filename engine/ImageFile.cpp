#include "engine/ImageFile.h"

#include "base/PathHelpers.h"
#include "engine/FileIO.h"
#include "engine/FormatSet.h"
#include "engine/PngChunks.h"

#include <magick/MagickCore.h>

#include <exception>
#include <memory>
#include <string>

namespace {

struct LibraryMemoryRelease {
    void operator()(char* block) const { MagickCore::RelinquishMagickMemory(block); }
};

// Asks the coder for the first frame alone: a GIF, TIFF, ICO, MNG or layered PSD then costs what
// that frame costs, however many follow it. Photo CD reads the scene number as the resolution to
// decode, so it keeps the coder's own choice (it holds one picture).
void AskForFirstFrame(Magick::Image& image, const std::string& tag)
{
    if (tag == "PCD")
        return;
    image.subImage(0);
    image.subRange(1);
}

// The range stays with the image's options and every copy of them; the program writes whole images.
void ForgetFrameRange(Magick::Image& image)
{
    image.subImage(0);
    image.subRange(0);
}

// Decodes blob with the coder tag; a size hint, when given, lets the JPEG decoder scale down.
bool DecodeBlob(const Magick::Blob& blob, const std::string& tag, Magick::Image& image, const char* sizeHint = nullptr)
{
    image.quiet(true);
    image.magick(tag);
    AskForFirstFrame(image, tag);
    if (sizeHint)
        image.defineValue("jpeg", "size", sizeHint);
    image.read(blob);
    ForgetFrameRange(image);
    if (image.columns() == 0 || image.rows() == 0)
        return false;
    // A decoder's warning stays with the image and would be raised again by later edits.
    MagickCore::ClearMagickException(&image.image()->exception);
    return true;
}

} // namespace

bool ReadSourceBytes(const char* path, SourceBytes& source)
{
    source = SourceBytes();
    // Read straight into the library's memory, which the blob then owns: a large file's bytes land
    // on pages an earlier image freed, not on fresh ones, and are not copied again.
    std::unique_ptr<char, LibraryMemoryRelease> bytes;
    size_t size = 0;
    if (!path || !ReadWholeFileInto(path, [&](size_t total) {
            size = total;
            bytes.reset(static_cast<char*>(MagickCore::AcquireMagickMemory(total ? total : 1)));
            return bytes.get();
        }))
        return false;
    std::string tag = DetectImageFormat(bytes.get(), size, SplitPath(path).ext.c_str());
    if (!IsDecodableFormat(tag.c_str()))
        return false;
    if ((tag == "PNG" || tag == "MNG") && !ScreenPngChunks(bytes.get(), size))
        return false;
    source.blob.updateNoCopy(bytes.release(), size, Magick::Blob::MallocAllocator);
    source.tag = tag;
    return true;
}

bool DecodeSourceBytes(const SourceBytes& source, Magick::Image& image)
{
    try {
        if (source.blob.length() == 0 || !IsDecodableFormat(source.tag.c_str()))
            return false;
        return DecodeBlob(source.blob, source.tag, image);
    } catch (const std::exception&) { // Magick::Exception among them
        return false;
    }
}

std::unique_ptr<Magick::Image> LoadImageFileReduced(const char* path, const DecodeReductionRule& rule,
                                                    ReducedDecode& decoded)
{
    decoded = ReducedDecode();
    try {
        SourceBytes source;
        if (!ReadSourceBytes(path, source))
            return nullptr;
        const Magick::Blob& blob = source.blob;
        const std::string& tag = source.tag;
        if (tag == "JPEG") {
            Magick::Image header;
            header.quiet(true);
            header.magick(tag);
            header.ping(blob);
            const size_t cols = header.columns(), rows = header.rows();
            const int factor = cols && rows && rule ? rule(cols, rows) : 1;
            if (factor > 1 && cols % factor == 0 && rows % factor == 0) {
                const std::string hint = std::to_string(cols / factor) + "x" + std::to_string(rows / factor);
                auto image = std::make_unique<Magick::Image>();
                // The decoder scales by 1/2, 1/4 or 1/8 only; any other outcome is not taken.
                if (DecodeBlob(blob, tag, *image, hint.c_str()) && image->columns() * factor == cols &&
                    image->rows() * factor == rows) {
                    decoded = ReducedDecode{cols, rows, factor};
                    return image;
                }
            }
        }
        auto image = std::make_unique<Magick::Image>();
        if (!DecodeBlob(blob, tag, *image))
            return nullptr;
        decoded = ReducedDecode{image->columns(), image->rows(), 1};
        return image;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool PingSourceBytes(const SourceBytes& source, size_t& columns, size_t& rows)
{
    try {
        if (source.blob.length() == 0 || !IsDecodableFormat(source.tag.c_str()))
            return false;
        Magick::Image image;
        image.quiet(true);
        image.magick(source.tag);
        AskForFirstFrame(image, source.tag);
        image.ping(source.blob);
        columns = image.columns();
        rows = image.rows();
        return columns > 0 && rows > 0;
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<Magick::Image> LoadSourceBytes(const SourceBytes& source)
{
    try {
        // The constructor allocates the library's own records, so no-throw new would not cover it.
        auto image = std::make_unique<Magick::Image>();
        if (!DecodeSourceBytes(source, *image))
            return nullptr;
        return image;
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool DecodeImageFile(const char* path, Magick::Image& image)
{
    try {
        SourceBytes source;
        return ReadSourceBytes(path, source) && DecodeSourceBytes(source, image);
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<Magick::Image> LoadImageFile(const char* path)
{
    try {
        SourceBytes source;
        if (!ReadSourceBytes(path, source))
            return nullptr;
        return LoadSourceBytes(source);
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
        SourceBytes source;
        return ReadSourceBytes(path, source) && PingSourceBytes(source, columns, rows);
    } catch (const std::exception&) {
        return false;
    }
}
