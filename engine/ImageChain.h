// The image chain: a source image, then resize, border and adjustment stages, each a private copy
// of the one before it. It runs over stages that someone else owns (the main dialog, a benchmark,
// a test) with option values given to it, on any thread.
#pragma once

#include "engine/ChainOptions.h"

#include <Magick++.h>

#include <memory>

// The stage from which a run recomputes.
enum PipelineStage {
    StageResize = 0,
    StageBorder = 1,
    StageAdjust = 2,
};

// The four images of one chain, lent to a run.
struct StageSet {
    std::unique_ptr<Magick::Image>& source;
    std::unique_ptr<Magick::Image>& resized;
    std::unique_ptr<Magick::Image>& bordered;
    std::unique_ptr<Magick::Image>& final;
};

// Replaces source with the image read from the file at path (DecodeImageFile); false, source
// absent, when the file could not be read or no memory is left for the image.
bool LoadSource(std::unique_ptr<Magick::Image>& source, const char* path);

// Replaces stage with a private copy of previous; false (stage absent) when no memory is left for it.
bool CopyStage(std::unique_ptr<Magick::Image>& stage, const Magick::Image& previous);

// Recomputes the stages from the one given to the end. True when it reached the end (a new final
// image); false for a stage that is none, a missing earlier stage or a copy without memory, the
// later stages then keeping their images. Library exceptions of the steps pass to the caller, the
// stage being built already replaced by its fresh copy.
bool RunChain(const StageSet& stages, int from, const ChainOptions& options);

// The stage steps alone, on a stage already copied.
void ResizeStage(Magick::Image& resized, const ResizeOptions& resize, const PreviewOptions& preview);

// Every step of the chain, in its order, on one image that no stage keeps (a batch's file): no
// copies between the steps. Library exceptions pass to the caller.
void RunChainInPlace(Magick::Image& image, const ChainOptions& options);
