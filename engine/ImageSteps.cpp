// The chain's steps as library calls; the sizes come from ResizePlan.
#include "engine/ImageSteps.h"

#include "engine/MagickColor.h"

void ScaleToBox(Magick::Image& image, size_t width, size_t height, ScaleFit fit)
{
    if (width == 0 && height == 0)
        return;
    Magick::Geometry box(width, height);
    if (fit == ScaleFit::ShrinkOnly)
        box.greater(true);
    else if (fit == ScaleFit::Exact)
        box.aspect(true);
    image.scale(box);
}

void ResizeImage(Magick::Image& image, const ResizeOptions& options)
{
    const ResizePlan plan = PlanResize(options, image.columns(), image.rows());
    switch (plan.kind) {
    case ResizePlan::Scale:
        ScaleToBox(image, plan.width, plan.height, plan.fit);
        break;
    case ResizePlan::CropToFit:
        CropImageToFit(image, plan.width, plan.height, options.cropAnchor);
        break;
    case ResizePlan::Stretch:
        StretchImage(image, plan.width, plan.height);
        break;
    case ResizePlan::Keep:
        break;
    }
}

void CropImageToFit(Magick::Image& image, size_t width, size_t height, int anchor)
{
    if (width == 0 || height == 0)
        return;
    const Box cover = CoverBox(image.columns(), image.rows(), width, height);
    ScaleToBox(image, cover.width, cover.height, ScaleFit::Inside);
    if (!IsCropAnchor(anchor))
        return;
    const size_t scaledCols = image.columns();
    const size_t scaledRows = image.rows();
    // The library measures a crop on the image's canvas; a source placed on a larger one (a GIF
    // frame with an offset) would lose part of its piece. The offsets are the image's own.
    image.page(Magick::Geometry(0, 0, 0, 0));
    image.crop(Magick::Geometry(width, height, AnchorOffset(scaledCols, width, anchor),
                                AnchorOffset(scaledRows, height, anchor)));
    // The piece is the whole picture now: no offset on a larger canvas.
    image.page(Magick::Geometry(0, 0, 0, 0));
}

void StretchImage(Magick::Image& image, size_t width, size_t height)
{
    if (width == 0 || height == 0)
        return;
    ScaleToBox(image, width, height, ScaleFit::Exact);
}

void FitToBox(Magick::Image& image, int boxWidth, int boxHeight)
{
    Box box;
    if (!PreviewFitBox(image.columns(), image.rows(), boxWidth, boxHeight, box))
        return;
    image.zoom(Magick::Geometry(box.width, box.height));
}

void BorderImage(Magick::Image& image, const BorderOptions& options)
{
    if (!options.border)
        return;
    const size_t w = static_cast<size_t>(options.width);
    const Magick::Color color = ToMagickColor(options.color);
    if (options.threeD) {
        image.matteColor(color);
        image.frame(w, w, static_cast<ssize_t>(w / 2), static_cast<ssize_t>(w / 2));
    } else {
        image.borderColor(color);
        image.border(Magick::Geometry(w, w));
    }
}

void AdjustImage(Magick::Image& image, const AdjustOptions& options)
{
    switch (options.rotation) {
    case 1:
        image.rotate(90.0);
        break;
    case 2:
        image.rotate(180.0);
        break;
    case 3:
        image.rotate(270.0);
        break;
    default:
        break;
    }
    image.modulate(options.lightness, options.saturation, options.hue);
}
