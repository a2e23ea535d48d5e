// A batch's conversions on worker threads, their outcomes taken on the interface thread in batch
// order: each file is reported, its overwrite question settled and its output written there, one
// file after the other, exactly as a conversion on one thread would do them.
#pragma once

#include "engine/ProgressCallback.h"

#include <exception>
#include <functional>
#include <string>
#include <vector>

struct BatchFile {
    std::string source; // full path; empty when it could not be resolved: skipped, not reported
    std::string target; // full output path; empty when no name fits: reported, counted as failed
};

// Converts one source into the bytes of its GIF file; false when the source could not be loaded
// (the file is skipped). Runs on several worker threads at once and must not touch a window; what
// it throws ends the batch at its file's turn, as long as that file was to be written.
using ConversionJob = std::function<bool(const std::string& source, std::string& gif)>;

// The interface thread's side of a batch.
struct BatchHooks {
    IProgressCallback* progress = nullptr;
    // Run before each report: the progress window becomes visible with the first file.
    std::function<void()> showProgress;
    // The continue flag, tested before each file; a batch without it is never cancelled.
    std::function<bool()> keepGoing;
    // The overwrite question for an existing target; its answer (OverwriteAnswer). Without it an
    // existing target is skipped.
    std::function<int(const std::string& target)> askOverwrite;
};

enum class BatchEnd {
    Completed, // every file had its turn
    Cancelled, // the continue flag was cleared
    Stopped,   // the overwrite question was answered with Cancel
    Failed,    // a conversion (or the batch itself) threw; error holds what
};

struct BatchResult {
    BatchEnd end = BatchEnd::Completed;
    int reported = 0; // files told to the progress callback
    int written = 0;
    int skipped = 0;  // not resolved, answered No, or could not be loaded
    int failed = 0;   // no output name, or the output could not be written
    std::string firstFailed; // the first such output (the source when it had no name)
    std::exception_ptr error;
};

// Runs the batch with at most workers conversions at once (0: every conversion on the calling
// thread at its file's turn). g_yesToAll and g_noToAll are read and set, not cleared. A source
// that an earlier file's output replaces is converted only after that file's turn, from what was
// written then. While it waits for a file's conversion the calling thread dispatches nothing, as
// when it converted the file itself: a Cancel clicked then is seen at the next file's report. When
// the batch ends early the conversions in flight are dropped; this returns once every worker has
// finished.
BatchResult RunBatchFiles(const std::vector<BatchFile>& files, const ConversionJob& job, int workers,
                          const BatchHooks& hooks);

// The batch's files for sources in batch order. Each source's output path comes from targetOf with
// its 1-based position in the batch, which an unresolved (empty) source keeps: it is not asked for.
std::vector<BatchFile> PlanBatchFiles(const std::vector<std::string>& sources,
                                      const std::function<std::string(const std::string& source, int index)>& targetOf);

// For each file, the last earlier file whose target is its source (compared as full paths, case
// folded), or -1.
std::vector<int> FindSourceDependencies(const std::vector<BatchFile>& files);
