// The image chain: the source load, stage copies and the order of the steps.
#include "engine/ImageChain.h"

#include "engine/ImageFile.h"
#include "engine/ImageSteps.h"

#include <new>

bool LoadSource(std::unique_ptr<Magick::Image>& source, const char* path)
{
    source.reset();
    // Construction and decoding under one guard: running out of memory is a failed load.
    source = LoadImageFile(path);
    return source != nullptr;
}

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

void ResizeStage(Magick::Image& resized, const ResizeOptions& resize, const PreviewOptions& preview)
{
    ResizeImage(resized, resize);
    // With the preview on, the later steps work at the preview's size.
    if (preview.enabled)
        FitToBox(resized, preview.width, preview.height);
}

void RunChainInPlace(Magick::Image& image, const ChainOptions& options)
{
    ResizeStage(image, options.resize, options.preview);
    BorderImage(image, options.border);
    AdjustImage(image, options.adjust);
}

bool RunChain(const StageSet& stages, int from, const ChainOptions& options)
{
    if (from < StageResize || from > StageAdjust)
        return false;
    if (from <= StageResize) {
        if (!stages.source || !CopyStage(stages.resized, *stages.source))
            return false;
        ResizeStage(*stages.resized, options.resize, options.preview);
    }
    if (from <= StageBorder) {
        if (!stages.resized || !CopyStage(stages.bordered, *stages.resized))
            return false;
        BorderImage(*stages.bordered, options.border);
    }
    if (!stages.bordered || !CopyStage(stages.final, *stages.bordered))
        return false;
    AdjustImage(*stages.final, options.adjust);
    return true;
}
