// The arithmetic of the resize stage as pure functions: which box a resize rule asks for, the
// cover factor and the crop offsets of crop-to-fit, and the box of the fit to the preview.
#pragma once

#include "engine/ChainOptions.h"

#include <cstddef>
#include <cstdint>

// How the library is to fit an image into a box: the largest size inside it keeping the
// proportions; the same but never larger than now (">"); exactly the box ("!").
enum class ScaleFit { Inside, ShrinkOnly, Exact };

// What the resize rules ask of an image of cols x rows.
struct ResizePlan {
    enum Kind { Keep, Scale, CropToFit, Stretch } kind = Keep;
    size_t width = 0;  // Scale, CropToFit, Stretch: the box or the piece
    size_t height = 0;
    ScaleFit fit = ScaleFit::Inside; // Scale only
};

// The first resize rule that applies. Width and height are taken as the options hold them
// (ReadResizeOptions keeps them in 0..kMaxImageSide); crop and stretch with a side of 0 keep the image.
ResizePlan PlanResize(const ResizeOptions& options, size_t cols, size_t rows);

// The side that keeps the proportions: other * given / known in unsigned 32 bits, product first,
// truncating; 0 when known is 0.
uint32_t DerivedSide(uint32_t other, uint32_t given, uint32_t known);

// The box to scale cols x rows to so that it covers width x height: f = the smaller of cols / width
// and rows / height, the box ceil(cols / f) x ceil(rows / f), truncated.
struct Box {
    size_t width;
    size_t height;
};
Box CoverBox(size_t cols, size_t rows, size_t width, size_t height);

// Offset of a piece of length piece inside length for the anchor (0 start, 1 centre, 2 end),
// kept inside the image: 0 when the piece is not smaller.
size_t AnchorOffset(size_t length, size_t piece, int anchor);

// True when the anchor is one the crop knows (0, 1 or 2); other indices leave the image scaled.
bool IsCropAnchor(int anchor);

// The zoom box that fits cols x rows into a preview box of boxWidth x boxHeight, enlarging or
// reducing: f = 1 / max(cols / boxWidth, rows / boxHeight), the box ceil(cols * f) x ceil(rows * f).
// False for a box or an image with no area: there is nothing to fit.
bool PreviewFitBox(size_t cols, size_t rows, int boxWidth, int boxHeight, Box& box);

// The largest factor (1, 2, 4 or 8) by which a cols x rows source may be decoded smaller, for the
// preview, without changing what the resize stage and the fit to the preview box make of it. Only
// the fit's input matters there (the border, rotation and adjustment come after the fit), so the
// part of the source that becomes the resized image must keep three times the resolution of the
// resized image or of the fitted box, whichever is smaller. A shrink-only resize keeps its
// whole box, so that it shrinks a reduced source exactly when it shrinks the full one; the factor
// divides both sides, so every ratio of the resize and the fit comes out as for the full source.
// 1 with the preview off: a reduced decode never reaches a written file.
int PreviewDecodeReduction(const ResizeOptions& options, const PreviewOptions& preview, size_t cols, size_t rows);
