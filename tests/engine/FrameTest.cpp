// Multi-frame files: only the first frame is decoded, and it converts to the bytes a decode of
// every frame gave for it; the batch job reads each source once for its size and its pixels.
#include "tests/support/Gtest.h"

#include "tests/engine/BatchFixture.h"

#include "engine/BatchConversion.h"
#include "engine/FileIO.h"
#include "engine/ImageFile.h"
#include "engine/PixelMemory.h"

#include <Magick++.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A noisy picture, different for every seed.
Magick::Image Frame(size_t width, size_t height, unsigned seed)
{
    // Three bytes per pixel, one each for red, green and blue, to match the "RGB" map and
    // CharPixel storage handed to the image constructor below.
    std::vector<unsigned char> rgb(width * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i) {
        // Each byte advances the seed and keeps its bits 16 to 23. The same seed always gives the
        // same picture, and seeds 1, 2, 3 and on give different frames.
        seed = seed * 1103515245u + 12345u;
        rgb[i] = static_cast<unsigned char>((seed >> 16) & 255);
    }
    return Magick::Image(width, height, "RGB", Magick::CharPixel, rgb.data());
}

// Frame i comes from seed i + 1, and every frame is set to the format named by tag. writeImages
// with adjoin true puts them all into one blob, so the result is one multi-frame file.
std::string MultiFrameBytes(const char* tag, size_t frames, size_t width, size_t height)
{
    std::vector<Magick::Image> list;
    for (size_t i = 0; i < frames; ++i)
        list.push_back(Frame(width, height, static_cast<unsigned>(i + 1)));
    for (Magick::Image& frame : list)
        frame.magick(tag);
    Magick::Blob blob;
    Magick::writeImages(list.begin(), list.end(), &blob, true);
    return std::string(static_cast<const char*>(blob.data()), blob.length());
}

// Encodes through the program's own encoder, so two images compare by the bytes a conversion would
// write. A failed encode is recorded and gives an empty string.
std::string GifOf(Magick::Image& image)
{
    image.magick("GIF");
    std::string bytes;
    EXPECT_TRUE(EncodeImageBytes(image, bytes));
    return bytes;
}

// Sums the large blocks the pixel allocator handed out by any route. A difference taken around a
// decode shows how many frame-sized buffers it needed.
uint64_t LargeBlocksTaken()
{
    const PixelMemoryStats stats = GetPixelMemoryStats();
    return stats.mapped + stats.reused + stats.fitted;
}

TEST(MultiFrameFiles, OnlyTheFirstFrameIsDecodedAndItConvertsToTheSameBytes)
{
    // Frames of 600 x 600 take a large block each (Q16: 2.9 MB); icons are at most 256 square. The
    // library's MNG coder decodes every frame whatever the read asks for: only its bytes are checked.
    const struct {
        const char* tag;
        const char* name;
        size_t side;
        // When false, as for MNG and ICO, only the decoded frame, its size and its bytes are
        // compared, not the block counts.
        bool counted;
    } cases[] = {
        {"GIF", "f.gif", 600, true},  {"TIFF", "f.tif", 600, true}, {"PSD", "f.psd", 600, true},
        {"MNG", "f.mng", 300, false}, {"ICO", "f.ico", 128, false},
    };
    constexpr size_t kFrames = 12;
    TempTree tree;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string bytes = MultiFrameBytes(c.tag, kFrames, c.side, c.side);
        const std::string path = tree.Path(c.name);
        ASSERT_TRUE(WriteFileReplacing(path.c_str(), bytes.data(), bytes.size()));

        // What a decode of every frame keeps: the first.
        uint64_t before = LargeBlocksTaken();
        Magick::Image all;
        all.quiet(true);
        all.magick(c.tag);
        // The library read of the whole blob is the reference the single-frame decode must match
        // in size and converted bytes.
        all.read(Magick::Blob(bytes.data(), bytes.size()));
        const uint64_t takenByAll = LargeBlocksTaken() - before;

        before = LargeBlocksTaken();
        Magick::Image first;
        ASSERT_TRUE(DecodeImageFile(path.c_str(), first));
        const uint64_t takenByFirst = LargeBlocksTaken() - before;

        EXPECT_EQ(all.columns(), first.columns());
        EXPECT_EQ(all.rows(), first.rows());
        EXPECT_TRUE(GifOf(all) == GifOf(first)) << "the converted frame changed";
        size_t columns = 0, rows = 0;
        // A ping reads only the size, and it must report the same width as the first frame.
        EXPECT_TRUE(PingImageFile(path.c_str(), columns, rows));
        EXPECT_EQ(first.columns(), columns);
        if (c.counted) {
            // With 12 frames of 600 x 600, the full read needs at least one large block per frame.
            // The program's decode may take at most two, so a higher count means later frames were
            // decoded too.
            EXPECT_GE(takenByAll, kFrames);
            EXPECT_LE(takenByFirst, 2u) << "later frames were decoded";
        }
    }
}

// Read counts by path, updated from batch worker threads, so every update in CountRead holds the
// mutex.
std::mutex g_readsLock;
std::map<std::string, int> g_reads;

void CountRead(const char* path)
{
    std::lock_guard<std::mutex> guard(g_readsLock);
    ++g_reads[path];
}

// Clears the counts and installs CountRead as the file-read observer for its lifetime. It cannot
// be copied, so the observer is removed once, when the one instance goes out of scope.
class CountedReads {
public:
    CountedReads()
    {
        g_reads.clear();
        SetFileReadObserver(CountRead);
    }
    ~CountedReads() { SetFileReadObserver(nullptr); }
    CountedReads(const CountedReads&) = delete;
    CountedReads& operator=(const CountedReads&) = delete;
};

TEST(BatchJob, ReadsEachSourceOnceForItsSizeAndItsPixels)
{
    // The same batch runs for each worker count, so the single-read rule must hold whichever count
    // is used.
    for (int workers : {0, 3}) {
        SCOPED_TRACE(workers);
        BatchFixture f;
        std::vector<BatchFile> files;
        for (int i = 0; i < 6; ++i) {
            const std::string name = "in\\p" + std::to_string(i) + ".png";
            // A single-frame PNG 30 high whose width runs from 40 to 45, so each source has its
            // own size.
            const std::string bytes = MultiFrameBytes("PNG", 1, 40 + i, 30);
            f.tree.MakeFile(name, bytes);
            files.push_back({f.tree.Path(name), f.tree.Path("out\\p" + std::to_string(i) + ".gif")});
        }
        MemoryBudget budget(64u << 20);
        ChainOptions options;
        GifSettings gif;
        CountedReads counted;
        const BatchResult r =
            RunBatchFiles(files, MakeChainConversionJob(options, gif, &budget), Workers(workers), f.Hooks());
        EXPECT_EQ(6, r.written);
        for (const BatchFile& file : files)
            EXPECT_EQ(1, g_reads[file.source]) << file.source;
    }
}

} // namespace
