// The real Convert command on the hidden main dialog, for the benchmarks that time batches.
#pragma once

#include "bench/ChainArgs.h"

#include "engine/BatchRun.h"

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct BatchFigures {
    bool ran = false;
    int files = 0;   // listed by the walk
    int workers = 0; // what the batch chose
    double seconds = 0;
    BatchResult result;
};

// Convert All (Recursively) of folder into out (Unix or Windows paths) with workers (-1: the
// program's choice) and the chain of a; every question answered Yes, every message OK. False when
// the dialog could not be set up. StartProcess must have run.
// beforeStart, when given, runs once everything is set up, just before the timed batch.
bool RunDialogBatch(const std::string& folder, const std::string& out, bool recursive, int workers,
                    const ChainArgs& a, BatchFigures& figures, const std::function<void()>& beforeStart = nullptr);

// A Unix path ("/tmp/in") as the Windows path Wine gives it; any other text is kept.
std::string WindowsPath(const std::string& path);

// The arguments of `batch` that give the chain of a (its --set, colour and GIF options).
std::vector<std::string> ChainArgsText(const ChainArgs& a);

// The process's peak resident memory.
long PeakMiB();

} // namespace bench
