#include "engine/BatchConversion.h"

#include "engine/GifOutput.h"
#include "engine/ImageChain.h"
#include "engine/ImageFile.h"
#include "engine/ResizePlan.h"
#include "engine/WorkerBudget.h"

#include <algorithm>
#include <memory>

namespace {

class BudgetShare {
public:
    BudgetShare(MemoryBudget* budget, uint64_t bytes) : m_budget(budget), m_bytes(bytes)
    {
        if (m_budget)
            m_budget->Acquire(m_bytes);
    }
    ~BudgetShare()
    {
        if (m_budget)
            m_budget->Release(m_bytes);
    }
    BudgetShare(const BudgetShare&) = delete;
    BudgetShare& operator=(const BudgetShare&) = delete;

private:
    MemoryBudget* m_budget;
    uint64_t m_bytes;
};

// Lets a step of the library give up once the batch is over; the image and every copy the chain
// makes of it carry it, so each worker's images answer to the one flag.
MagickCore::MagickBooleanType GoOnUnlessStopped(const char*, const MagickCore::MagickOffsetType,
                                                const MagickCore::MagickSizeType, void* stop)
{
    return static_cast<const StopFlag*>(stop)->load(std::memory_order_relaxed) ? MagickCore::MagickFalse
                                                                              : MagickCore::MagickTrue;
}

} // namespace

uint64_t EstimateSourceBytes(const SourceBytes& source, const ChainOptions& options)
{
    size_t columns = 0, rows = 0;
    if (!PingSourceBytes(source, columns, rows))
        return 0;
    const ResizePlan plan = PlanResize(options.resize, columns, rows);
    uint64_t outColumns = columns, outRows = rows;
    if (plan.kind != ResizePlan::Keep && plan.width && plan.height) {
        outColumns = plan.width;
        outRows = plan.height;
    }
    if (options.border.border) {
        outColumns += 2u * static_cast<unsigned>(options.border.width);
        outRows += 2u * static_cast<unsigned>(options.border.width);
    }
    return EstimateBytesPerFile(columns, rows, outColumns, outRows);
}

ConversionJob MakeChainConversionJob(const ChainOptions& options, const GifSettings& gif, MemoryBudget* budget)
{
    ChainOptions fullSize = options;
    fullSize.preview.enabled = false;
    return [fullSize, gif, budget](const std::string& source, std::string& bytes, const StopFlag& stop) {
        // One read: the header for the budget and the decode both come from these bytes.
        SourceBytes file;
        if (!ReadSourceBytes(source.c_str(), file))
            return false;
        BudgetShare share(budget, budget ? EstimateSourceBytes(file, fullSize) : 0);
        // The wait for a share may outlast the batch.
        if (stop)
            return false;
        std::unique_ptr<Magick::Image> image = LoadSourceBytes(file);
        file = SourceBytes();
        if (!image)
            return false;
        MagickCore::SetImageProgressMonitor(image->image(), GoOnUnlessStopped,
                                            const_cast<void*>(static_cast<const void*>(&stop)));
        if (stop)
            return false;
        // The source is this job's alone and no stage is kept: each step works on it in place, and
        // the full-size pixels go with the resize.
        RunChainInPlace(*image, fullSize);
        if (stop)
            return false;
        // The encoder's dither asks the monitor at every pixel and does not stop when told: without
        // it the write takes half the time.
        MagickCore::SetImageProgressMonitor(image->image(), nullptr, nullptr);
        return EncodeGifBytes(*image, gif, bytes);
    };
}
