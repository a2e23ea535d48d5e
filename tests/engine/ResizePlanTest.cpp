// The resize arithmetic alone: the rule chosen and its box, the derived side, the cover box, the
// crop offsets and the preview fit box.
#include "tests/support/Gtest.h"

#include "engine/ResizePlan.h"

namespace {

// Turns resize on; the anchor is left at its default.
ResizeOptions Resize(bool widthOn, int width, bool heightOn, int height, ResizeFit fit = ResizeFit::Inside)
{
    ResizeOptions options;
    options.resize = true;
    options.widthOn = widthOn;
    options.width = width;
    options.heightOn = heightOn;
    options.height = height;
    options.fit = fit;
    return options;
}

TEST(ResizePlan, FirstRuleThatAppliesGivesTheBox)
{
    // Each row gives the options, the source size and the expected plan; width, height and fit are
    // read only where the plan's kind uses them.
    const struct {
        const char* name;
        ResizeOptions options;
        size_t cols, rows;
        ResizePlan::Kind kind;
        size_t width, height;
        ScaleFit fit;
    } cases[] = {
        {"neither side checked follows Height", Resize(false, 123, false, 600), 1000, 800, ResizePlan::Scale, 750, 600,
         ScaleFit::Inside},
        {"height only", Resize(false, 0, true, 600), 1000, 800, ResizePlan::Scale, 750, 600, ScaleFit::Inside},
        {"height only enlarges", Resize(false, 0, true, 100), 3, 2, ResizePlan::Scale, 150, 100, ScaleFit::Inside},
        {"width only", Resize(true, 500, false, 0), 1000, 800, ResizePlan::Scale, 500, 400, ScaleFit::Inside},
        {"derived side truncates", Resize(true, 100, false, 0), 3, 2, ResizePlan::Scale, 100, 66, ScaleFit::Inside},
        {"height 0 asks for no size", Resize(false, 0, true, 0), 40, 30, ResizePlan::Scale, 0, 0, ScaleFit::Inside},
        {"fit inside shrinks only", Resize(true, 800, true, 600), 400, 300, ResizePlan::Scale, 800, 600,
         ScaleFit::ShrinkOnly},
        {"crop", Resize(true, 200, true, 200, ResizeFit::Crop), 1000, 500, ResizePlan::CropToFit, 200, 200,
         ScaleFit::Exact},
        {"crop with width 0 keeps", Resize(true, 0, true, 200, ResizeFit::Crop), 1000, 500, ResizePlan::Keep, 0, 0,
         ScaleFit::Inside},
        {"stretch", Resize(true, 300, true, 100, ResizeFit::Stretch), 1000, 500, ResizePlan::Stretch, 300, 100,
         ScaleFit::Exact},
        {"stretch with height 0 keeps", Resize(true, 300, true, 0, ResizeFit::Stretch), 1000, 500, ResizePlan::Keep, 0,
         0, ScaleFit::Inside},
        {"no radio checked keeps", Resize(true, 300, true, 100, ResizeFit::None), 1000, 500, ResizePlan::Keep, 0, 0,
         ScaleFit::Inside},
        {"a negative side counts as 0", Resize(false, 0, true, -5), 40, 30, ResizePlan::Scale, 0, 0, ScaleFit::Inside},
    };
    // Worked rows: height 600 on 1000 x 800 gives 1000 * 600 / 800 = 750 wide; width 100 on 3 x 2
    // gives 2 * 100 / 3 = 66.67, truncated to 66; a height of -5 is treated as 0 and yields a 0 x
    // 0 Scale.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ResizePlan plan = PlanResize(c.options, c.cols, c.rows);
        EXPECT_EQ(c.kind, plan.kind);
        // A Keep plan carries no box, so its width, height and fit are not compared.
        if (plan.kind == ResizePlan::Keep)
            continue;
        EXPECT_EQ(c.width, plan.width);
        EXPECT_EQ(c.height, plan.height);
        // The fit is compared only for Scale; the Exact given for CropToFit and Stretch rows goes
        // unchecked.
        if (plan.kind == ResizePlan::Scale) {
            EXPECT_EQ(static_cast<int>(c.fit), static_cast<int>(plan.fit));
        }
    }
    ResizeOptions off = Resize(true, 10, true, 10, ResizeFit::Stretch);
    // With resize off the plan is Keep even though both sides and Stretch are set.
    off.resize = false;
    EXPECT_EQ(ResizePlan::Keep, PlanResize(off, 100, 100).kind);
}

TEST(ResizePlan, DerivedSideIsUnsignedProductThenDivision)
{
    // 10000 x 9999 / 3 overflows nothing in 32 bits; a division first would give 9999 * 3333.
    EXPECT_EQ(33330000u, DerivedSide(10000, 9999, 3));
    EXPECT_EQ(0u, DerivedSide(10, 10, 0)) << "no division by zero";
}

TEST(ResizePlan, CoverBoxAndAnchorOffsets)
{
    // 1000 x 500 to cover 200 x 200: f = 2.5, the box 400 x 200.
    Box box = CoverBox(1000, 500, 200, 200);
    EXPECT_EQ(400u, box.width);
    EXPECT_EQ(200u, box.height);
    box = CoverBox(1001, 500, 200, 200); // 400.4 rounds up: the box still covers
    EXPECT_EQ(401u, box.width);
    EXPECT_EQ(200u, box.height);

    // Anchor 0 takes the start, 1 the centre and 2 the end: for 400 and 200 the offsets are 0,
    // (400 - 200) / 2 = 100 and 200; 401 centres at 100 because half of 201 truncates; a piece at
    // least as long as the length gives 0.
    const struct {
        size_t length, piece;
        int anchor;
        size_t offset;
    } offsets[] = {{400, 200, 0, 0}, {400, 200, 1, 100}, {400, 200, 2, 200}, {401, 200, 1, 100},
                   {199, 200, 1, 0}, {199, 200, 2, 0},   {200, 200, 2, 0}};
    for (const auto& o : offsets) {
        SCOPED_TRACE(std::to_string(o.length) + " anchor " + std::to_string(o.anchor));
        EXPECT_EQ(o.offset, AnchorOffset(o.length, o.piece, o.anchor));
    }
    // The accepted anchors include 0 and 2; -1 and 3 fall outside.
    EXPECT_TRUE(IsCropAnchor(0));
    EXPECT_TRUE(IsCropAnchor(2));
    EXPECT_FALSE(IsCropAnchor(-1));
    EXPECT_FALSE(IsCropAnchor(3));
}

TEST(ResizePlan, PreviewFitBoxRoundsUp)
{
    // The image is fitted to 123 x 101 and the derived side rounded up: 1024 x 768 scales by 123 /
    // 1024, so 768 * 123 / 1024 = 92.25 gives 93; 100 x 50 gives 61.5, so 62; 3000 x 4000 is bound
    // by the height, 3000 * 101 / 4000 = 75.75, so 76.
    const struct {
        size_t cols, rows;
        size_t width, height;
    } cases[] = {{1024, 768, 123, 93}, {100, 50, 123, 62}, {3000, 4000, 76, 101}, {123, 101, 123, 101}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        Box box{0, 0};
        ASSERT_TRUE(PreviewFitBox(c.cols, c.rows, 123, 101, box));
        EXPECT_EQ(c.width, box.width);
        EXPECT_EQ(c.height, box.height);
    }
    // The box starts at 7 x 7 so a failed call can be seen to leave it unchanged; a zero or
    // negative box side fails.
    Box box{7, 7};
    EXPECT_FALSE(PreviewFitBox(100, 50, 0, 101, box));
    EXPECT_FALSE(PreviewFitBox(100, 50, 123, -1, box));
    EXPECT_EQ(7u, box.width) << "untouched";
}

} // namespace
