// A batch's conversions on worker threads, their outcomes taken on the interface thread in batch
// order: each file is reported, its overwrite question settled and its output written there, one
// file after the other, exactly as a conversion on one thread would do them.
#pragma once

#include "engine/Overwrite.h"
#include "engine/ProgressCallback.h"

#include <atomic>
#include <exception>
#include <functional>
#include <string>
#include <vector>

struct BatchFile {
    std::string source; // full path; empty when it could not be resolved: skipped, not reported
    std::string target; // full output path; empty when no name fits: reported, counted as failed
};

// Set once the batch has ended early or is over: a conversion still running may give up.
using StopFlag = std::atomic<bool>;

// Converts one source into the bytes of its GIF file; false when the source could not be loaded
// (the file is skipped). Runs on several worker threads at once and must not touch a window; what
// it throws ends the batch at its file's turn, as long as that file was to be written. Once stop
// is set its outcome is dropped, so it may return whatever it has.
using ConversionJob = std::function<bool(const std::string& source, std::string& gif, const StopFlag& stop)>;

// The interface thread's side of a batch.
struct BatchHooks {
    IProgressCallback* progress = nullptr;
    // The number of files, told once before the first report.
    std::function<void(int count)> setRange;
    // Run before each report: the progress window becomes visible with the first file.
    std::function<void()> showProgress;
    // The continue flag, tested before each file and before each output is written; a batch
    // without it is never cancelled.
    std::function<bool()> keepGoing;
    // The overwrite question for an existing target; its answer (OverwriteAnswer). Without it an
    // existing target is skipped.
    std::function<int(const std::string& target)> askOverwrite;
    // Dispatches the thread's waiting messages; run while the batch waits for a conversion or for
    // its workers to give up, and after each conversion, so the progress window paints and a
    // Cancel is seen before the next output is written.
    std::function<void()> pump;
    // The batch-wide answers: read when the batch starts and updated as they are given. Without
    // them the batch starts with none.
    OverwriteAnswers* answers = nullptr;
};

enum class BatchEnd {
    Completed, // every file had its turn
    Cancelled, // the continue flag was cleared
    Stopped,   // the overwrite question was answered with Cancel
    Failed,    // a conversion (or the batch itself) threw; error holds what, stoppedAt and reason tell it
};

struct BatchResult {
    BatchEnd end = BatchEnd::Completed;
    int reported = 0; // files told to the progress callback
    int written = 0;
    int skipped = 0;  // not resolved, answered No, or could not be loaded
    int failed = 0;   // no output name, or the output could not be written
    std::string firstFailed; // the first such output (the source when it had no name)
    // Files not written because an earlier file of the batch wrote their target, and the first.
    int sameTarget = 0;
    std::string firstSameTarget;
    std::exception_ptr error;
    std::string stoppedAt; // Failed: the source at whose turn the batch ended (empty: none)
    std::string reason;    // Failed: the library's (or the system's) words
    int workers = 0;       // conversions side by side
};

// Runs the batch with at most workers conversions at once (0: every conversion on the calling
// thread at its file's turn). A source that an earlier file's output replaces is converted only
// after that file's turn, from what was written then; a target that an earlier file of the batch
// wrote is not written again. Sources and targets are matched by what they are on the disk (their
// folder's identity and the name), not by spelling. After Cancel nothing more is written: the
// conversions in flight are told to stop and dropped, and this returns once every worker has
// finished, the hooks' pump running meanwhile.
BatchResult RunBatchFiles(const std::vector<BatchFile>& files, const ConversionJob& job, int workers,
                          const BatchHooks& hooks);

// The batch's files for sources in batch order. Each source's output path comes from targetOf with
// its 1-based position in the batch, which an unresolved (empty) source keeps: it is not asked for.
std::vector<BatchFile> PlanBatchFiles(const std::vector<std::string>& sources,
                                      const std::function<std::string(const std::string& source, int index)>& targetOf);

// For each file, the last earlier file whose target is its source (the same folder on the disk
// and the same name, case folded), or -1.
std::vector<int> FindSourceDependencies(const std::vector<BatchFile>& files);
