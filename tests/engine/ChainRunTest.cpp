// RunChain over stages a test owns: which stages a run from each stage replaces, the preview fit,
// stops without a stage, and earlier stages left untouched by later ones.
#include "tests/support/Gtest.h"

#include "engine/FileIO.h"
#include "engine/ImageChain.h"
#include "tests/support/TempTree.h"
#include "tests/support/TestImages.h"

namespace {

using namespace testimages;

// StageSet is built over the fixture's four pointers, so RunChain sees later Load and reset calls
// and replaces the stages held here.
class ChainRun : public testing::Test {
protected:
    // The source is a fresh copy of the image, so a run never changes the caller's image.
    void Load(const Magick::Image& image) { source.reset(new Magick::Image(image)); }

    std::unique_ptr<Magick::Image> source, resized, bordered, final;
    const StageSet stages{source, resized, bordered, final};
    ChainOptions options;
};

TEST_F(ChainRun, EachStageRecomputesItselfAndWhatFollows)
{
    Load(PlainImage(40, 30, RGB(200, 100, 50)));
    ASSERT_TRUE(RunChain(stages, StageResize, options));
    ASSERT_TRUE(resized && bordered && final);
    // The addresses are kept to show whether a later run rebuilt these stages or left them alone.
    const Magick::Image* r = resized.get();
    const Magick::Image* b = bordered.get();

    options.adjust.lightness = 40;
    options.adjust.hue = 160;
    ASSERT_TRUE(RunChain(stages, StageAdjust, options));
    EXPECT_EQ(r, resized.get());
    EXPECT_EQ(b, bordered.get());
    // The adjust step changes only final; bordered keeps its pixels, so final was made from a copy
    // of it.
    EXPECT_EQ(RGB(200, 100, 50), PixelAt(*bordered, 3, 3)) << "a private copy";
    EXPECT_NE(RGB(200, 100, 50), PixelAt(*final, 3, 3));

    options.border.border = true;
    options.border.width = 2;
    ASSERT_TRUE(RunChain(stages, StageBorder, options));
    EXPECT_EQ(r, resized.get());
    // A 2-pixel border on each side of the 40-pixel image gives 40 + 2 + 2 = 44, while resized
    // keeps its address.
    EXPECT_EQ(44u, final->columns());

    options.resize.resize = true;
    options.resize.widthOn = true;
    options.resize.width = 20;
    ASSERT_TRUE(RunChain(stages, StageResize, options));
    EXPECT_EQ(40u, source->columns()) << "the source stays as read";
    EXPECT_EQ(20u, resized->columns());
    // Resizing to width 20 gives 20 columns, and the 2-pixel border from the previous run brings
    // final to 24.
    EXPECT_EQ(24u, final->columns());

    // A start outside the stage range fails and leaves final at its 24 columns.
    EXPECT_FALSE(RunChain(stages, 7, options)) << "not a stage";
    EXPECT_FALSE(RunChain(stages, -1, options));
    EXPECT_EQ(24u, final->columns());
}

TEST_F(ChainRun, PreviewFitsTheResizedStageBeforeTheBorder)
{
    Load(PlainImage(1024, 768, RGB(9, 9, 9)));
    options.preview = PreviewOptions{true, 123, 101};
    options.border.border = true;
    options.border.width = 10;
    ASSERT_TRUE(RunChain(stages, StageResize, options));
    // 1024 by 768 fits 123 by 101 at the width's scale 123/1024, so the height is 768 × 123 / 1024
    // = 92.25, kept as 92.
    EXPECT_EQ(123u, resized->columns());
    EXPECT_EQ(92u, resized->rows());
    // The 10-pixel border is added on each side after the fit: 123 + 20 = 143.
    EXPECT_EQ(143u, final->columns()) << "the border is measured in preview pixels";
}

TEST_F(ChainRun, MissingStagesStopTheRun)
{
    // With every stage empty, each starting point returns false and final stays null.
    EXPECT_FALSE(RunChain(stages, StageResize, options));
    EXPECT_FALSE(RunChain(stages, StageBorder, options));
    EXPECT_FALSE(RunChain(stages, StageAdjust, options));
    EXPECT_EQ(nullptr, final);

    // Without a source a run from the resize stage stops at once; later stages still recompute
    // from the older stages that remain.
    Load(PlainImage(40, 30, RGB(1, 2, 3)));
    ASSERT_TRUE(RunChain(stages, StageResize, options));
    source.reset();
    const Magick::Image* f = final.get();
    // The resize run fails, and final keeps its address, so no stage was replaced.
    EXPECT_FALSE(RunChain(stages, StageResize, options));
    EXPECT_EQ(f, final.get());
    options.adjust.rotation = 1;
    EXPECT_TRUE(RunChain(stages, StageAdjust, options));
    // The run is computed from the remaining 40 by 30 resized stage turned a quarter, so its width
    // becomes 30.
    EXPECT_EQ(30u, final->columns());
}

TEST(LoadSource, ReplacesTheSourceOrLeavesItAbsent)
{
    TempTree scratch;
    Magick::Blob blob;
    Magick::Image(PlainImage(6, 4, RGB(7, 8, 9))).write(&blob, "PNG");
    const std::string path = scratch.Path("six.png");
    ASSERT_TRUE(WriteFileReplacing(path.c_str(), blob.data(), blob.length()));
    const std::string broken = scratch.Path("broken.png");
    // A six-byte file that begins like a PNG but holds no image.
    ASSERT_TRUE(WriteFileReplacing(broken.c_str(), "\x89PNG\r\n", 6));

    std::unique_ptr<Magick::Image> source;
    ASSERT_TRUE(LoadSource(source, path.c_str()));
    ASSERT_NE(nullptr, source);
    EXPECT_EQ(6u, source->columns());
    EXPECT_EQ(RGB(7, 8, 9), PixelAt(*source, 1, 1));
    for (const std::string& bad : {broken, scratch.Path("missing.png")}) {
        SCOPED_TRACE(bad);
        // A 2 by 2 source is put in first, so the check below shows that a failed load clears it.
        source.reset(new Magick::Image(PlainImage(2, 2, 0)));
        EXPECT_FALSE(LoadSource(source, bad.c_str()));
        EXPECT_EQ(nullptr, source) << "the old source is gone";
    }
}

TEST(CopyStage, ReplacesTheStageWithAPrivateCopy)
{
    Magick::Image previous = PlainImage(4, 4, RGB(1, 2, 3));
    std::unique_ptr<Magick::Image> stage(new Magick::Image(PlainImage(9, 9, RGB(0, 0, 0))));
    // The 9 by 9 stage is replaced by a 4 by 4 copy. Rotating and darkening that copy leaves
    // previous unchanged, so no pixels are shared.
    ASSERT_TRUE(CopyStage(stage, previous));
    EXPECT_EQ(4u, stage->columns());
    stage->rotate(90.0);
    stage->modulate(50, 100, 100);
    EXPECT_EQ(RGB(1, 2, 3), PixelAt(previous, 0, 0));
}

TEST_F(ChainRun, InPlaceRunGivesTheStagesFinalImage)
{
    Load(QuadrantImage(120, 80));
    options.resize.resize = true;
    options.resize.heightOn = true;
    options.resize.height = 50;
    options.border.border = true;
    options.border.width = 3;
    options.border.color = RGB(10, 200, 30);
    options.adjust.rotation = 1;
    options.adjust.lightness = 90;
    options.adjust.saturation = 130;
    options.adjust.hue = 70;
    ASSERT_TRUE(RunChain(stages, StageResize, options));
    Magick::Image inPlace = QuadrantImage(120, 80);
    RunChainInPlace(inPlace, options);
    ASSERT_EQ(final->columns(), inPlace.columns());
    ASSERT_EQ(final->rows(), inPlace.rows());
    // A height of 50 makes the 120 by 80 image 75 by 50. The 3-pixel border gives 81 by 56, and
    // the rotation swaps these, so there are 56 columns.
    EXPECT_EQ(56u, inPlace.columns()) << "resized, bordered and rotated";
    // signature(true) recomputes the pixel digest, so the check compares the pixels of both paths
    // rather than a cached value.
    EXPECT_EQ(final->signature(true), inPlace.signature(true));
}

} // namespace
