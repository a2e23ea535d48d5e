// The chain's steps on generated images, with option values given directly: the sizes the resize
// rules give, crop pieces, stretch, the preview fit, border and frame, rotation and modulate.
#include "tests/support/Gtest.h"

#include "engine/ImageSteps.h"
#include "tests/support/TestImages.h"

namespace {

using namespace testimages;

// Resizing is on and the crop anchor is 1, the middle position in the crop test, so only the size
// fields and the fit vary between cases.
ResizeOptions Resize(bool widthOn, int width, bool heightOn, int height, ResizeFit fit = ResizeFit::Inside)
{
    ResizeOptions options;
    options.resize = true;
    options.widthOn = widthOn;
    options.width = width;
    options.heightOn = heightOn;
    options.height = height;
    options.fit = fit;
    options.cropAnchor = 1;
    return options;
}

TEST(ImageSteps, ResizeRulesGiveTheSizes)
{
    const struct {
        const char* name;
        size_t cols, rows;
        ResizeOptions options;
        size_t expectCols, expectRows;
    } cases[] = {
        {"height only", 1000, 800, Resize(false, 0, true, 600), 750, 600},
        {"height only enlarges", 3, 2, Resize(false, 0, true, 100), 150, 100},
        {"width only", 1000, 800, Resize(true, 500, false, 0), 500, 400},
        {"height 0 keeps the size", 40, 30, Resize(false, 0, true, 0), 40, 30},
        {"fit inside leaves a small image", 400, 300, Resize(true, 800, true, 600), 400, 300},
        {"fit inside shrinks a large image", 1600, 1200, Resize(true, 800, true, 600), 800, 600},
        {"crop to fit", 1000, 500, Resize(true, 200, true, 200, ResizeFit::Crop), 200, 200},
        {"crop with width 0 keeps the size", 1000, 500, Resize(true, 0, true, 200, ResizeFit::Crop), 1000, 500},
        {"stretch", 1000, 500, Resize(true, 300, true, 100, ResizeFit::Stretch), 300, 100},
        {"stretch with height 0 keeps the size", 1000, 500, Resize(true, 300, true, 0, ResizeFit::Stretch), 1000, 500},
    };
    // Worked case: height only, 1000 x 800 to height 600, scales by 0.75 to 750 x 600. A zero in
    // an enabled size keeps the original, and Inside never enlarges while height alone does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Magick::Image image = PlainImage(c.cols, c.rows, RGB(10, 20, 30));
        ResizeImage(image, c.options);
        EXPECT_EQ(c.expectCols, image.columns());
        EXPECT_EQ(c.expectRows, image.rows());
    }
}

TEST(ImageSteps, CropKeepsThePieceAtItsAnchorWhateverTheCanvas)
{
    // 1000 x 500 scales to 400 x 200; the 200 x 200 piece starts at x 0, 100 or 200. A source
    // placed at (100, 50) on a larger canvas is cut from its own corner all the same.
    for (bool placed : {false, true})
        for (int anchor : {0, 1, 2}) {
            SCOPED_TRACE(std::string(placed ? "placed " : "") + std::to_string(anchor));
            // Each quarter has its own colour, so the colours at the piece's corners show where it
            // was cut.
            Magick::Image image = QuadrantImage(1000, 500);
            if (placed)
                image.page(Magick::Geometry(1300, 700, 100, 50));
            CropImageToFit(image, 200, 200, anchor);
            ASSERT_EQ(200u, image.columns());
            ASSERT_EQ(200u, image.rows());
            // In the 400-wide scaled image, anchor 0 keeps x 0 to 199, all left half. Anchor 1
            // keeps x 100 to 299, across the middle, and anchor 2 keeps x 200 to 399, all right
            // half.
            EXPECT_EQ(anchor == 2 ? kTopRight : kTopLeft, PixelAt(image, 2, 2));
            EXPECT_EQ(anchor == 0 ? kTopLeft : kTopRight, PixelAt(image, 197, 2));
            EXPECT_EQ(anchor == 2 ? kBottomRight : kBottomLeft, PixelAt(image, 2, 197));
            // The page offset is reset to zero, so a placed source does not carry its canvas
            // position into the result.
            EXPECT_EQ(0, image.page().xOff());
            EXPECT_EQ(0, image.page().yOff());
        }
    Magick::Image image = QuadrantImage(1000, 500);
    // A negative anchor leaves the scaled 400 x 200 image uncut.
    CropImageToFit(image, 200, 200, -1);
    EXPECT_EQ(400u, image.columns()) << "no anchor: scaled, not cut";
    EXPECT_EQ(200u, image.rows());
}

TEST(ImageSteps, StretchIgnoresTheProportions)
{
    Magick::Image image = QuadrantImage(100, 100);
    StretchImage(image, 300, 20);
    EXPECT_EQ(300u, image.columns());
    EXPECT_EQ(20u, image.rows());
    // Both corners keep their quadrant colours, so the content was scaled to 300 x 20, not
    // cropped.
    EXPECT_EQ(kTopLeft, PixelAt(image, 2, 2));
    EXPECT_EQ(kBottomRight, PixelAt(image, 297, 18));
}

TEST(ImageSteps, FitToBoxEnlargesAndReduces)
{
    // The boxes asked for are 123 x 93, 123 x 62 and 76 x 101; the library's fit inside each gives
    // these sizes. A box rounded down would give 122 x 61 and 75 x 100.
    const struct {
        size_t cols, rows, fitCols, fitRows;
    } cases[] = {{1024, 768, 123, 92}, {100, 50, 123, 62}, {3000, 4000, 76, 101}};
    // Worked case: 1024 x 768 is limited by width, and 768 x 123 / 1024 is 92.25, giving 92. 100 x
    // 50 grows to 123 x 61.5, which comes out as 62. 3000 x 4000 is limited by height, and 75.75
    // comes out as 76.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cols);
        Magick::Image image = PlainImage(c.cols, c.rows, RGB(9, 9, 9));
        FitToBox(image, 123, 101);
        EXPECT_EQ(c.fitCols, image.columns());
        EXPECT_EQ(c.fitRows, image.rows());
    }
    Magick::Image image = PlainImage(40, 30, RGB(9, 9, 9));
    FitToBox(image, 0, 0);
    EXPECT_EQ(40u, image.columns()) << "a box of no area fits nothing";
}

TEST(ImageSteps, BorderAndFrameGrowEachSide)
{
    BorderOptions options;
    options.border = true;
    options.width = 10;
    options.color = RGB(200, 10, 60);
    for (bool frame : {false, true}) {
        SCOPED_TRACE(frame);
        options.threeD = frame;
        Magick::Image image = PlainImage(30, 20, RGB(0, 0, 0));
        // A 10-pixel edge on each side adds 20 to both sizes, so 30 x 20 becomes 50 x 40 for both
        // kinds. Only the flat border's colours are checked, at both corners and just inside.
        BorderImage(image, options);
        EXPECT_EQ(50u, image.columns());
        EXPECT_EQ(40u, image.rows());
        if (!frame) {
            EXPECT_EQ(RGB(200, 10, 60), PixelAt(image, 0, 0));
            EXPECT_EQ(RGB(200, 10, 60), PixelAt(image, 49, 39));
            EXPECT_EQ(RGB(0, 0, 0), PixelAt(image, 10, 10));
        }
    }
    options.border = false;
    Magick::Image image = PlainImage(30, 20, RGB(0, 0, 0));
    // With border off, the width and colour set above are ignored and the size stays 30 x 20.
    BorderImage(image, options);
    EXPECT_EQ(30u, image.columns());
}

TEST(ImageSteps, RotationTurnsClockwiseAndNeutralModulateKeepsColours)
{
    const struct {
        int rotation;
        size_t cols;
        COLORREF corner;
    } cases[] = {{0, 300, kTopLeft}, {1, 200, kBottomLeft}, {2, 300, kBottomRight}, {3, 200, kTopRight},
                 {-1, 300, kTopLeft}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        Magick::Image image = QuadrantImage(300, 200);
        AdjustOptions options;
        // Rotation counts quarter turns clockwise: 1 brings the bottom-left quadrant to the
        // top-left corner and swaps the width to 200. -1 is outside 0 to 3 and leaves the image as
        // it was.
        options.rotation = c.rotation;
        AdjustImage(image, options);
        EXPECT_EQ(c.cols, image.columns());
        EXPECT_EQ(c.corner, PixelAt(image, 5, 5));
    }
}

TEST(ImageSteps, ModulateTakesLightnessSaturationAndHueApart)
{
    auto adjusted = [](int lightness, int saturation, int hue) {
        Magick::Image image = PlainImage(8, 8, RGB(200, 100, 50));
        AdjustOptions options;
        options.lightness = lightness;
        options.saturation = saturation;
        options.hue = hue;
        AdjustImage(image, options);
        return PixelAt(image, 4, 4);
    };
    // Lightness 50 darkens the red but keeps the channel order of the orange. Saturation 0 makes
    // all three channels equal, and hue 0 turns the colour to one with blue strongest.
    COLORREF c = adjusted(50, 100, 100);
    EXPECT_LT(GetRValue(c), 200);
    EXPECT_GT(GetRValue(c), GetGValue(c));
    EXPECT_GT(GetGValue(c), GetBValue(c)) << "still orange";
    c = adjusted(100, 0, 100);
    EXPECT_EQ(GetRValue(c), GetGValue(c));
    EXPECT_EQ(GetGValue(c), GetBValue(c));
    c = adjusted(100, 100, 0);
    EXPECT_GT(GetBValue(c), GetRValue(c));
    EXPECT_GT(GetBValue(c), GetGValue(c));
}

} // namespace
