// The steps of the image chain over one library image: resize (with crop-to-fit and stretch), the
// fit to the preview box, the border and the adjustment. Each changes the image it is given in
// place; library exceptions pass to the caller.
#pragma once

#include "engine/ChainOptions.h"
#include "engine/ResizePlan.h"

#include <Magick++.h>

// Scales to the box with the fit; a box of 0 x 0 asks for nothing and keeps the size.
void ScaleToBox(Magick::Image& image, size_t width, size_t height, ScaleFit fit);

// The first resize rule that applies (PlanResize), carried out.
void ResizeImage(Magick::Image& image, const ResizeOptions& options);

// Scales to cover width x height, then cuts the piece at the anchor (no cut for an unknown
// anchor). The piece is measured from the image itself and keeps no canvas offset.
void CropImageToFit(Magick::Image& image, size_t width, size_t height, int anchor);

// Scales to exactly width x height.
void StretchImage(Magick::Image& image, size_t width, size_t height);

// Zooms to fit the preview box, enlarging or reducing (PreviewFitBox); nothing for a box of no area.
void FitToBox(Magick::Image& image, int boxWidth, int boxHeight);

// The border or the 3-D frame, when on.
void BorderImage(Magick::Image& image, const BorderOptions& options);

// Rotation by the combo's quarter turns, then modulate with lightness, saturation and hue (always,
// also at 100, 100, 100).
void AdjustImage(Magick::Image& image, const AdjustOptions& options);
