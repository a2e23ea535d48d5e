#include "engine/FormatSet.h"

#include <windows.h>

#include <Magick++.h>
#include <magick/MagickCore.h>

#include <cctype>
#include <cstdio>

namespace {

// The decoders of BMP, GIF, ICO, JPEG, PCD, PCX, PSD, PICT, PIX, PNG, TIFF, TGA and SGI.
// FPX has no coder in this library build and PCL is written only, so neither is listed.
const char* const kDecodeTags[] = {
    "BMP", "DIB", "GIF", "GIF87", "ICO", "ICON", "JPEG", "JPG", "PCD", "PCDS", "DCX", "PCX", "PSD",
    "PCT", "PICT", "PIX", "MNG", "PNG", "PTIF", "TIF", "TIFF", "ICB", "TGA", "VDA", "VST", "SGI",
};

// Owns a library ImageInfo that is lent a blob it must not free.
class BlobImageInfo {
public:
    BlobImageInfo(const void* data, size_t size) : m_info(MagickCore::CloneImageInfo(nullptr))
    {
        if (m_info)
            MagickCore::SetImageInfoBlob(m_info, data, size);
    }
    ~BlobImageInfo()
    {
        if (m_info) {
            MagickCore::SetImageInfoBlob(m_info, nullptr, 0);
            MagickCore::DestroyImageInfo(m_info);
        }
    }
    BlobImageInfo(const BlobImageInfo&) = delete;
    BlobImageInfo& operator=(const BlobImageInfo&) = delete;
    MagickCore::ImageInfo* Get() const { return m_info; }

private:
    MagickCore::ImageInfo* m_info;
};

// Owns a library ExceptionInfo.
class ExceptionScope {
public:
    ExceptionScope() : m_exception(MagickCore::AcquireExceptionInfo()) {}
    ~ExceptionScope() { MagickCore::DestroyExceptionInfo(m_exception); }
    ExceptionScope(const ExceptionScope&) = delete;
    ExceptionScope& operator=(const ExceptionScope&) = delete;
    MagickCore::ExceptionInfo* Get() const { return m_exception; }

private:
    MagickCore::ExceptionInfo* m_exception;
};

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
    BlobImageInfo info(data, size);
    if (!info.Get())
        return std::string();
    // The name only carries the extension; the bytes come from the blob.
    snprintf(info.Get()->filename, sizeof(info.Get()->filename), "source%s",
             IsPlainExtension(extension) ? extension : "");
    info.Get()->magick[0] = '\0';
    ExceptionScope exception;
    MagickCore::SetImageInfo(info.Get(), 0, exception.Get());
    return std::string(info.Get()->magick);
}
