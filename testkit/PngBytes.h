// PNG files built byte by byte (chunks, headers and zlib streams of one repeated byte), for tests
// and benchmarks of hostile input.
#pragma once

#include <cstdint>
#include <string>

namespace pngbytes {

inline uint32_t Crc32(const std::string& bytes)
{
    uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::string BigEndian(uint32_t value)
{
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                       static_cast<char>(value)};
}

inline std::string Chunk(const char* type, const std::string& data)
{
    std::string body = std::string(type, 4) + data;
    return BigEndian(static_cast<uint32_t>(data.size())) + body + BigEndian(Crc32(body));
}

// Writes bits least significant first, as deflate packs them.
class BitWriter {
public:
    void Bits(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1u);
    }
    // A Huffman code goes most significant bit first.
    void Code(uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1u);
    }
    std::string Finish()
    {
        if (m_used)
            m_bytes.push_back(static_cast<char>(m_current));
        m_used = 0;
        m_current = 0;
        return m_bytes;
    }

private:
    void Bit(uint32_t bit)
    {
        m_current |= bit << m_used;
        if (++m_used == 8) {
            m_bytes.push_back(static_cast<char>(m_current));
            m_used = 0;
            m_current = 0;
        }
    }
    std::string m_bytes;
    uint32_t m_current = 0;
    int m_used = 0;
};

// A zlib stream of count copies of value (below 144), a few hundred times smaller than what it
// inflates to: one literal, then copies of 258 bytes at distance 1 (fixed Huffman codes).
inline std::string ZlibRun(unsigned char value, uint64_t count)
{
    BitWriter out;
    out.Bits(1, 1); // last block
    out.Bits(1, 2); // fixed codes
    out.Code(0x30 + value, 8);
    uint64_t left = count - 1;
    for (; left >= 258; left -= 258) {
        out.Code(0xc5, 8); // length 258
        out.Code(0, 5);    // distance 1
    }
    for (; left > 0; --left)
        out.Code(0x30 + value, 8);
    out.Code(0, 7); // end of block
    // Adler-32 of count equal bytes in closed form: a = 1 + n v, b = n + v n (n + 1) / 2.
    const unsigned __int128 n = count;
    const uint32_t a = static_cast<uint32_t>((1 + n * value) % 65521u);
    const uint32_t b = static_cast<uint32_t>((n + value * (n * (n + 1) / 2)) % 65521u);
    return std::string("\x78\x01", 2) + out.Finish() + BigEndian(b << 16 | a);
}

inline const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

inline std::string Header(uint32_t width, uint32_t height)
{
    return Chunk("IHDR", BigEndian(width) + BigEndian(height) + std::string("\x01\x00\x00\x00\x00", 5));
}

// A black one-bit grey PNG of width x height with the extra chunks after its header.
inline std::string BlackPng(uint32_t width, uint32_t height, const std::string& extra = std::string())
{
    uint64_t raw = uint64_t(height) * (1 + (width + 7) / 8);
    return kSignature + Header(width, height) + extra + Chunk("IDAT", ZlibRun(0, raw)) + Chunk("IEND", "");
}

} // namespace pngbytes
