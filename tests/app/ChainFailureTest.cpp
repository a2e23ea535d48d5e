// The chain when the library throws or memory runs out: what is replaced, what stays, who sees it.
#include "tests/app/AllocationFailure.h"
#include "tests/app/ChainFixture.h"

#include "engine/GifOutput.h"
#include "engine/ImageChain.h"
#include "engine/ImageFile.h"
#include "engine/ImageLibrary.h"

#include <magick/MagickCore.h>

namespace chaintest {
namespace {

// Narrows the library's pixel memory to what it uses now plus spare bytes, with no map or disk to
// spill to; the program's limits come back when it goes.
class TightMemory {
public:
    explicit TightMemory(MagickCore::MagickSizeType spare)
    {
        MagickCore::SetMagickResourceLimit(MagickCore::MemoryResource,
                                           MagickCore::GetMagickResource(MagickCore::MemoryResource) + spare);
        MagickCore::SetMagickResourceLimit(MagickCore::MapResource, 0);
    }
    ~TightMemory()
    {
        MagickCore::SetMagickResourceLimit(MagickCore::MemoryResource, MachineImageLimits().memory);
        MagickCore::SetMagickResourceLimit(MagickCore::MapResource, kImageLimits.map);
    }
};

TEST_F(ChainTest, AStageThatThrowsLeavesItsFreshCopyAndReachesTheCaller)
{
    ASSERT_EQ(1, LoadImage(PlainImage(400, 300, RGB(9, 9, 9))));
    const Magick::Image* oldBordered = dlg.m_borderedImage.get();
    const Magick::Image* oldFinal = dlg.m_finalImage.get();
    Check(IDC_BORDER, true);
    SetInt(IDC_BORDER_WIDTH, 100); // 600 x 500: more than the memory left
    {
        TightMemory tight(1 << 20);
        EXPECT_THROW(dlg.RunPipeline(StageBorder), Magick::Exception);
    }
    ASSERT_NE(nullptr, dlg.m_borderedImage);
    EXPECT_NE(oldBordered, dlg.m_borderedImage.get()) << "the stage being built was replaced";
    // The library empties an image whose edit failed: the copy holds no picture now.
    EXPECT_EQ(0u, dlg.m_borderedImage->columns());
    EXPECT_EQ(oldFinal, dlg.m_finalImage.get()) << "the stages after it are left as they were";

    dlg.RunPipeline(StageBorder); // with memory back, the same request goes through
    EXPECT_EQ(600u, dlg.m_finalImage->columns());
}

TEST_F(ChainTest, AStageCopyWithoutMemoryEndsTheChainQuietly)
{
    if (!AllocationFailureAvailable())
        GTEST_SKIP() << "allocations cannot be failed under this build";
    ASSERT_EQ(1, LoadImage(PlainImage(40, 30, RGB(1, 2, 3))));
    const Magick::Image* resized = dlg.m_resizedImage.get();
    const Magick::Image* final = dlg.m_finalImage.get();
    FailAllocationAfter(0); // the copy of the bordered stage
    EXPECT_NO_THROW(dlg.RunPipeline(StageBorder));
    FailAllocationAfter(-1);
    EXPECT_EQ(nullptr, dlg.m_borderedImage) << "the stage stays absent";
    EXPECT_EQ(resized, dlg.m_resizedImage.get());
    EXPECT_EQ(final, dlg.m_finalImage.get()) << "the chain stopped before the final stage";

    dlg.RunPipeline(StageAdjust); // nothing to adjust from: stops at once
    EXPECT_EQ(final, dlg.m_finalImage.get());
    dlg.RunPipeline(StageBorder);
    ASSERT_NE(nullptr, dlg.m_borderedImage);
    EXPECT_EQ(40u, dlg.m_finalImage->columns());
}

TEST_F(ChainTest, ALoadThatRunsOutOfMemoryIsAFailedLoad)
{
    if (!AllocationFailureAvailable())
        GTEST_SKIP() << "allocations cannot be failed under this build";
    const std::string path = scratch.Path("small.png");
    WriteImage(PlainImage(8, 6, RGB(4, 5, 6)), "PNG", path);
    // Every allocation of the construction and the decode in turn, until one load gets through:
    // for the image loader and for the chain's source load, which the main window calls.
    using Loader = std::unique_ptr<Magick::Image> (*)(const char*);
    const std::pair<const char*, Loader> loaders[] = {
        {"LoadImageFile", [](const char* file) { return LoadImageFile(file); }},
        {"LoadSource", [](const char* file) {
             std::unique_ptr<Magick::Image> source;
             LoadSource(source, file);
             return source;
         }},
    };
    for (const auto& loader : loaders) {
        SCOPED_TRACE(loader.first);
        int failed = 0;
        bool loaded = false;
        for (long count = 0; count < 2000 && !loaded; ++count) {
            FailAllocationAfter(count);
            std::unique_ptr<Magick::Image> image;
            EXPECT_NO_THROW(image = loader.second(path.c_str())) << "allocation " << count;
            const bool didFail = AllocationFailed();
            FailAllocationAfter(-1);
            if (image) {
                EXPECT_EQ(8u, image->columns());
                loaded = !didFail;
            } else {
                EXPECT_TRUE(didFail) << "a load failed with memory to spare";
                ++failed;
            }
        }
        EXPECT_TRUE(loaded);
        EXPECT_GT(failed, 1) << "the library's own allocations were reached";
    }
}

TEST_F(ChainTest, AWriteThatRunsOutOfMemoryThrowsOrGivesTheBytes)
{
    if (!AllocationFailureAvailable())
        GTEST_SKIP() << "allocations cannot be failed under this build";
    std::string expected;
    {
        Magick::Image image = PlainImage(30, 20, RGB(40, 80, 120));
        ASSERT_TRUE(EncodeGifBytes(image, GifSettings(), expected));
    }
    // Every allocation of the write in turn, until one write gets through.
    int failed = 0;
    bool written = false;
    for (long count = 0; count < 2000 && !written; ++count) {
        Magick::Image image = PlainImage(30, 20, RGB(40, 80, 120));
        std::string bytes;
        bool ok = false;
        FailAllocationAfter(count);
        try {
            ok = EncodeGifBytes(image, GifSettings(), bytes);
        } catch (const std::exception&) {
            ok = false;
        }
        const bool didFail = AllocationFailed();
        FailAllocationAfter(-1);
        if (didFail) {
            ++failed;
        } else {
            EXPECT_TRUE(ok) << "allocation " << count;
            EXPECT_EQ(expected, bytes);
            written = true;
        }
    }
    EXPECT_TRUE(written);
    EXPECT_GT(failed, 0) << "the write's own allocations were reached";
}

} // namespace
} // namespace chaintest
