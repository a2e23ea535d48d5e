#include "engine/ImageFile.h"

#include "base/PathHelpers.h"
#include "engine/FileIO.h"
#include "engine/FormatSet.h"
#include "engine/PngChunks.h"

#include <magick/MagickCore.h>

#include <exception>
#include <memory>
#include <new>
#include <string>

namespace {

struct ExceptionRelease {
    void operator()(MagickCore::ExceptionInfo* exception) const { MagickCore::DestroyExceptionInfo(exception); }
};
struct ImageListRelease {
    void operator()(MagickCore::Image* images) const { MagickCore::DestroyImageList(images); }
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

// Decodes (or pings) the bytes into image under the options it carries, as the library's own
// read of a blob does: the first frame is kept, warnings do not fail it, an error does. The bytes
// are lent, not copied into a blob of their own.
bool ReadBytesInto(Magick::Image& image, const SourceBytes& source, bool ping)
{
    std::unique_ptr<MagickCore::ExceptionInfo, ExceptionRelease> exception(MagickCore::AcquireExceptionInfo());
    if (!exception)
        return false;
    std::unique_ptr<MagickCore::Image, ImageListRelease> read(
        ping ? MagickCore::PingBlob(image.imageInfo(), source.bytes.get(), source.size, exception.get())
             : MagickCore::BlobToImage(image.imageInfo(), source.bytes.get(), source.size, exception.get()));
    if (!read)
        return false;
    if (MagickCore::Image* rest = read->next) {
        read->next = nullptr;
        rest->previous = nullptr;
        MagickCore::DestroyImageList(rest);
    }
    image.replaceImage(read.release());
    return exception->severity < MagickCore::ErrorException;
}

// Decodes the bytes with the coder tag; a size hint, when given, lets the JPEG decoder scale down.
bool DecodeBytes(const SourceBytes& source, const std::string& tag, Magick::Image& image, const char* sizeHint = nullptr)
{
    image.quiet(true);
    image.magick(tag);
    AskForFirstFrame(image, tag);
    if (sizeHint)
        image.defineValue("jpeg", "size", sizeHint);
    const bool read = ReadBytesInto(image, source, false);
    ForgetFrameRange(image);
    if (!read || image.columns() == 0 || image.rows() == 0)
        return false;
    // A decoder's warning stays with the image and would be raised again by later edits.
    MagickCore::ClearMagickException(&image.image()->exception);
    return true;
}

} // namespace

void LibraryMemoryRelease::operator()(char* block) const
{
    MagickCore::RelinquishMagickMemory(block);
}

bool ReadSourceBytes(const char* path, SourceBytes& source)
{
    source = SourceBytes();
    // Read straight into the library's memory: a large file's bytes land on pages an earlier image
    // freed, not on fresh ones, and are never copied again.
    SourceBytes read;
    if (!path || !ReadWholeFileInto(path, [&](size_t total) {
            read.size = total;
            read.bytes.reset(static_cast<char*>(MagickCore::AcquireMagickMemory(total ? total : 1)));
            return read.bytes.get();
        }))
        return false;
    read.tag = DetectImageFormat(read.bytes.get(), read.size, SplitPath(path).ext.c_str());
    if (!IsDecodableFormat(read.tag.c_str()))
        return false;
    if ((read.tag == "PNG" || read.tag == "MNG") && !ScreenPngChunks(read.bytes.get(), read.size))
        return false;
    source = std::move(read);
    return true;
}

bool DecodeSourceBytes(const SourceBytes& source, Magick::Image& image)
{
    try {
        if (source.size == 0 || !IsDecodableFormat(source.tag.c_str()))
            return false;
        return DecodeBytes(source, source.tag, image);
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
        const std::string& tag = source.tag;
        if (tag == "JPEG") {
            Magick::Image header;
            header.quiet(true);
            header.magick(tag);
            ReadBytesInto(header, source, true);
            const size_t cols = header.columns(), rows = header.rows();
            const int factor = cols && rows && rule ? rule(cols, rows) : 1;
            if (factor > 1 && cols % factor == 0 && rows % factor == 0) {
                const std::string hint = std::to_string(cols / factor) + "x" + std::to_string(rows / factor);
                auto image = std::make_unique<Magick::Image>();
                // The decoder scales by 1/2, 1/4 or 1/8 only; any other outcome is not taken.
                if (DecodeBytes(source, tag, *image, hint.c_str()) && image->columns() * factor == cols &&
                    image->rows() * factor == rows) {
                    decoded = ReducedDecode{cols, rows, factor};
                    return image;
                }
            }
        }
        auto image = std::make_unique<Magick::Image>();
        if (!DecodeBytes(source, tag, *image))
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
        if (source.size == 0 || !IsDecodableFormat(source.tag.c_str()))
            return false;
        Magick::Image image;
        image.quiet(true);
        image.magick(source.tag);
        AskForFirstFrame(image, source.tag);
        if (!ReadBytesInto(image, source, true))
            return false;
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
    // As the library's own write to a blob, without the blob: when its record cannot be allocated,
    // that write leaves the blob pointing at a freed one, which ends the process later.
    image.quiet(true);
    image.modifyImage();
    std::unique_ptr<MagickCore::ExceptionInfo, ExceptionRelease> exception(MagickCore::AcquireExceptionInfo());
    if (!exception)
        throw std::bad_alloc();
    size_t length = 0;
    std::unique_ptr<char, LibraryMemoryRelease> data(reinterpret_cast<char*>(
        MagickCore::ImagesToBlob(image.constImageInfo(), image.image(), &length, exception.get())));
    Magick::throwException(exception.get(), image.quiet());
    bytes.assign(data ? data.get() : "", data ? length : 0);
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
