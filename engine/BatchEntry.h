// The one way into a batch: the options, the naming, the output folder and the sources in, the
// interface's hooks beside them, what the batch did out. Who chooses the sources and shows the
// questions and messages is the caller's affair; how many files go side by side and how the
// image library's memory is shared among them is decided here.
#pragma once

#include "engine/BatchRun.h"
#include "engine/ChainOptions.h"
#include "engine/GifSettings.h"

#include <cstdint>
#include <string>
#include <vector>

struct BatchRequest {
    ChainOptions chain; // run at full size whatever chain.preview holds
    GifSettings gif;
    NamingOptions naming;
    std::string outputFolder;
    std::vector<std::string> sources; // in batch order; an empty one is a file without a path
    int firstIndex = 1;               // the naming index of the first source
    int workers = -1;                 // conversions side by side; below 0 chosen here; 0 all on this thread
};

// Converts the request's sources into its output folder: each file reported, its overwrite
// question asked and its output written on the calling thread, in order (RunBatchFiles).
BatchResult ConvertBatch(const BatchRequest& request, const BatchHooks& hooks);

// How a batch shares the machine: the workers, and the pixel memory one file needs (0 when no
// file's header could be read), from the first few files that can be read.
struct BatchResources {
    int workers = 0;
    uint64_t bytesPerFile = 0;
};
BatchResources PlanBatchResources(const std::vector<BatchFile>& files, const ChainOptions& chain, int workers);
