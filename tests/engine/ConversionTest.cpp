// Real conversions through the image library on several workers at once, with the library's
// memory from the huge-page allocator or from the C library: the same GIF bytes every way.
#include "tests/support/Gtest.h"

#include "tests/engine/BatchFixture.h"

#include "engine/ImageFile.h"
#include "engine/PixelMemory.h"

#include <Magick++.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A picture of ramps and noise, different for every seed.
Magick::Image Picture(size_t width, size_t height, unsigned seed)
{
    std::vector<unsigned char> rgb(width * height * 3);
    for (size_t y = 0; y < height; ++y)
        for (size_t x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            unsigned char* p = &rgb[(y * width + x) * 3];
            p[0] = static_cast<unsigned char>(x * 255 / width);
            p[1] = static_cast<unsigned char>(y * 255 / height);
            p[2] = static_cast<unsigned char>((seed >> 16) & 255);
        }
    return Magick::Image(width, height, "RGB", Magick::CharPixel, rgb.data());
}

void WritePicture(const TempTree& tree, const std::string& name, const char* tag, size_t w, size_t h, unsigned seed)
{
    Magick::Image image = Picture(w, h, seed);
    Magick::Blob blob;
    image.write(&blob, tag);
    ASSERT_TRUE(WriteFileReplacing(tree.Path(name).c_str(), blob.data(), blob.length()));
}

// The kind of work a file's chain does: scale, border, rotation, colour adjustment, GIF.
bool ConvertWithLibrary(const std::string& source, std::string& gif, const StopFlag&)
{
    Magick::Image image;
    if (!DecodeImageFile(source.c_str(), image))
        return false;
    image.scale(Magick::Geometry(160, 120));
    image.borderColor(Magick::ColorRGB(0.4, 0.4, 0.4));
    image.border(Magick::Geometry(4, 4));
    image.rotate(90.0);
    image.modulate(90.0, 110.0, 120.0);
    image.magick("GIF");
    Magick::Blob blob;
    image.write(&blob);
    gif.assign(static_cast<const char*>(blob.data()), blob.length());
    return true;
}

// A mixed batch: formats and sizes, a corrupt file, a missing one, and an output that is a later source.
std::vector<std::string> ConvertMixedBatch(int workers)
{
    BatchFixture f;
    WritePicture(f.tree, "in\\a.jpg", "JPEG", 900, 700, 1);
    WritePicture(f.tree, "in\\b.png", "PNG", 640, 480, 2);
    WritePicture(f.tree, "in\\c.bmp", "BMP", 333, 517, 3);
    WritePicture(f.tree, "in\\d.gif", "GIF", 800, 600, 4);
    f.tree.MakeFile("in\\e.jpg", std::string("\xFF\xD8\xFF\xE0 broken", 11));
    WritePicture(f.tree, "in\\g.tif", "TIFF", 1000, 800, 5);
    std::vector<BatchFile> files;
    for (const char* name : {"a.jpg", "b.png", "c.bmp", "d.gif", "e.jpg", "f.jpg", "g.tif"})
        files.push_back({f.tree.Path(std::string("in\\") + name), f.tree.Path(std::string("out\\") + name + ".gif")});
    files.push_back({files[1].target, f.tree.Path("out\\again.gif")});
    BatchResult r = RunBatchFiles(files, ConvertWithLibrary, Workers(workers), f.Hooks());
    EXPECT_EQ(BatchEnd::Completed, r.end);
    EXPECT_EQ(6, r.written);
    EXPECT_EQ(2, r.skipped);
    std::vector<std::string> outputs;
    for (const auto& file : files)
        outputs.push_back(BatchFixture::Content(file.target));
    EXPECT_NE("-", outputs.back());
    return outputs;
}

TEST(Conversion, OneWorkerAndManyWriteTheSameBytes)
{
    const std::vector<std::string> reference = ConvertMixedBatch(1);
    for (int workers : {0, 4}) {
        SCOPED_TRACE("workers=" + std::to_string(workers));
        EXPECT_TRUE(reference == ConvertMixedBatch(workers));
    }
}

TEST(Conversion, HugePageMemoryWritesTheSameBytesAsTheSystemAllocator)
{
    InstallPixelMemory();
    SetPixelMemoryMode(PixelMemoryMode::System);
    const std::vector<std::string> reference = ConvertMixedBatch(4);
    for (PixelMemoryMode mode : {PixelMemoryMode::HugePages, PixelMemoryMode::HugePagesReuse}) {
        const PixelMemoryStats before = GetPixelMemoryStats();
        SetPixelMemoryMode(mode);
        // Twice: the second time the kept blocks, full of the first run's pixels, are reused.
        EXPECT_TRUE(reference == ConvertMixedBatch(4));
        EXPECT_TRUE(reference == ConvertMixedBatch(4));
        // The mode served the large blocks: freshly mapped, or kept from an earlier run.
        const PixelMemoryStats after = GetPixelMemoryStats();
        EXPECT_GT(after.mapped + after.reused, before.mapped + before.reused);
    }
    EXPECT_GT(GetPixelMemoryStats().reused, 0u);
    SetPixelMemoryMode(PixelMemoryMode::HugePagesReuse);
}

} // namespace
