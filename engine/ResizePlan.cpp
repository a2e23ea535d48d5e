// The resize stage's arithmetic, apart from the library calls that carry it out.
#include "engine/ResizePlan.h"

#include <algorithm>
#include <cmath>

uint32_t DerivedSide(uint32_t other, uint32_t given, uint32_t known)
{
    // The product comes first, so precision is kept: other 300, given 100, known 200 gives 30000 /
    // 200 = 150.
    return known ? other * given / known : 0;
}

ResizePlan PlanResize(const ResizeOptions& options, size_t cols, size_t rows)
{
    ResizePlan plan;
    if (!options.resize)
        return plan;
    const uint32_t c = static_cast<uint32_t>(cols);
    const uint32_t r = static_cast<uint32_t>(rows);
    const uint32_t w = static_cast<uint32_t>(std::max(options.width, 0));
    const uint32_t h = static_cast<uint32_t>(std::max(options.height, 0));
    if (!options.widthOn) {
        // With the width rule off, the height drives the size: a 400 x 300 image and h 150 give a
        // width of 400 * 150 / 300 = 200. This branch is also taken when the height rule is off as
        // well.
        plan = {ResizePlan::Scale, DerivedSide(c, h, r), h, ScaleFit::Inside};
    } else if (!options.heightOn) {
        plan = {ResizePlan::Scale, w, DerivedSide(r, w, c), ScaleFit::Inside};
    } else if (options.fit == ResizeFit::Inside) {
        // Only this case uses ShrinkOnly. The one-sided rules above use Inside, so they may
        // enlarge.
        plan = {ResizePlan::Scale, w, h, ScaleFit::ShrinkOnly};
    } else if (options.fit == ResizeFit::Crop || options.fit == ResizeFit::Stretch) {
        // A side of 0 asks for nothing.
        if (w != 0 && h != 0)
            plan = {options.fit == ResizeFit::Crop ? ResizePlan::CropToFit : ResizePlan::Stretch, w, h,
                    ScaleFit::Exact};
    }
    return plan;
}

Box CoverBox(size_t cols, size_t rows, size_t width, size_t height)
{
    const double c = static_cast<double>(cols);
    const double r = static_cast<double>(rows);
    // f is the source's pixels per box pixel on the tighter side. For example, 800 x 600 into 200
    // x 100 gives min(4, 6) = 4, so the cover box is 200 x 150: it matches the width and overhangs
    // the height.
    const double f = std::min(c / static_cast<double>(width), r / static_cast<double>(height));
    return Box{static_cast<size_t>(std::ceil(c / f)), static_cast<size_t>(std::ceil(r / f))};
}

size_t AnchorOffset(size_t length, size_t piece, int anchor)
{
    if (anchor == 0 || length <= piece)
        return 0;
    const size_t spare = length - piece;
    // Anchor 1 centres the piece, flooring odd spares (length 10, piece 7: offset 1); any other
    // non-zero anchor puts the piece at the end.
    return anchor == 1 ? spare / 2 : spare;
}

bool IsCropAnchor(int anchor)
{
    return anchor >= 0 && anchor <= 2;
}

bool PreviewFitBox(size_t cols, size_t rows, int boxWidth, int boxHeight, Box& box)
{
    if (boxWidth <= 0 || boxHeight <= 0 || cols == 0 || rows == 0)
        return false;
    const double c = static_cast<double>(cols);
    const double r = static_cast<double>(rows);
    // 1000 x 500 into 200 x 200 gives max(5, 2.5) = 5, so f = 0.2 and the box is 200 x 100.
    const double f = 1.0 / std::max(c / boxWidth, r / boxHeight);
    box = Box{static_cast<size_t>(std::ceil(c * f)), static_cast<size_t>(std::ceil(r * f))};
    return true;
}

int PreviewDecodeReduction(const ResizeOptions& options, const PreviewOptions& preview, size_t cols, size_t rows)
{
    if (!preview.enabled || preview.width <= 0 || preview.height <= 0 || cols == 0 || rows == 0)
        return 1;
    // region: the part of the source that becomes the resized image, in source pixels; output: the
    // resized image's size.
    double regionW = static_cast<double>(cols), regionH = static_cast<double>(rows);
    size_t outW = cols, outH = rows;
    bool keepWholeOutput = false;
    // Region and output follow the plan, so the reduction is measured against what the resize
    // actually keeps.
    const ResizePlan plan = PlanResize(options, cols, rows);
    switch (plan.kind) {
    case ResizePlan::Keep:
        break;
    case ResizePlan::Scale:
        // A box of 0 x 0 keeps the size; a box with one side 0 is filled in by the library.
        if (plan.width == 0 && plan.height == 0)
            break;
        if (plan.width == 0 || plan.height == 0)
            return 1;
        outW = plan.width;
        outH = plan.height;
        keepWholeOutput = plan.fit == ScaleFit::ShrinkOnly;
        break;
    case ResizePlan::Stretch:
        outW = plan.width;
        outH = plan.height;
        break;
    case ResizePlan::CropToFit: {
        // The piece is width x height of the cover, which is the source enlarged by 1 / f.
        const double f = std::min(regionW / static_cast<double>(plan.width), regionH / static_cast<double>(plan.height));
        outW = plan.width;
        outH = plan.height;
        // For example, 800 x 600 cropped to 200 x 100 gives f = 4 and a region of 800 x 400, the
        // part the crop keeps.
        regionW = static_cast<double>(plan.width) * f;
        regionH = static_cast<double>(plan.height) * f;
        break;
    }
    }
    // Each resampling step then starts from three times the pixels it makes.
    const double kPreviewDecodeMargin = 3.0;
    Box fitted;
    if (!PreviewFitBox(outW, outH, preview.width, preview.height, fitted))
        return 1;
    // For example, an output of 200 x 100 fitted into a 100 x 100 preview becomes 100 x 50, so the
    // need is 300 x 150.
    double needW = kPreviewDecodeMargin * static_cast<double>(std::min(outW, fitted.width));
    double needH = kPreviewDecodeMargin * static_cast<double>(std::min(outH, fitted.height));
    if (keepWholeOutput) {
        needW = std::max(needW, static_cast<double>(outW));
        needH = std::max(needH, static_cast<double>(outH));
    }
    // Tries 8, 4 and 2 in turn and takes the first that divides both source sides and leaves the
    // region at least factor times the need. For a region of 800 x 400 and a need of 300 x 150, 8
    // and 4 fail (800 < 1200), and 2 passes (800 >= 600, 400 >= 300).
    for (int factor = 8; factor > 1; factor /= 2) {
        if (cols % factor == 0 && rows % factor == 0 && regionW >= needW * factor && regionH >= needH * factor)
            return factor;
    }
    return 1;
}
