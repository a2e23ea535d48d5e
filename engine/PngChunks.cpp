/*
 * Walks the chunk stream after the PNG or MNG signature, reading each chunk's big-endian length
 * and checking it against the bytes that are left. It compacts the buffer in place: compressed
 * text chunks drop out, and every other chunk slides down over the gap. The walk stops after the
 * end chunk of the format the signature names. Size shrinks only when something was removed, so a
 * file with nothing removed keeps any trailing bytes.
 */
#include "engine/PngChunks.h"

#include <cstdint>
#include <cstring>

namespace {

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
const char kMngSignature[] = "\x8aMNG\r\n\x1a\n";
constexpr size_t kSignatureSize = 8;
constexpr size_t kChunkFrame = 12; // length, type and CRC
// Lengths above this fail even when the buffer could hold them; it is the largest chunk length the
// PNG format allows.
constexpr uint32_t kMaxChunkLength = 0x7fffffffu;

uint32_t BigEndian32(const char* p)
{
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) << 24 | uint32_t(u[1]) << 16 | uint32_t(u[2]) << 8 | uint32_t(u[3]);
}

bool IsCompressedText(const char* type, const char* data, uint32_t length)
{
    if (std::memcmp(type, "zTXt", 4) == 0)
        return true;
    if (std::memcmp(type, "iTXt", 4) != 0)
        return false;
    // keyword, a zero, then the compression flag
    const void* end = std::memchr(data, '\0', length);
    if (!end)
        return false;
    // This is the index just past the keyword's terminating zero. For example, a keyword of 5
    // bytes has its zero at 5, so the flag is at 6, and the flag must still lie inside the chunk's
    // data.
    size_t flag = static_cast<const char*>(end) - data + 1;
    return flag < length && data[flag] != 0;
}

} // namespace

bool ScreenPngChunks(char* bytes, size_t& size)
{
    if (size < kSignatureSize)
        return true;
    const bool png = std::memcmp(bytes, kPngSignature, kSignatureSize) == 0;
    const bool mng = std::memcmp(bytes, kMngSignature, kSignatureSize) == 0;
    if (!png && !mng)
        return true;
    const char* endType = png ? "IEND" : "MEND";
    size_t at = kSignatureSize, kept = kSignatureSize;
    bool removed = false;
    while (at < size) {
        if (size - at < kChunkFrame)
            return false;
        const uint32_t length = BigEndian32(bytes + at);
        // The second test keeps the data and CRC inside the buffer. Size - at >= 12 is already
        // known here, so the subtraction cannot wrap.
        if (length > kMaxChunkLength || length > size - at - kChunkFrame)
            return false;
        const size_t whole = kChunkFrame + length;
        const bool end = std::memcmp(bytes + at + 4, endType, 4) == 0;
        if (IsCompressedText(bytes + at + 4, bytes + at + 8, length)) {
            removed = true;
        } else {
            if (kept != at)
                std::memmove(bytes + kept, bytes + at, whole);
            kept += whole;
        }
        at += whole;
        if (end)
            break;
    }
    // Without a removal the bytes stay exactly as they were, whatever follows the end chunk.
    if (removed)
        size = kept;
    return true;
}
