// Hostile image files made byte by byte: chunks that claim more than the file holds, compressed
// text that inflates without bound, and pixel counts beyond the program's limits.
#include "testkit/ProcessFigures.h"
#include "engine/ImageFile.h"
#include "engine/ImageLibrary.h"
#include "engine/PngChunks.h"
#include "testkit/PngBytes.h"
#include "tests/support/TempTree.h"
#include "tests/support/Gtest.h"

#include <magick/MagickCore.h>


#include <cstdint>
#include <cstdio>
#include <string>

namespace {

using namespace pngbytes;

long PeakMiB()
{
    return processfigures::PeakMiB();
}

class HostileImages : public testing::Test {
protected:
    // Writes the bytes to file.png in the temporary tree and decodes them through DecodeImageFile,
    // as a file on disk would be.
    bool Load(const std::string& bytes, Magick::Image& image)
    {
        tree.MakeFile("file.png", bytes);
        return DecodeImageFile(tree.Path("file.png").c_str(), image);
    }
    TempTree tree;
};

TEST(PngScreen, ChunksAreCheckedAndCompressedTextDropped)
{
    const std::string text = Chunk("tEXt", std::string("Note\0plain", 10));
    const std::string ztxt = Chunk("zTXt", std::string("Note\0\0", 6) + ZlibRun('A', 1000));
    const std::string itxtPacked = Chunk("iTXt", std::string("Note\0\x01\x00\0\0", 9) + ZlibRun('A', 1000));
    const std::string itxtPlain = Chunk("iTXt", std::string("Note\0\x00\x00\0\0plain", 14));
    const std::string base = BlackPng(4, 4);
    // The image data and end chunks that follow the signature and the 4 x 4 header, so with() can
    // put extra chunks between header and data.
    const std::string idatAndEnd = base.substr(kSignature.size() + Header(4, 4).size());
    auto with = [&](const std::string& extra) { return kSignature + Header(4, 4) + extra + idatAndEnd; };
    // The length field claims 0x7fffffff bytes, but only the four keyword bytes follow, in a file
    // of a few dozen bytes.
    std::string overlong = kSignature + Header(4, 4) + BigEndian(0x7fffffffu) + "tEXtNote";
    // 0x80000000 is one past the largest length a PNG chunk may declare, so it is refused whatever
    // follows.
    std::string beyondLimit = kSignature + Header(4, 4) + BigEndian(0x80000000u) + "tEXt" + std::string(16, 'x');
    // After the 8-byte signature, an MHDR chunk claims 100 bytes but gets only 20 zero bytes.
    std::string mng = std::string("\x8aMNG\r\n\x1a\n", 8) + BigEndian(100) + "MHDR" + std::string(20, '\0');

    struct {
        const char* name;
        std::string bytes;
        bool ok;
        std::string after;
    } cases[] = {
        {"plain file", base, true, base},
        {"text kept", with(text), true, with(text)},
        {"zTXt dropped", with(ztxt), true, base},
        {"compressed iTXt dropped", with(itxtPacked + text), true, with(text)},
        {"plain iTXt kept", with(itxtPlain), true, with(itxtPlain)},
        {"chunk of 2^31 - 1 bytes in a small file", overlong, false, ""},
        {"length beyond 2^31 - 1", beyondLimit, false, ""},
        {"cut inside the image data", base.substr(0, base.size() - 20), false, ""},
        {"cut inside a chunk frame", base.substr(0, base.size() - 6), false, ""},
        {"bytes after the end chunk", base + "junk", true, base + "junk"},
        {"MNG with an overlong chunk", mng, false, ""},
        {"no PNG at all", "GIF89a....", true, "GIF89a...."},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = c.bytes;
        size_t size = bytes.size();
        // The screen works in place. It may shorten the buffer by dropping chunks and reports the
        // new length through size, hence the resize. For example, the compressed iTXt case must
        // come out as with(text): the iTXt is gone and the tEXt after it is kept.
        EXPECT_EQ(c.ok, ScreenPngChunks(&bytes[0], size));
        bytes.resize(size);
        // The screened bytes are checked only when the file passes; nothing is required of a
        // refused file's buffer.
        if (c.ok) {
            EXPECT_TRUE(bytes == c.after);
        }
    }
}

TEST_F(HostileImages, TheGeneratedFilesAreSound)
{
    // The fixtures below are only meaningful if a fair-sized one decodes.
    Magick::Image image;
    // A 2000 x 1500 image whose tEXt must survive. If this failed to decode or lost its text, the
    // refusals below would prove nothing.
    ASSERT_TRUE(Load(BlackPng(2000, 1500, Chunk("tEXt", std::string("Note\0kept", 9))), image));
    EXPECT_EQ(2000u, image.columns());
    EXPECT_EQ(1500u, image.rows());
    EXPECT_EQ("kept", image.attribute("Note"));
}

TEST_F(HostileImages, OverlongChunkFailsBeforeAnyDecoding)
{
    const long before = PeakMiB();
    std::string bytes = BlackPng(8, 8);
    // Inserted between header and image data, so the overlong chunk comes before any pixel data.
    bytes.insert(kSignature.size() + Header(8, 8).size(), BigEndian(0x7fffffffu) + "tEXtNote");
    Magick::Image image;
    EXPECT_FALSE(Load(bytes, image));
    // The batch's size estimate reads the same file through a ping, which is screened too.
    size_t columns = 0, rows = 0;
    EXPECT_FALSE(PingImageFile(tree.Path("file.png").c_str(), columns, rows));
    // Peak process memory may rise by less than 64 MiB, so the claimed length of nearly 2 GiB was
    // never allocated.
    EXPECT_LT(PeakMiB() - before, 64);
}

TEST_F(HostileImages, CompressedTextNeverReachesTheDecoder)
{
    // 256 MiB of text in about 1.6 MB of file.
    const uint64_t inflated = 256ull << 20;
    // Each chunk would inflate to 256 MiB of the letter A. Neither the memory peak nor the image
    // attributes may show them.
    const std::string ztxt = Chunk("zTXt", std::string("Note\0\0", 6) + ZlibRun('A', inflated));
    const std::string itxt = Chunk("iTXt", std::string("Other\0\x01\x00\0\0", 10) + ZlibRun('A', inflated));
    const long before = PeakMiB();
    Magick::Image image;
    ASSERT_TRUE(Load(BlackPng(16, 16, ztxt + itxt), image));
    EXPECT_EQ(16u, image.columns());
    EXPECT_TRUE(image.attribute("Note").empty()) << "the text was inflated";
    EXPECT_TRUE(image.attribute("Other").empty()) << "the text was inflated";
    EXPECT_LT(PeakMiB() - before, 64);
}

TEST_F(HostileImages, PixelCountsBeyondTheLimitsAreRefused)
{
    // The refusals below come from these limits: memory must be the program's machine-derived
    // value, and width and disk must be kImageLimits.
    EXPECT_EQ(MachineImageLimits().memory, MagickCore::GetMagickResourceLimit(MagickCore::MemoryResource))
        << "the program's own limits, above the system policy's, are in force";
    EXPECT_EQ(kImageLimits.width, MagickCore::GetMagickResourceLimit(MagickCore::WidthResource));
    EXPECT_EQ(kImageLimits.disk, MagickCore::GetMagickResourceLimit(MagickCore::DiskResource));

    const long before = PeakMiB();
    Magick::Image image;
    // 225 MP (1.8 GB of pixels) from a file of under 200 KB: beyond memory and map together.
    EXPECT_FALSE(Load(BlackPng(15000, 15000), image));
    // One pixel past the width limit, then past the height limit, with the other side 1, so one
    // dimension alone is enough for a refusal.
    EXPECT_FALSE(Load(BlackPng(kImageLimits.width + 1, 1), image));
    EXPECT_FALSE(Load(BlackPng(1, kImageLimits.height + 1), image));
    EXPECT_LT(PeakMiB() - before, 64);
}

} // namespace
