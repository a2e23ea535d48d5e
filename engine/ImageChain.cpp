// The image chain: source image, then resize, border and adjustment stages, each a private copy
// of the one before it.
#include "app/MainDialog.h"

#include "engine/ImageFile.h"
#include "engine/MagickColor.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace {

constexpr int kMaxImageSide = 10000;
constexpr int kMaxBorderWidth = 100;

enum class Fit { Inside, ShrinkOnly, Exact };

void ScaleToBox(Magick::Image& image, size_t w, size_t h, Fit fit)
{
    // A box of no size asks for nothing; the image keeps its size.
    if (w == 0 && h == 0)
        return;
    Magick::Geometry box(w, h);
    if (fit == Fit::ShrinkOnly)
        box.greater(true);
    else if (fit == Fit::Exact)
        box.aspect(true);
    image.scale(box);
}

// Replaces stage with a private copy of previous; false (stage absent) when no memory is left for it.
bool CopyStage(std::unique_ptr<Magick::Image>& stage, const Magick::Image& previous)
{
    stage.reset();
    try {
        std::unique_ptr<Magick::Image> copy(new Magick::Image(previous));
        copy->modifyImage();
        // The private copy does not inherit the flag; library warnings are no failures.
        copy->quiet(true);
        stage = std::move(copy);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const Magick::ErrorResourceLimit&) {
        return false;
    }
}

// Offset of a piece of length piece inside length, kept inside the image.
size_t AnchorOffset(size_t length, size_t piece, int anchor)
{
    if (anchor == 0 || length <= piece)
        return 0;
    size_t spare = length - piece;
    return anchor == 1 ? spare / 2 : spare;
}

} // namespace

int CMainDialog::LoadSourceImage(const char* path)
{
    m_sourceImage.reset();
    std::unique_ptr<Magick::Image> image(new (std::nothrow) Magick::Image());
    if (!image || !DecodeImageFile(path, *image)) {
        EnableImageOptions(false);
        return 0;
    }
    m_sourceImage = std::move(image);
    m_updating = 0;
    EnableImageOptions(true);
    RunPipeline(StageResize);
    return 1;
}

void CMainDialog::RunPipeline(int from)
{
    if (from < StageResize || from > StageAdjust)
        return;
    if (from <= StageResize) {
        if (!m_sourceImage || !CopyStage(m_resizedImage, *m_sourceImage))
            return;
        ApplyResize();
    }
    if (from <= StageBorder) {
        if (!m_resizedImage || !CopyStage(m_borderedImage, *m_resizedImage))
            return;
        ApplyBorder();
    }
    if (!m_borderedImage || !CopyStage(m_finalImage, *m_borderedImage))
        return;
    switch (ReadComboIndex(IDC_ROTATION)) {
    case 1:
        m_finalImage->rotate(90.0);
        break;
    case 2:
        m_finalImage->rotate(180.0);
        break;
    case 3:
        m_finalImage->rotate(270.0);
        break;
    default:
        break;
    }
    m_finalImage->modulate(ReadTrackbar(IDC_LIGHTNESS), ReadTrackbar(IDC_SATURATION), ReadTrackbar(IDC_HUE));
    if (m_previewEnabled)
        ShowPreview(m_finalImage.get());
}

void CMainDialog::ApplyResize()
{
    Magick::Image& image = *m_resizedImage;
    if (IsOptionChecked(IDC_RESIZE)) {
        const uint32_t cols = static_cast<uint32_t>(image.columns());
        const uint32_t rows = static_cast<uint32_t>(image.rows());
        if (!IsOptionChecked(IDC_WIDTH_ON)) {
            uint32_t h = ReadOptionInt(IDC_HEIGHT, kMaxImageSide);
            ScaleToBox(image, cols * h / rows, h, Fit::Inside);
        } else if (!IsOptionChecked(IDC_HEIGHT_ON)) {
            uint32_t w = ReadOptionInt(IDC_WIDTH, kMaxImageSide);
            ScaleToBox(image, w, rows * w / cols, Fit::Inside);
        } else if (IsOptionChecked(IDC_FIT_NOTHING)) {
            ScaleToBox(image, ReadOptionInt(IDC_WIDTH, kMaxImageSide), ReadOptionInt(IDC_HEIGHT, kMaxImageSide),
                       Fit::ShrinkOnly);
        } else if (IsOptionChecked(IDC_FIT_CROP)) {
            CropToFit();
        } else if (IsOptionChecked(IDC_FIT_STRETCH)) {
            StretchToSize();
        }
    }
    if (m_previewEnabled) {
        SIZE box = PreviewBoxSize();
        // A box with no area has nothing to fit into.
        if (box.cx <= 0 || box.cy <= 0)
            return;
        const double cols = static_cast<double>(image.columns());
        const double rows = static_cast<double>(image.rows());
        const double f = 1.0 / std::max(cols / box.cx, rows / box.cy);
        image.zoom(Magick::Geometry(static_cast<size_t>(std::ceil(cols * f)), static_cast<size_t>(std::ceil(rows * f))));
    }
}

void CMainDialog::CropToFit()
{
    const int w = ReadOptionInt(IDC_WIDTH, kMaxImageSide);
    const int h = ReadOptionInt(IDC_HEIGHT, kMaxImageSide);
    if (w == 0 || h == 0)
        return;
    Magick::Image& image = *m_resizedImage;
    const double cols = static_cast<double>(image.columns());
    const double rows = static_cast<double>(image.rows());
    const double f = std::min(cols / w, rows / h);
    ScaleToBox(image, static_cast<size_t>(std::ceil(cols / f)), static_cast<size_t>(std::ceil(rows / f)), Fit::Inside);
    const int anchor = ReadComboIndex(IDC_CROP_ANCHOR);
    if (anchor < 0 || anchor > 2)
        return;
    const size_t scaledCols = image.columns();
    const size_t scaledRows = image.rows();
    // The library measures a crop on the image's canvas; a source placed on a larger one (a GIF
    // frame with an offset) would lose part of its piece. The offsets are the image's own.
    image.page(Magick::Geometry(0, 0, 0, 0));
    image.crop(Magick::Geometry(w, h, AnchorOffset(scaledCols, w, anchor), AnchorOffset(scaledRows, h, anchor)));
    // The piece is the whole picture now: no offset on a larger canvas.
    image.page(Magick::Geometry(0, 0, 0, 0));
}

void CMainDialog::StretchToSize()
{
    const int w = ReadOptionInt(IDC_WIDTH, kMaxImageSide);
    const int h = ReadOptionInt(IDC_HEIGHT, kMaxImageSide);
    if (w == 0 || h == 0)
        return;
    ScaleToBox(*m_resizedImage, w, h, Fit::Exact);
}

void CMainDialog::ApplyBorder()
{
    if (!IsOptionChecked(IDC_BORDER))
        return;
    const size_t w = ReadOptionInt(IDC_BORDER_WIDTH, kMaxBorderWidth);
    const Magick::Color color = ToMagickColor(m_borderColor);
    Magick::Image& image = *m_borderedImage;
    if (IsOptionChecked(IDC_BORDER_3D)) {
        image.matteColor(color);
        image.frame(w, w, static_cast<ssize_t>(w / 2), static_cast<ssize_t>(w / 2));
    } else {
        image.borderColor(color);
        image.border(Magick::Geometry(w, w));
    }
}
