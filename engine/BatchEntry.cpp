#include "engine/BatchEntry.h"

#include "engine/BatchConversion.h"
#include "engine/OutputNaming.h"
#include "base/PathHelpers.h"
#include "engine/PixelMemory.h"
#include "engine/WorkerBudget.h"

#include <algorithm>
#include <climits>

namespace {

// Files whose header is read to size the workers.
constexpr size_t kSizedFiles = 4;

// The largest estimate among the first few files that can be read.
uint64_t BytesPerFile(const std::vector<BatchFile>& files, const ChainOptions& chain)
{
    uint64_t bytes = 0;
    size_t sized = 0;
    for (const BatchFile& file : files) {
        if (sized == kSizedFiles)
            break;
        if (file.source.empty())
            continue;
        const uint64_t estimate = EstimateFileBytes(file.source.c_str(), chain);
        if (estimate) {
            bytes = std::max(bytes, estimate);
            ++sized;
        }
    }
    return bytes;
}

} // namespace

BatchResources PlanBatchResources(const std::vector<BatchFile>& files, const ChainOptions& chain, int workers)
{
    BatchResources resources;
    resources.bytesPerFile = files.empty() ? 0 : BytesPerFile(files, chain);
    // As many files side by side as there are cores and as fit in the library's memory limit.
    resources.workers =
        workers >= 0 ? workers
                     : ChooseWorkerCount(CountCores(), ImageLibraryMemoryLimit(), resources.bytesPerFile, files.size());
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
    // Each worker frees and takes again a file's blocks: keep that many for reuse meanwhile.
    ScopedPixelMemoryCacheLimit cache(resources.bytesPerFile
                                          ? static_cast<size_t>(std::max(resources.workers, 1) * resources.bytesPerFile)
                                          : GetPixelMemoryCacheLimit());
    BatchResult result =
        RunBatchFiles(files, MakeChainConversionJob(request.chain, request.gif, &budget), resources.workers, hooks);
    result.workers = resources.workers;
    return result;
}
