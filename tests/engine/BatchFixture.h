// A batch over real files with a fake conversion: each GIF is "gif(" + the source's content + ")";
// a source "bad" cannot be loaded and a source "throw" makes the conversion throw.
#pragma once

#include "engine/BatchRun.h"
#include "engine/FileIO.h"
#include "engine/Overwrite.h"
#include "tests/support/TempTree.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// ASan's runtime cannot end a Wine thread (it unmaps what Wine already freed): under it every
// batch converts on the calling thread.
inline int Workers(int count)
{
#ifdef __SANITIZE_ADDRESS__
    (void)count;
    return 0;
#else
    return count;
#endif
}

// Records the reports and can clear the continue flag while a given report is shown.
class RecordingProgress : public IProgressCallback {
public:
    int OnNextFile(const char* from, const char* to) override
    {
        reports.push_back(std::string(from) + " -> " + to);
        if (static_cast<int>(reports.size()) == cancelAt)
            keepGoing = false;
        return keepGoing ? 1 : 0;
    }

    std::vector<std::string> reports;
    int cancelAt = 0;
    bool keepGoing = true;
};

class BatchFixture {
public:
    BatchFixture()
    {
        tree.MakeFolder("in");
        tree.MakeFolder("out");
    }

    // Sources in\f1.png .. in\fN.png with content "cN", targets out\fN.gif.
    std::vector<BatchFile> MakeFiles(int count)
    {
        std::vector<BatchFile> files;
        for (int i = 1; i <= count; ++i) {
            const std::string name = "f" + std::to_string(i);
            tree.MakeFile("in\\" + name + ".png", "c" + std::to_string(i));
            files.push_back({tree.Path("in\\" + name + ".png"), tree.Path("out\\" + name + ".gif")});
        }
        return files;
    }

    ConversionJob Job()
    {
        return [this](const std::string& source, std::string& gif, const StopFlag&) {
            int now = ++inFlight;
            for (int seen = maxInFlight.load(); now > seen && !maxInFlight.compare_exchange_weak(seen, now);) {
            }
            if (delayMs)
                Sleep(delayMs);
            std::string content;
            bool ok = ReadWholeFile(source.c_str(), content);
            --inFlight;
            ++conversions;
            if (content == "throw")
                throw std::runtime_error("conversion failed");
            if (!ok || content == "bad")
                return false;
            gif = "gif(" + content + ")";
            return true;
        };
    }

    BatchHooks Hooks()
    {
        BatchHooks hooks;
        hooks.progress = &progress;
        hooks.showProgress = [this] { ++shown; };
        hooks.keepGoing = [this] { return progress.keepGoing; };
        hooks.answers = &answered;
        hooks.askOverwrite = [this](const std::string& target) {
            asked.push_back(target);
            return answers.empty() ? kAnswerYes : answers.at(std::min(asked.size(), answers.size()) - 1);
        };
        return hooks;
    }

    // The content of path, or "-" when it does not exist.
    static std::string Content(const std::string& path)
    {
        std::string content;
        return ReadWholeFile(path.c_str(), content) ? content : "-";
    }

    TempTree tree;
    RecordingProgress progress;
    int shown = 0;
    std::vector<std::string> asked;
    std::vector<int> answers; // the i-th question gets answers[i] (the last one repeats)
    OverwriteAnswers answered; // the batch-wide answers
    int delayMs = 0;
    std::atomic<int> inFlight{0};
    std::atomic<int> maxInFlight{0};
    std::atomic<int> conversions{0};
};
