// The conversion a batch's workers run: a source loaded, the chain at full size from the batch's
// options and the GIF encoded into memory, each file within a share of the image library's memory.
#pragma once

#include "engine/BatchRun.h"
#include "engine/ChainOptions.h"
#include "engine/GifSettings.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

// The bytes of the image library's memory limit that the files in flight may claim together. A
// file waits until its share fits beside the others; one alone always goes, so that a file too
// large for the limit fails in the library as it would in a one-worker batch.
class MemoryBudget {
public:
    explicit MemoryBudget(uint64_t limit) : m_limit(limit) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    void Acquire(uint64_t bytes);
    void Release(uint64_t bytes);

private:
    std::mutex m_lock;
    std::condition_variable m_freed;
    const uint64_t m_limit;
    uint64_t m_used = 0;
    int m_holders = 0;
};

// The pixel memory one file of the batch needs in the chain (EstimateBytesPerFile), from its
// header; 0 when the header cannot be read (the load will fail).
uint64_t EstimateFileBytes(const char* path, const ChainOptions& options);

// The job for RunBatchFiles: the chain at full size whatever options.preview holds, from private
// stages, the source image released once the resize stage has its copy. budget (optional, must
// outlive the job) bounds the memory of the files in flight.
ConversionJob MakeChainConversionJob(const ChainOptions& options, const GifSettings& gif, MemoryBudget* budget);
