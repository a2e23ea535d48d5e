#include "engine/FormatSet.h"

#include <windows.h>

#include <Magick++.h>
#include <magick/MagickCore.h>

#include <cctype>
#include <cstdio>
#include <memory>

namespace {

// The decoders of BMP, GIF, ICO, JPEG, PCD, PCX, PSD, PICT, PIX, PNG, TIFF, TGA and SGI.
// FPX has no coder in this library build and PCL is written only, so neither is listed.
const char* const kDecodeTags[] = {
    "BMP", "DIB", "GIF", "GIF87", "ICO", "ICON", "JPEG", "JPG", "PCD", "PCDS", "DCX", "PCX", "PSD",
    "PCT", "PICT", "PIX", "MNG", "PNG", "PTIF", "TIF", "TIFF", "ICB", "TGA", "VDA", "VST", "SGI",
};

// A library ImageInfo lent a blob it must not free: the blob is taken back before it goes.
struct LentBlobInfoDeleter {
    void operator()(MagickCore::ImageInfo* info) const
    {
        MagickCore::SetImageInfoBlob(info, nullptr, 0);
        MagickCore::DestroyImageInfo(info);
    }
};
using BlobImageInfo = std::unique_ptr<MagickCore::ImageInfo, LentBlobInfoDeleter>;

struct ExceptionInfoDeleter {
    void operator()(MagickCore::ExceptionInfo* exception) const { MagickCore::DestroyExceptionInfo(exception); }
};
using ExceptionScope = std::unique_ptr<MagickCore::ExceptionInfo, ExceptionInfoDeleter>;

// Only a plain extension may reach the library's file-name syntax ("[1]", "%d" and the like
// would mean more than a name there).
bool IsPlainExtension(const char* extension)
{
    if (!extension || extension[0] != '.' || !extension[1])
        return false;
    for (const char* p = extension + 1; *p; ++p)
        if (!isalnum(static_cast<unsigned char>(*p)) || p - extension > 16)
            return false;
    return true;
}

} // namespace

bool IsDecodableFormat(const char* tag)
{
    if (!tag || !*tag)
        return false;
    for (const char* known : kDecodeTags)
        if (lstrcmpiA(known, tag) == 0)
            return true;
    return false;
}

std::string DetectImageFormat(const void* data, size_t size, const char* extension)
{
    BlobImageInfo info(MagickCore::CloneImageInfo(nullptr));
    if (!info)
        return std::string();
    MagickCore::SetImageInfoBlob(info.get(), data, size);
    // The name only carries the extension; the bytes come from the blob.
    snprintf(info.get()->filename, sizeof(info.get()->filename), "source%s",
             IsPlainExtension(extension) ? extension : "");
    info.get()->magick[0] = '\0';
    ExceptionScope exception(MagickCore::AcquireExceptionInfo());
    if (!exception)
        return std::string();
    MagickCore::SetImageInfo(info.get(), 0, exception.get());
    return std::string(info.get()->magick);
}
