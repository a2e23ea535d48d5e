// The image chain on real controls: resize rules, crop anchors, preview fit, border, adjustment and
// the recomputation of stages.
#include "tests/app/ChainFixture.h"

namespace chaintest {
namespace {

// One resize setting: the source size, the controls as SetResize takes them, and the final size
// expected at full size with the preview off.
struct ResizeCase {
    const char* name;
    size_t cols, rows;
    bool widthOn;
    int width;
    bool heightOn;
    int height;
    int fitId;
    size_t expectCols, expectRows;
};

// Traced: height only scales 1000 x 800 by 600/800 to 750 x 600, and width only scales it by
// 500/1000 to 500 x 400. Crop covers 200 x 200 by scaling 1000 x 500 to 400 x 200 and then
// cutting. A zero or negative side in crop or stretch leaves the size unchanged. With neither side
// checked, the Height value still rules and Width is ignored.
const ResizeCase kResizeCases[] = {
    {"neither side checked follows Height", 1000, 800, false, 123, false, 600, IDC_FIT_NOTHING, 750, 600},
    {"height only", 1000, 800, false, 0, true, 600, IDC_FIT_NOTHING, 750, 600},
    {"height only enlarges", 3, 2, false, 0, true, 100, IDC_FIT_NOTHING, 150, 100},
    {"width only", 1000, 800, true, 500, false, 0, IDC_FIT_NOTHING, 500, 400},
    {"height 0 keeps the size", 40, 30, false, 0, true, 0, IDC_FIT_NOTHING, 40, 30},
    {"negative height reads as 0", 40, 30, false, 0, true, -5, IDC_FIT_NOTHING, 40, 30},
    {"fit inside leaves a small image", 400, 300, true, 800, true, 600, IDC_FIT_NOTHING, 400, 300},
    {"fit inside shrinks a large image", 1600, 1200, true, 800, true, 600, IDC_FIT_NOTHING, 800, 600},
    {"crop to fit", 1000, 500, true, 200, true, 200, IDC_FIT_CROP, 200, 200},
    {"crop with width 0 keeps the size", 1000, 500, true, 0, true, 200, IDC_FIT_CROP, 1000, 500},
    {"crop with a negative width keeps the size", 1000, 500, true, -20, true, 200, IDC_FIT_CROP, 1000, 500},
    {"stretch", 1000, 500, true, 300, true, 100, IDC_FIT_STRETCH, 300, 100},
    {"stretch with height 0 keeps the size", 1000, 500, true, 300, true, 0, IDC_FIT_STRETCH, 1000, 500},
};

TEST_F(ChainTest, ResizeRulesGiveTheSizes)
{
    // Every case loads afresh, and SetResize rewrites all resize controls, so no setting leaks
    // from one case into the next; the source is checked to show that resizing works on a copy.
    for (const ResizeCase& c : kResizeCases) {
        SCOPED_TRACE(c.name);
        SetResize(c.widthOn, c.width, c.heightOn, c.height, c.fitId);
        ASSERT_EQ(1, LoadImage(PlainImage(c.cols, c.rows, RGB(10, 20, 30))));
        EXPECT_EQ(c.expectCols, dlg.m_finalImage->columns());
        EXPECT_EQ(c.expectRows, dlg.m_finalImage->rows());
        EXPECT_EQ(c.cols, dlg.m_sourceImage->columns()) << "the source stays as read";
    }
}

TEST_F(ChainTest, ResizeOffLeavesTheSize)
{
    SetResize(true, 10, true, 10, IDC_FIT_STRETCH);
    // Unchecking Resize overrides a stretch to 10 x 10 that is otherwise fully set up.
    Check(IDC_RESIZE, false);
    ASSERT_EQ(1, LoadImage(PlainImage(64, 48, RGB(1, 2, 3))));
    EXPECT_EQ(64u, dlg.m_finalImage->columns());
    EXPECT_EQ(48u, dlg.m_finalImage->rows());
}

TEST_F(ChainTest, CropAnchorsKeepTheirPiece)
{
    struct AnchorCase {
        int anchor;
        COLORREF left, right; // top row, first and last column of the piece
    };
    // 1000 x 500 scales to 400 x 200; the 200 x 200 piece starts at x 0, 100 or 200.
    const AnchorCase cases[] = {{0, kTopLeft, kTopLeft}, {1, kTopLeft, kTopRight}, {2, kTopRight, kTopRight}};
    SetResize(true, 200, true, 200, IDC_FIT_CROP);
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.anchor);
        Select(IDC_CROP_ANCHOR, c.anchor);
        ASSERT_EQ(1, LoadImage(QuadrantImage(1000, 500)));
        const Magick::Image& image = *dlg.m_finalImage;
        ASSERT_EQ(200u, image.columns());
        ASSERT_EQ(200u, image.rows());
        EXPECT_EQ(c.left, PixelAt(image, 2, 2));
        EXPECT_EQ(c.right, PixelAt(image, 197, 2));
        // Anchor 1 cuts x 100 to 300 of the 400-wide scale, so its left column still lies in the
        // left half; the other anchors keep one half whole, so the bottom colour follows the top
        // one.
        EXPECT_EQ(c.anchor == 1 ? kBottomLeft : c.left == kTopLeft ? kBottomLeft : kBottomRight,
                  PixelAt(image, 2, 197));
        // The cut piece carries no page offset from where it was taken.
        EXPECT_EQ(0, image.page().xOff());
        EXPECT_EQ(0, image.page().yOff());
    }
}

TEST_F(ChainTest, CropTakesItsPieceFromTheImageWhateverItsCanvas)
{
    // A GIF frame placed at (100, 50) on a larger logical screen: the piece is still measured from
    // the image's own top-left corner.
    Magick::Image source = QuadrantImage(1000, 500);
    // Width, height, then the frame's x and y offset on the logical screen.
    source.page(Magick::Geometry(1300, 700, 100, 50));
    std::string path = scratch.Path("placed.gif");
    WriteImage(source, "GIF", path);
    SetResize(true, 200, true, 200, IDC_FIT_CROP);
    for (int anchor : {0, 1, 2}) {
        SCOPED_TRACE(anchor);
        Select(IDC_CROP_ANCHOR, anchor);
        ASSERT_EQ(1, dlg.LoadSourceImage(path.c_str()));
        // The pieces and zero offsets expected match those of the unplaced image in the test
        // above.
        const Magick::Image& image = *dlg.m_resizedImage;
        EXPECT_EQ(200u, image.columns());
        EXPECT_EQ(200u, image.rows());
        EXPECT_EQ(anchor == 2 ? kTopRight : kTopLeft, PixelAt(image, 2, 2));
        EXPECT_EQ(anchor == 0 ? kTopLeft : kTopRight, PixelAt(image, 197, 2));
        EXPECT_EQ(0, image.page().xOff());
        EXPECT_EQ(0, image.page().yOff());
    }
}

TEST_F(ChainTest, CropWithoutAnchorOnlyScales)
{
    SetResize(true, 200, true, 200, IDC_FIT_CROP);
    // Index -1 clears the combo's selection; the crop then keeps only its covering scale, 400 x
    // 200.
    Select(IDC_CROP_ANCHOR, -1);
    ASSERT_EQ(1, LoadImage(QuadrantImage(1000, 500)));
    EXPECT_EQ(400u, dlg.m_finalImage->columns());
    EXPECT_EQ(200u, dlg.m_finalImage->rows());
}

TEST_F(ChainTest, PreviewFitsTheImageIntoTheBox)
{
    // Resizes the preview control to 123 x 101 in place; the fit is read from the resized stage.
    SetWindowPos(GetDlgItem(hwnd, IDC_PREVIEW), nullptr, 0, 0, 123, 101, SWP_NOMOVE | SWP_NOZORDER);
    dlg.m_previewEnabled = 1;
    // The boxes asked for are 123 x 93, 123 x 62 and 76 x 101 (rounded up); the library's fit
    // inside each gives these sizes. A box rounded down would give 122 x 61 and 75 x 100.
    const struct {
        size_t cols, rows, fitCols, fitRows;
    } sources[] = {{1024, 768, 123, 92}, {100, 50, 123, 62}, {3000, 4000, 76, 101}};
    // For 1024 x 768 the box height is 123 × 768 / 1024 = 92.25, rounded up to 93.
    for (const auto& s : sources) {
        SCOPED_TRACE(s.cols);
        ASSERT_EQ(1, LoadImage(PlainImage(s.cols, s.rows, RGB(9, 9, 9))));
        EXPECT_EQ(s.fitCols, dlg.m_resizedImage->columns());
        EXPECT_EQ(s.fitRows, dlg.m_resizedImage->rows());
    }
}

TEST_F(ChainTest, BorderAndFrameGrowEachSide)
{
    dlg.m_borderColor = RGB(200, 10, 60);
    Check(IDC_BORDER, true);
    SetInt(IDC_BORDER_WIDTH, 10);
    for (bool frame : {false, true}) {
        SCOPED_TRACE(frame);
        Check(IDC_BORDER_3D, frame);
        ASSERT_EQ(1, LoadImage(PlainImage(30, 20, RGB(0, 0, 0))));
        // Each side grows by the width: 30 + 2 × 10 = 50 and 20 + 2 × 10 = 40, with or without the
        // 3D frame.
        EXPECT_EQ(50u, dlg.m_borderedImage->columns());
        EXPECT_EQ(40u, dlg.m_borderedImage->rows());
        // Only the flat border is checked for colour; the corner of a 3D frame is not asserted to
        // carry m_borderColor.
        if (!frame) {
            EXPECT_EQ(RGB(200, 10, 60), PixelAt(*dlg.m_borderedImage, 0, 0));
        }
    }
    // A width typed beyond the edit's range is kept at its largest value.
    Check(IDC_BORDER_3D, false);
    SetInt(IDC_BORDER_WIDTH, 99999);
    dlg.RunPipeline(StageBorder);
    // 230 = 30 + 2 × 100, so 100 is the largest width the chain accepts.
    EXPECT_EQ(230u, dlg.m_borderedImage->columns());
    SetInt(IDC_BORDER_WIDTH, 0);
    Check(IDC_BORDER_3D, true);
    dlg.RunPipeline(StageBorder);
    // Width 0 adds nothing, even with the 3D frame checked.
    EXPECT_EQ(30u, dlg.m_borderedImage->columns());
}

TEST_F(ChainTest, RotationAndNeutralModulate)
{
    ASSERT_EQ(1, LoadImage(QuadrantImage(300, 200)));
    EXPECT_EQ(kTopLeft, PixelAt(*dlg.m_finalImage, 5, 5)) << "modulate 100/100/100 changes nothing";
    // Index 1 turns the image 90 degrees clockwise: 300 x 200 becomes 200 x 300, and the
    // bottom-left quadrant moves to the top-left corner. Index 2 then brings the bottom-right
    // quadrant there, and index 3 the top-right.
    Select(IDC_ROTATION, 1);
    dlg.RunPipeline(StageAdjust);
    ASSERT_EQ(200u, dlg.m_finalImage->columns());
    ASSERT_EQ(300u, dlg.m_finalImage->rows());
    EXPECT_EQ(kBottomLeft, PixelAt(*dlg.m_finalImage, 5, 5)) << "clockwise";
    Select(IDC_ROTATION, 2);
    dlg.RunPipeline(StageAdjust);
    EXPECT_EQ(kBottomRight, PixelAt(*dlg.m_finalImage, 5, 5));
    Select(IDC_ROTATION, 3);
    dlg.RunPipeline(StageAdjust);
    EXPECT_EQ(kTopRight, PixelAt(*dlg.m_finalImage, 5, 5));
}

TEST_F(ChainTest, ModulateTakesLightnessSaturationAndHueFromTheirSliders)
{
    // Each slider alone, on a warm orange: lightness darkens it, saturation 0 greys it, a hue
    // turn of half the circle makes blue its strongest channel.
    ASSERT_EQ(1, LoadImage(PlainImage(8, 8, RGB(200, 100, 50))));
    // Sets all three sliders each time, so each check moves one slider away from the neutral 100,
    // and reruns only the adjust stage.
    auto adjusted = [&](int lightness, int saturation, int hue) {
        SetTrackbar(IDC_LIGHTNESS, lightness);
        SetTrackbar(IDC_SATURATION, saturation);
        SetTrackbar(IDC_HUE, hue);
        dlg.RunPipeline(StageAdjust);
        return PixelAt(*dlg.m_finalImage, 4, 4);
    };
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

TEST_F(ChainTest, LaterStagesLeaveEarlierOnesUntouched)
{
    ASSERT_EQ(1, LoadImage(PlainImage(40, 30, RGB(200, 100, 50))));
    // Stages are compared by pointer: a stage that was not recomputed keeps its very object.
    const Magick::Image* resized = dlg.m_resizedImage.get();
    const Magick::Image* bordered = dlg.m_borderedImage.get();

    SetTrackbar(IDC_LIGHTNESS, 40);
    SetTrackbar(IDC_HUE, 160);
    dlg.RunPipeline(StageAdjust);
    EXPECT_EQ(resized, dlg.m_resizedImage.get());
    EXPECT_EQ(bordered, dlg.m_borderedImage.get());
    // The bordered stage keeps the source colour, and only the final stage shows the lightness and
    // hue change.
    EXPECT_EQ(RGB(200, 100, 50), PixelAt(*dlg.m_borderedImage, 3, 3));
    EXPECT_NE(RGB(200, 100, 50), PixelAt(*dlg.m_finalImage, 3, 3));

    Check(IDC_BORDER, true);
    SetInt(IDC_BORDER_WIDTH, 2);
    dlg.RunPipeline(StageBorder);
    EXPECT_EQ(resized, dlg.m_resizedImage.get());
    EXPECT_EQ(40u, dlg.m_resizedImage->columns());
    // Rerunning from the border stage keeps the resized object; 40 + 2 × 2 = 44.
    EXPECT_EQ(44u, dlg.m_finalImage->columns());

    SetResize(true, 20, false, 0);
    dlg.RunPipeline(StageResize);
    EXPECT_EQ(40u, dlg.m_sourceImage->columns());
    EXPECT_EQ(20u, dlg.m_resizedImage->columns());
    // From the resize stage every later stage follows: 20 wide after the resize and 24 after the
    // border, while the source stays 40.
    EXPECT_EQ(24u, dlg.m_finalImage->columns());

    // 7 names no stage, so nothing is recomputed.
    dlg.RunPipeline(7); // not a stage
    EXPECT_EQ(24u, dlg.m_finalImage->columns());
}

TEST_F(ChainTest, FailedLoadKeepsTheOlderStages)
{
    ASSERT_EQ(1, LoadImage(PlainImage(40, 30, RGB(1, 2, 3))));
    EXPECT_EQ(0, dlg.m_updating) << "a successful load clears it";
    const Magick::Image* bordered = dlg.m_borderedImage.get();
    const Magick::Image* final = dlg.m_finalImage.get();

    // Set by hand so the failed load can be seen leaving the flag alone.
    dlg.m_updating = 1;
    EXPECT_EQ(0, dlg.LoadSourceImage(scratch.Path("missing.png").c_str()));
    // A failed load empties the source but keeps the stages built from the earlier one.
    EXPECT_EQ(nullptr, dlg.m_sourceImage);
    EXPECT_EQ(bordered, dlg.m_borderedImage.get());
    EXPECT_EQ(final, dlg.m_finalImage.get());
    EXPECT_EQ(1, dlg.m_updating) << "a failed load leaves it";

    dlg.RunPipeline(StageResize); // stops at once without a source
    EXPECT_EQ(final, dlg.m_finalImage.get());
    Select(IDC_ROTATION, 1);
    dlg.RunPipeline(StageAdjust); // recomputes from the older bordered image
    EXPECT_NE(nullptr, dlg.m_finalImage);
    // The older bordered stage is 40 x 30, so a quarter turn gives 30 columns.
    EXPECT_EQ(30u, dlg.m_finalImage->columns());
}

TEST_F(ChainTest, NoSourceRunsNothing)
{
    // A fresh dialog with nothing loaded: each entry point stops before building a final image.
    dlg.RunPipeline(StageResize);
    dlg.RunPipeline(StageBorder);
    dlg.RunPipeline(StageAdjust);
    EXPECT_EQ(nullptr, dlg.m_finalImage);
}

} // namespace
} // namespace chaintest
