// The GIF write from GIF settings given directly: the transparent colour matched at 8 bits, no
// transparency without it, the interlace flag, and the settings kept on the image.
#include "tests/support/Gtest.h"

#include "engine/GifOutput.h"
#include "engine/ImageFile.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestImages.h"

namespace {

using namespace testimages;

// Left half exactly 100,100,100, right half one step off in blue.
Magick::Image HalfAndHalf()
{
    Magick::Image image = PlainImage(30, 20, RGB(100, 100, 100));
    image.composite(PlainImage(15, 20, RGB(100, 100, 101)), 15, 0, Magick::CopyCompositeOp);
    return image;
}

TEST(GifWrite, SettingsDecideTransparencyAndInterlace)
{
    TempTree scratch;
    const struct {
        bool noTransparency, interlace;
        int leftAlpha;
    } cases[] = {{true, false, 255}, {false, false, 0}, {false, true, 0}, {true, true, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.noTransparency) + std::to_string(c.interlace));
        GifSettings settings;
        settings.noTransparency = c.noTransparency;
        settings.transparentColor = RGB(100, 100, 100);
        settings.interlace = c.interlace;
        Magick::Image image = HalfAndHalf();
        const std::string out = scratch.Path("half.gif");
        ASSERT_TRUE(WriteGifFile(image, settings, out.c_str()));
        EXPECT_EQ("GIF", image.magick()) << "the image keeps its output settings";
        Magick::Image back;
        ASSERT_TRUE(DecodeImageFile(out.c_str(), back));
        EXPECT_EQ(c.leftAlpha, AlphaAt(back, 3, 3));
        EXPECT_EQ(255, AlphaAt(back, 25, 3));
        EXPECT_EQ(RGB(100, 100, 101), PixelAt(back, 25, 3));
        EXPECT_EQ(c.interlace, back.interlaceType() != Magick::NoInterlace);
    }
}

TEST(GifWrite, UnwritableTargetIsAFailure)
{
    TempTree scratch;
    Magick::Image image = PlainImage(4, 4, RGB(1, 2, 3));
    EXPECT_FALSE(WriteGifFile(image, GifSettings(), scratch.Path("missing\\folder\\x.gif").c_str()));
}

} // namespace
