// The resize stage's arithmetic, apart from the library calls that carry it out.
#include "engine/ResizePlan.h"

#include <algorithm>
#include <cmath>

uint32_t DerivedSide(uint32_t other, uint32_t given, uint32_t known)
{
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
        plan = {ResizePlan::Scale, DerivedSide(c, h, r), h, ScaleFit::Inside};
    } else if (!options.heightOn) {
        plan = {ResizePlan::Scale, w, DerivedSide(r, w, c), ScaleFit::Inside};
    } else if (options.fit == ResizeFit::Inside) {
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
    const double f = std::min(c / static_cast<double>(width), r / static_cast<double>(height));
    return Box{static_cast<size_t>(std::ceil(c / f)), static_cast<size_t>(std::ceil(r / f))};
}

size_t AnchorOffset(size_t length, size_t piece, int anchor)
{
    if (anchor == 0 || length <= piece)
        return 0;
    const size_t spare = length - piece;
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
    const double f = 1.0 / std::max(c / boxWidth, r / boxHeight);
    box = Box{static_cast<size_t>(std::ceil(c * f)), static_cast<size_t>(std::ceil(r * f))};
    return true;
}
