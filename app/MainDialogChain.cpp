// The image chain's members: each reads the options of its step from the controls, runs the
// engine on the stage members and does the dialog's own part (flags, enable rules, the preview box).
#include "app/MainDialog.h"

#include "app/DialogOptions.h"
#include "engine/ImageSteps.h"
#include "engine/PreviewBitmap.h"

int CMainDialog::LoadSourceImage(const char* path)
{
    if (!LoadSource(m_sourceImage, path)) {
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
