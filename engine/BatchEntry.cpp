#include "engine/BatchEntry.h"

#include "engine/BatchConversion.h"
#include "engine/OutputNaming.h"
#include "base/PathHelpers.h"
#include "engine/PixelMemory.h"
#include "engine/WorkerBudget.h"

#include <algorithm>
#include <climits>

BatchResources PlanBatchResources(const std::vector<BatchFile>& files, const ChainOptions&, int workers)
{
    BatchResources resources;
    // A worker per core, no file read ahead for it: each file waits until its share of the memory
    // limit fits beside the others in flight, sized from the bytes its worker reads for it.
    resources.workers = workers >= 0 ? workers : ChooseWorkerCount(CountCores(), 0, 0, files.size());
    return resources;
}

BatchResult ConvertBatch(const BatchRequest& request, const BatchHooks& hooks)
{
    const std::vector<BatchFile> files = PlanBatchFiles(request.sources, [&](const std::string& source, int position) {
        char base[kPathCapacity], target[kPathCapacity];
        if (!BuildOutputBaseName(base, sizeof(base), source.c_str(), request.firstIndex + position - 1, request.naming) ||
            !FormatOutputPath(target, sizeof(target), request.outputFolder.c_str(), base))
            return std::string();
        return std::string(target);
    });
    if (hooks.setRange)
        hooks.setRange(static_cast<int>(std::min<size_t>(files.size(), INT_MAX)));

    const BatchResources resources = PlanBatchResources(files, request.chain, request.workers);
    MemoryBudget budget(ImageLibraryMemoryLimit());
    // Each worker frees and takes again a file's blocks: keep them for reuse meanwhile, inside the
    // same limit (the pixel memory's ceiling).
    ScopedPixelMemoryCacheLimit cache(static_cast<size_t>(ImageLibraryMemoryLimit()));
    BatchResult result =
        RunBatchFiles(files, MakeChainConversionJob(request.chain, request.gif, &budget), resources.workers, hooks);
    result.workers = resources.workers;
    return result;
}
