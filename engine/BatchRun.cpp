#include "engine/BatchRun.h"

#include "base/FileSystem.h"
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
#include <unordered_set>

namespace {

constexpr size_t kShownPathLength = 40;
// Finished conversions wait with their GIF bytes only, so a few more than the workers may be
// done ahead of the interface thread.
constexpr size_t kLookaheadPerWorker = 2;
constexpr SIZE_T kWorkerStack = 8u << 20;

// The full path with "/" as "\" and case folded, as the system matches names.
std::string Folded(std::string text)
{
    for (char& c : text) {
        if (c == '/')
            c = '\\';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string FullPath(const std::string& path)
{
    char full[kPathCapacity];
    DWORD n = GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    return n > 0 && n < sizeof(full) ? std::string(full, n) : path;
}

// What a path names on the disk: its folder's device and inode and its name, case folded as the
// system opens names. Spellings of one file (a link to its folder, another drive letter) meet; a
// path whose folder cannot be read keeps its folded text.
class DiskKeys {
public:
    std::string Of(const std::string& path)
    {
        const std::string full = FullPath(path);
        const size_t cut = full.find_last_of("\\/");
        if (cut == std::string::npos)
            return "?" + Folded(full);
        const std::string folder = full.substr(0, cut + 1);
        auto known = m_folders.find(folder);
        if (known == m_folders.end()) {
            const filesystem::FileIdentity id = filesystem::IdentityOf(folder.c_str());
            const std::string key =
                id.known ? std::to_string(id.device) + ":" + std::to_string(id.inode) : "?" + Folded(folder);
            known = m_folders.emplace(folder, key).first;
        }
        return known->second + "\\" + Folded(full.substr(cut + 1));
    }

private:
    std::unordered_map<std::string, std::string> m_folders; // folder text -> its identity
};

struct FileKeys {
    std::vector<std::string> source; // empty for a file without one
    std::vector<std::string> target;
};

FileKeys KeysOf(const std::vector<BatchFile>& files)
{
    DiskKeys keys;
    FileKeys out;
    out.source.resize(files.size());
    out.target.resize(files.size());
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i].source.empty())
            out.source[i] = keys.Of(files[i].source);
        if (!files[i].target.empty())
            out.target[i] = keys.Of(files[i].target);
    }
    return out;
}

std::vector<int> DependenciesOf(const FileKeys& keys)
{
    std::vector<int> dependsOn(keys.source.size(), -1);
    std::unordered_map<std::string, int> lastTarget;
    for (size_t i = 0; i < keys.source.size(); ++i) {
        if (!keys.source[i].empty()) {
            auto found = lastTarget.find(keys.source[i]);
            if (found != lastTarget.end())
                dependsOn[i] = found->second;
        }
        if (!keys.target[i].empty())
            lastTarget[keys.target[i]] = static_cast<int>(i);
    }
    return dependsOn;
}

struct Outcome {
    bool done = false;
    bool loaded = false;
    std::string gif;
    std::exception_ptr error;
};

// The batch's conversions, claimed in batch order by the workers; a file's outcome is taken once,
// in order, by the interface thread.
class ConversionQueue {
public:
    ConversionQueue(const std::vector<BatchFile>& files, const ConversionJob& job, std::vector<int> dependsOn,
                    int workers)
        : m_files(files), m_job(job), m_dependsOn(std::move(dependsOn)), m_outcomes(files.size()),
          m_lookahead(workers > 0 ? static_cast<size_t>(workers) * kLookaheadPerWorker : 0),
          m_finished(CreateEventA(nullptr, FALSE, FALSE, nullptr))
    {
        if (!m_finished.valid())
            return; // on the calling thread, then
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

    ~ConversionQueue() { Stop(nullptr); }

    ConversionQueue(const ConversionQueue&) = delete;
    ConversionQueue& operator=(const ConversionQueue&) = delete;

    size_t workers() const { return m_threads.size(); }

    // The outcome of file i, the next file whose turn it is; waits for its conversion, running
    // the pump meanwhile. False when the continue flag was cleared while it waited.
    bool Take(size_t i, Outcome& outcome, const BatchHooks& hooks)
    {
        if (m_threads.empty()) {
            Convert(i, outcome);
            return true;
        }
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(m_lock);
                if (m_outcomes[i].done) {
                    outcome = std::move(m_outcomes[i]);
                    return true;
                }
            }
            HANDLE finished = m_finished.get();
            if (!hooks.pump) {
                WaitForSingleObject(finished, INFINITE);
                continue;
            }
            if (MsgWaitForMultipleObjects(1, &finished, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
                hooks.pump();
                if (hooks.keepGoing && !hooks.keepGoing())
                    return false;
            }
        }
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

    // The batch is over: nothing more is claimed, the conversions running are told to stop, and
    // this returns once every worker has ended, running pump (when given) meanwhile.
    void Stop(const std::function<void()>& pump)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_stop = true;
        }
        m_stopFlag = true;
        m_claimable.notify_all();
        for (KernelHandle& thread : m_threads) {
            HANDLE handle = thread.get();
            if (pump) {
                while (MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1)
                    pump();
            } else {
                WaitForSingleObject(handle, INFINITE);
            }
        }
        m_threads.clear();
    }

private:
    static DWORD WINAPI WorkerProc(LPVOID self)
    {
        static_cast<ConversionQueue*>(self)->Work();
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
                if (i >= m_settled && !m_stop)
                    m_outcomes[i] = std::move(outcome);
                else
                    m_outcomes[i].done = true;
            }
            SetEvent(m_finished.get());
        }
    }

    void Convert(size_t i, Outcome& outcome) const
    {
        // Neither a file without a source nor one without a target is ever taken.
        if (m_files[i].source.empty() || m_files[i].target.empty())
            return;
        try {
            outcome.loaded = m_job(m_files[i].source, outcome.gif, m_stopFlag);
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
    KernelHandle m_finished; // set by a worker each time a conversion has finished
    std::vector<KernelHandle> m_threads;

    std::mutex m_lock;
    std::condition_variable m_claimable; // workers: a file may be claimed, or the batch is over
    size_t m_next = 0;                   // the next file to claim
    size_t m_settled = 0;                // files before this one have had their turn
    bool m_stop = false;
    StopFlag m_stopFlag{false};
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

void NoteError(BatchResult& result, std::exception_ptr error, const std::string& source)
{
    result.end = BatchEnd::Failed;
    result.error = error;
    result.stoppedAt = source;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        result.reason = e.what();
    } catch (...) {
        result.reason = "an unknown error";
    }
}

bool Cancelled(const BatchHooks& hooks)
{
    return hooks.keepGoing && !hooks.keepGoing();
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
    return DependenciesOf(KeysOf(files));
}

BatchResult RunBatchFiles(const std::vector<BatchFile>& files, const ConversionJob& job, int workers,
                          const BatchHooks& hooks)
{
    BatchResult result;
    OverwriteAnswers own;
    OverwriteAnswers& answers = hooks.answers ? *hooks.answers : own;
    size_t current = 0;
    try {
        const FileKeys keys = KeysOf(files);
        // The targets this batch has written, as they are on the disk.
        std::unordered_set<std::string> written;
        ConversionQueue queue(files, job, DependenciesOf(keys), workers);
        result.workers = static_cast<int>(queue.workers());
        for (; current < files.size(); ++current) {
            const size_t i = current;
            if (Cancelled(hooks)) {
                result.end = BatchEnd::Cancelled;
                break;
            }
            const BatchFile& file = files[i];
            if (file.source.empty()) {
                ++result.skipped;
                queue.Settle(i);
                continue;
            }
            Report(file, hooks);
            ++result.reported;
            if (file.target.empty()) {
                NoteFailure(result, file.source);
                queue.Settle(i);
                continue;
            }
            if (written.count(keys.target[i])) {
                if (result.sameTarget++ == 0)
                    result.firstSameTarget = file.source;
                queue.Settle(i);
                continue;
            }
            std::function<int()> ask;
            if (hooks.askOverwrite)
                ask = [&] { return hooks.askOverwrite(file.target); };
            const OverwriteAction action =
                DecideOverwrite(ProbePath(file.target.c_str()) != kProbeNothing, answers.yesToAll, answers.noToAll, ask);
            if (action == OverwriteAction::Stop) {
                result.end = BatchEnd::Stopped;
                break;
            }
            if (action == OverwriteAction::Skip) {
                ++result.skipped;
                queue.Settle(i);
                continue;
            }
            Outcome outcome;
            const bool taken = queue.Take(i, outcome, hooks);
            // A Cancel clicked while the file was converted: its output is not written either.
            if (taken && hooks.pump)
                hooks.pump();
            if (!taken || Cancelled(hooks)) {
                result.end = BatchEnd::Cancelled;
                break;
            }
            if (outcome.error) {
                NoteError(result, outcome.error, file.source);
                break;
            }
            if (!outcome.loaded) {
                ++result.skipped;
            } else if (WriteFileReplacing(file.target.c_str(), outcome.gif.data(), outcome.gif.size())) {
                ++result.written;
                written.insert(keys.target[i]);
            } else {
                NoteFailure(result, file.target);
            }
            queue.Settle(i);
        }
        queue.Stop(hooks.pump);
    } catch (...) {
        NoteError(result, std::current_exception(), current < files.size() ? files[current].source : std::string());
    }
    return result;
}
