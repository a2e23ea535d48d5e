// The conversion a batch's workers run: a source loaded, the chain at full size from the batch's
// options and the GIF encoded into memory, each file within a share of the image library's memory.
#pragma once

#include "engine/BatchRun.h"
#include "engine/ChainOptions.h"
#include "engine/GifSettings.h"
#include "engine/ImageFile.h"
#include "engine/WorkerBudget.h"

#include <cstdint>

// The memory one file of the batch takes at once (EstimateBytesPerFile), from the header in its
// bytes; 0 when the header cannot be read (the load will fail).
uint64_t EstimateSourceBytes(const SourceBytes& source, const ChainOptions& options);

// The job for RunBatchFiles: the file read once, the chain at full size whatever options.preview
// holds, every step on the source image in place (RunChainInPlace). budget (optional, must
// outlive the job) bounds the memory of the files in flight.
ConversionJob MakeChainConversionJob(const ChainOptions& options, const GifSettings& gif, MemoryBudget* budget);
