#include "engine/BatchRun.h"

#include "base/Handles.h"
#include "base/PathHelpers.h"
#include "base/TextBuffer.h"
#include "engine/FileIO.h"
#include "engine/Overwrite.h"

#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <unordered_map>

namespace {

constexpr size_t kShownPathLength = 40;
// Finished conversions wait with their GIF bytes only, so a few more than the workers may be
// done ahead of the interface thread.
constexpr size_t kLookaheadPerWorker = 2;
constexpr SIZE_T kWorkerStack = 8u << 20;

std::string ComparablePath(const std::string& path)
{
    char full[kPathCapacity];
    DWORD n = GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    std::string text = n > 0 && n < sizeof(full) ? std::string(full, n) : path;
    for (char& c : text) {
        if (c == '/')
            c = '\\';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

struct Outcome {
    bool done = false;
    bool loaded = false;
    std::string gif;
    std::exception_ptr error;
};

// Conversions claimed in batch order by the workers; a file's outcome is taken once, in order.
class Pipeline {
public:
    Pipeline(const std::vector<BatchFile>& files, const ConversionJob& job, int workers)
        : m_files(files), m_job(job), m_dependsOn(FindSourceDependencies(files)), m_outcomes(files.size()),
          m_lookahead(workers > 0 ? static_cast<size_t>(workers) * kLookaheadPerWorker : 0)
    {
        // Room first: a thread that started must be joined, so storing it may not throw.
        m_threads.reserve(static_cast<size_t>(std::max(workers, 0)));
        for (int i = 0; i < workers && static_cast<size_t>(i) < files.size(); ++i) {
            HANDLE thread = CreateThread(nullptr, kWorkerStack, WorkerProc, this, STACK_SIZE_PARAM_IS_A_RESERVATION,
                                         nullptr);
            if (!thread)
                break;
            m_threads.emplace_back(thread);
        }
    }

    ~Pipeline()
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_stop = true;
        }
        m_claimable.notify_all();
        for (KernelHandle& thread : m_threads)
            WaitForSingleObject(thread.get(), INFINITE);
    }

    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // The outcome of file i, the next file whose turn it is; waits for its conversion.
    Outcome Take(size_t i)
    {
        if (m_threads.empty()) {
            Outcome outcome;
            Convert(i, outcome);
            return outcome;
        }
        std::unique_lock<std::mutex> guard(m_lock);
        m_finished.wait(guard, [&] { return m_outcomes[i].done; });
        return std::move(m_outcomes[i]);
    }

    // File i's turn is over: its output is written or will never be.
    void Settle(size_t i)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_settled = i + 1;
            m_outcomes[i].gif = std::string();
        }
        m_claimable.notify_all();
    }

private:
    static DWORD WINAPI WorkerProc(LPVOID self)
    {
        static_cast<Pipeline*>(self)->Work();
        return 0;
    }

    bool CanClaim() const
    {
        return m_next < m_files.size() && m_next < m_settled + m_lookahead &&
               m_dependsOn[m_next] < static_cast<int>(m_settled);
    }

    void Work()
    {
        for (;;) {
            size_t i;
            {
                std::unique_lock<std::mutex> guard(m_lock);
                m_claimable.wait(guard, [&] {
                    // Files whose turn has passed (skipped or answered No) are never taken.
                    m_next = std::max(m_next, m_settled);
                    return m_stop || m_next >= m_files.size() || CanClaim();
                });
                if (m_stop || m_next >= m_files.size())
                    return;
                i = m_next++;
            }
            Outcome outcome;
            Convert(i, outcome);
            {
                std::lock_guard<std::mutex> guard(m_lock);
                outcome.done = true;
                // A file whose turn has passed (skipped, or the batch ended) keeps nothing.
                if (i >= m_settled)
                    m_outcomes[i] = std::move(outcome);
                else
                    m_outcomes[i].done = true;
            }
            m_finished.notify_all();
        }
    }

    void Convert(size_t i, Outcome& outcome) const
    {
        // Neither a file without a source nor one without a target is ever taken.
        if (m_files[i].source.empty() || m_files[i].target.empty())
            return;
        try {
            outcome.loaded = m_job(m_files[i].source, outcome.gif);
        } catch (...) {
            outcome.loaded = false;
            outcome.gif = std::string();
            outcome.error = std::current_exception();
        }
        if (!outcome.loaded)
            outcome.gif = std::string();
    }

    const std::vector<BatchFile>& m_files;
    const ConversionJob& m_job;
    const std::vector<int> m_dependsOn;
    std::vector<Outcome> m_outcomes;
    const size_t m_lookahead;
    std::vector<KernelHandle> m_threads;

    std::mutex m_lock;
    std::condition_variable m_claimable; // workers: a file may be claimed, or the batch is over
    std::condition_variable m_finished;  // interface thread: a conversion has finished
    size_t m_next = 0;                   // the next file to claim
    size_t m_settled = 0;                // files before this one have had their turn
    bool m_stop = false;
};

void Report(const BatchFile& file, const BatchHooks& hooks)
{
    char from[kShownPathLength + 6];
    char to[kShownPathLength + 6];
    ShortenPath(file.source.c_str(), from, kShownPathLength);
    ShortenPath(file.target.c_str(), to, kShownPathLength);
    if (hooks.showProgress)
        hooks.showProgress();
    // Its answer is the continue flag, which is tested before the next file.
    if (hooks.progress)
        hooks.progress->OnNextFile(from, to);
}

void NoteFailure(BatchResult& result, const std::string& what)
{
    if (result.failed++ == 0)
        result.firstFailed = what;
}

} // namespace

std::vector<BatchFile> PlanBatchFiles(const std::vector<std::string>& sources,
                                      const std::function<std::string(const std::string& source, int index)>& targetOf)
{
    std::vector<BatchFile> files(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        files[i].source = sources[i];
        if (!sources[i].empty())
            files[i].target = targetOf(sources[i], static_cast<int>(i + 1));
    }
    return files;
}

std::vector<int> FindSourceDependencies(const std::vector<BatchFile>& files)
{
    std::vector<int> dependsOn(files.size(), -1);
    std::unordered_map<std::string, int> lastTarget;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i].source.empty()) {
            auto found = lastTarget.find(ComparablePath(files[i].source));
            if (found != lastTarget.end())
                dependsOn[i] = found->second;
        }
        if (!files[i].target.empty())
            lastTarget[ComparablePath(files[i].target)] = static_cast<int>(i);
    }
    return dependsOn;
}

BatchResult RunBatchFiles(const std::vector<BatchFile>& files, const ConversionJob& job, int workers,
                          const BatchHooks& hooks)
{
    BatchResult result;
    try {
        Pipeline pipeline(files, job, workers);
        for (size_t i = 0; i < files.size(); ++i) {
            if (hooks.keepGoing && !hooks.keepGoing()) {
                result.end = BatchEnd::Cancelled;
                break;
            }
            const BatchFile& file = files[i];
            if (file.source.empty()) {
                ++result.skipped;
                pipeline.Settle(i);
                continue;
            }
            Report(file, hooks);
            ++result.reported;
            if (file.target.empty()) {
                NoteFailure(result, file.source);
                pipeline.Settle(i);
                continue;
            }
            std::function<int()> ask;
            if (hooks.askOverwrite)
                ask = [&] { return hooks.askOverwrite(file.target); };
            const OverwriteAction action =
                DecideOverwrite(ProbePath(file.target.c_str()) != kProbeNothing, g_yesToAll, g_noToAll, ask);
            if (action == OverwriteAction::Stop) {
                result.end = BatchEnd::Stopped;
                break;
            }
            if (action == OverwriteAction::Skip) {
                ++result.skipped;
                pipeline.Settle(i);
                continue;
            }
            Outcome outcome = pipeline.Take(i);
            if (outcome.error) {
                result.end = BatchEnd::Failed;
                result.error = outcome.error;
                break;
            }
            if (!outcome.loaded)
                ++result.skipped;
            else if (WriteFileReplacing(file.target.c_str(), outcome.gif.data(), outcome.gif.size()))
                ++result.written;
            else
                NoteFailure(result, file.target);
            pipeline.Settle(i);
        }
    } catch (...) {
        result.end = BatchEnd::Failed;
        result.error = std::current_exception();
    }
    return result;
}
