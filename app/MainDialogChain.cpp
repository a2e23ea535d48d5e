// The image chain's members: each reads the options of its step from the controls, runs the
// engine on the stage members and does the dialog's own part (flags, enable rules, the preview box).
#include "app/MainDialog.h"

#include "app/DialogOptions.h"
#include "base/WaitCursor.h"
#include "engine/ImageSteps.h"
#include "engine/PreviewBitmap.h"
#include "engine/ResizePlan.h"

#include <optional>

bool CMainDialog::DecodeSource(const char* path)
{
    m_sourceImage.reset();
    m_sourceDecode = ReducedDecode();
    m_sourcePath = path ? path : "";
    if (!m_previewEnabled || !m_hWnd) {
        if (!LoadSource(m_sourceImage, path))
            return false;
        m_sourceDecode = ReducedDecode{m_sourceImage->columns(), m_sourceImage->rows(), 1};
        return true;
    }
    const ResizeOptions resize = ReadResizeOptions(m_hWnd);
    const PreviewOptions preview = ReadPreviewOptions(m_hWnd, true);
    m_sourceImage = LoadImageFileReduced(
        path, [&](size_t cols, size_t rows) { return PreviewDecodeReduction(resize, preview, cols, rows); },
        m_sourceDecode);
    return m_sourceImage != nullptr;
}

int CMainDialog::LoadSourceImage(const char* path)
{
    ScopedWaitCursor wait;
    ++m_sourceLoads;
    if (!DecodeSource(path)) {
        EnableImageOptions(false);
        return 0;
    }
    m_updating = 0;
    EnableImageOptions(true);
    RunPipeline(StageResize);
    return 1;
}

// Nothing changes a control during one run on this thread, so reading every option at its start
// equals reading each when its step runs.
void CMainDialog::RunPipeline(int from)
{
    // The resize works on the source's size; the later stages only on the preview's.
    std::optional<ScopedWaitCursor> wait;
    if (from == StageResize)
        wait.emplace();
    // A source decoded smaller for the preview may not be enough for the options now in force, nor
    // ever for a run without the preview: it is read again as they need it.
    if (from == StageResize && m_sourceImage && m_sourceDecode.factor > 1) {
        const int allowed =
            m_previewEnabled && m_hWnd
                ? PreviewDecodeReduction(ReadResizeOptions(m_hWnd), ReadPreviewOptions(m_hWnd, true),
                                         m_sourceDecode.columns, m_sourceDecode.rows)
                : 1;
        if (allowed < m_sourceDecode.factor) {
            std::unique_ptr<Magick::Image> reduced = std::move(m_sourceImage);
            const ReducedDecode decode = m_sourceDecode;
            const std::string path = m_sourcePath;
            // The file may be gone since: the smaller picture is still the best there is.
            if (!DecodeSource(path.c_str())) {
                m_sourceImage = std::move(reduced);
                m_sourceDecode = decode;
            }
        }
    }
    const ChainOptions options = ReadChainOptions(m_hWnd, m_borderColor, m_previewEnabled != 0);
    const StageSet stages{m_sourceImage, m_resizedImage, m_borderedImage, m_finalImage};
    if (RunChain(stages, from, options) && m_previewEnabled)
        ShowPreview(m_finalImage.get());
}

void CMainDialog::ApplyResize()
{
    if (m_resizedImage)
        ResizeStage(*m_resizedImage, ReadResizeOptions(m_hWnd), ReadPreviewOptions(m_hWnd, m_previewEnabled != 0));
}

void CMainDialog::CropToFit()
{
    if (!m_resizedImage)
        return;
    const ResizeOptions options = ReadResizeOptions(m_hWnd);
    CropImageToFit(*m_resizedImage, options.width, options.height, options.cropAnchor);
}

void CMainDialog::StretchToSize()
{
    if (!m_resizedImage)
        return;
    const ResizeOptions options = ReadResizeOptions(m_hWnd);
    StretchImage(*m_resizedImage, options.width, options.height);
}

void CMainDialog::ApplyBorder()
{
    if (m_borderedImage)
        BorderImage(*m_borderedImage, ReadBorderOptions(m_hWnd, m_borderColor));
}

void CMainDialog::ShowPreview(Magick::Image* image)
{
    if (!image || !m_hWnd)
        return;
    const PreviewOptions box = ReadPreviewOptions(m_hWnd, true);
    UniqueBitmap preview = CreatePreviewBitmap(*image, box.width, box.height);
    if (!preview)
        return; // the old preview stays
    // The static lets go of the old bitmap here, so it is deleted only afterwards.
    SendDlgItemMessage(IDC_PREVIEW, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(preview.get()));
    m_previewBitmap = std::move(preview);
}
