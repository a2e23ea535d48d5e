// Image files across the library boundary: bytes move through Win32 file I/O and library blobs
// with an explicit coder, so no file name ever reaches the library.
#pragma once

#include <Magick++.h>

#include <functional>
#include <memory>
#include <string>

// A file's bytes as read once, screened, and the coder its content calls for: sizing the file
// (ping) and decoding it both work from these, so the file is read a single time.
struct LibraryMemoryRelease {
    void operator()(char* block) const;
};
struct SourceBytes {
    // In the image library's memory, lent (not copied) to ping and decode.
    std::unique_ptr<char, LibraryMemoryRelease> bytes;
    size_t size = 0;
    std::string tag;
};

// Reads the file at path; false when it cannot be read, its coder is not in the format set, or a
// PNG or MNG fails the screening.
bool ReadSourceBytes(const char* path, SourceBytes& source);

// Decodes the first frame (page, layer, icon) of source, the only one the program converts; later
// frames are never decoded. False for an undecodable or empty image and for one beyond the
// library's resource limits; image is then unspecified. Warnings do not fail it.
bool DecodeSourceBytes(const SourceBytes& source, Magick::Image& image);
// The size of that frame, read from the header as the decoder would see it.
bool PingSourceBytes(const SourceBytes& source, size_t& columns, size_t& rows);
// A new image decoded as DecodeSourceBytes does it; none when the load failed in any way, running
// out of memory for the image's own allocations included.
std::unique_ptr<Magick::Image> LoadSourceBytes(const SourceBytes& source);

// Reads the file at path and decodes it (ReadSourceBytes, then DecodeSourceBytes). False for a
// missing, unreadable, foreign, undecodable or empty image.
bool DecodeImageFile(const char* path, Magick::Image& image);

// A new image decoded from path as DecodeImageFile does it; none when the load failed in any way.
std::unique_ptr<Magick::Image> LoadImageFile(const char* path);

// How a load for the preview went: the file's own size and the factor it was decoded smaller by.
struct ReducedDecode {
    size_t columns = 0;
    size_t rows = 0;
    int factor = 1;
};
// The factor (1, 2, 4 or 8) an image of the given full size may be decoded smaller by.
using DecodeReductionRule = std::function<int(size_t columns, size_t rows)>;

// LoadImageFile for the preview only: a JPEG is decoded at 1 / factor of its size, the factor the
// largest the rule allows that divides both sides, so that the picture keeps its exact proportions.
// Every other format, and a JPEG the decoder does not deliver at that size, is decoded in full.
std::unique_ptr<Magick::Image> LoadImageFileReduced(const char* path, const DecodeReductionRule& rule,
                                                    ReducedDecode& decoded);

// Encodes image in its current format and replaces path with the result only once it is complete.
// False when the file could not be written. Exceptions of the encoder are passed on.
bool EncodeImageFile(Magick::Image& image, const char* path);
// Encodes image in its current format into bytes; false when the encoder gave nothing.
bool EncodeImageBytes(Magick::Image& image, std::string& bytes);

// The size of the image in the file at path, read from its header as the decoder would see it;
// false when DecodeImageFile would refuse the file for its format or the header cannot be read.
bool PingImageFile(const char* path, size_t& columns, size_t& rows);
