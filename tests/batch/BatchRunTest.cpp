// The batch run with a fake conversion over real files: order, reports, the overwrite question,
// Cancel, failures and exceptions, the same outcome whatever the number of workers.
#include "tests/support/Gtest.h"

#include "tests/batch/BatchFixture.h"

#include "base/Handles.h"
#include "base/PathHelpers.h"

#include <string>
#include <vector>

namespace {

// Most tests repeat their checks for each of these counts and expect identical results.
const int kWorkerCounts[] = {0, 1, 4};

std::string Trace(int workers)
{
    return "workers=" + std::to_string(workers);
}

TEST(BatchRun, CancelWhileFileThreeIsReportedWritesNothingMore)
{
    for (int workers : kWorkerCounts) {
        SCOPED_TRACE(Trace(workers));
        BatchFixture f;
        auto files = f.MakeFiles(10);
        // The third report cancels. Files 1 and 2 are written as gif(c1) and gif(c2), and files 3
        // to 10 show "-" because they have no output.
        f.progress.cancelAt = 3;
        BatchResult r = RunBatchFiles(files, f.Job(), Workers(workers), f.Hooks());
        EXPECT_EQ(BatchEnd::Cancelled, r.end);
        EXPECT_EQ(3, r.reported);
        EXPECT_EQ(2, r.written);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(i < 2 ? "gif(c" + std::to_string(i + 1) + ")" : "-", BatchFixture::Content(files[i].target))
                << files[i].target;
        // Nothing half-written is left beside the outputs either.
        WIN32_FIND_DATAA found;
        // An invalid handle means no "~ombrix*" file is left in out.
        FindHandle temp(FindFirstFileA(f.tree.Path("out\\~ombrix*").c_str(), &found));
        EXPECT_FALSE(temp.valid());
    }
}

TEST(BatchRun, ReportsEachFileInOrderWithShortenedPaths)
{
    BatchFixture f;
    auto files = f.MakeFiles(3);
    BatchResult r = RunBatchFiles(files, f.Job(), Workers(4), f.Hooks());
    EXPECT_EQ(BatchEnd::Completed, r.end);
    ASSERT_EQ(3u, f.progress.reports.size());
    EXPECT_EQ(3, f.shown);
    for (size_t i = 0; i < files.size(); ++i) {
        // The buffers leave room beyond the 40 passed to ShortenPath, and the test requires at
        // most 45 characters.
        char from[46], to[46];
        ShortenPath(files[i].source.c_str(), from, 40);
        ShortenPath(files[i].target.c_str(), to, 40);
        // Reports arrive in file order as "from -> to", even with 4 workers.
        EXPECT_EQ(std::string(from) + " -> " + to, f.progress.reports[i]);
        EXPECT_LE(std::string(from).size(), 45u);
    }
}

TEST(BatchRun, EmptyBatchNeverShowsTheProgress)
{
    BatchFixture f;
    // With no files nothing is reported, so the progress is never shown.
    BatchResult r = RunBatchFiles({}, f.Job(), Workers(4), f.Hooks());
    EXPECT_EQ(BatchEnd::Completed, r.end);
    EXPECT_EQ(0, f.shown);
    EXPECT_EQ(0, r.reported);
}

TEST(BatchRun, QuestionAnswers)
{
    // Files 2 and 4 of 5 have existing targets (content "old").
    const struct {
        std::vector<int> answers;
        // For example, {No, Yes}: file 2 keeps "old" and file 4 is written, giving "wowww". Cancel
        // at file 2 writes file 1, keeps both old files and writes nothing else, giving "wo-o-"
        // and Stopped.
        const char* outputs; // per file: w written, o old content kept, - not there
        int questions;
        BatchEnd end;
    } cases[] = {
        {{kAnswerYes}, "wwwww", 2, BatchEnd::Completed},
        {{kAnswerNo}, "wowow", 2, BatchEnd::Completed},
        {{kAnswerYesToAll}, "wwwww", 1, BatchEnd::Completed},
        {{kAnswerNoToAll}, "wowow", 1, BatchEnd::Completed},
        {{kAnswerNo, kAnswerYes}, "wowww", 2, BatchEnd::Completed},
        {{kAnswerCancel}, "wo-o-", 1, BatchEnd::Stopped},
        {{kAnswerYes, kAnswerCancel}, "wwwo-", 2, BatchEnd::Stopped},
    };
    for (int workers : kWorkerCounts)
        for (const auto& c : cases) {
            SCOPED_TRACE(Trace(workers) + " outputs=" + c.outputs);
            BatchFixture f;
            auto files = f.MakeFiles(5);
            f.tree.MakeFile("out\\f2.gif", "old");
            f.tree.MakeFile("out\\f4.gif", "old");
            f.answers = c.answers;
            BatchResult r = RunBatchFiles(files, f.Job(), Workers(workers), f.Hooks());
            EXPECT_EQ(c.end, r.end);
            ASSERT_EQ(static_cast<size_t>(c.questions), f.asked.size());
            // Whatever the answers, the first question names file 2's target.
            EXPECT_EQ(files[1].target, f.asked[0]);
            for (int i = 0; i < 5; ++i) {
                const char expected = c.outputs[i];
                const std::string content = BatchFixture::Content(files[i].target);
                EXPECT_EQ(expected == 'w' ? "gif(c" + std::to_string(i + 1) + ")" : expected == 'o' ? "old" : "-",
                          content)
                    << "file " << i + 1;
            }
        }
}

// A folder named like the output counts as an existing target, so one question is asked. The write
// then fails and is counted, and the batch still completes.
TEST(BatchRun, FolderWithTheOutputsNameIsAnExistingTargetAndItsWriteFails)
{
    BatchFixture f;
    auto files = f.MakeFiles(3);
    f.tree.MakeFolder("out\\f2.gif");
    BatchResult r = RunBatchFiles(files, f.Job(), Workers(4), f.Hooks());
    EXPECT_EQ(BatchEnd::Completed, r.end);
    EXPECT_EQ(1u, f.asked.size());
    EXPECT_EQ(2, r.written);
    EXPECT_EQ(1, r.failed);
    EXPECT_EQ(files[1].target, r.firstFailed);
    EXPECT_EQ(-1, ProbePath(files[1].target.c_str()));
}

// Four of the six are broken: f2 holds "bad", f4 was deleted, f5 targets a missing folder and f6
// has no target. Only f1 and f3 are written. Two files are skipped, two fail, and f5's target is
// the first failure.
TEST(BatchRun, UnloadableUnwritableAndUnnamedFilesLetTheBatchGoOn)
{
    for (int workers : kWorkerCounts) {
        SCOPED_TRACE(Trace(workers));
        BatchFixture f;
        auto files = f.MakeFiles(6);
        f.tree.MakeFile("in\\f2.png", "bad");
        DeleteFileA(files[3].source.c_str()); // deleted since it was listed
        files[4].target = f.tree.Path("missing\\f5.gif");
        files[5].target.clear();
        BatchResult r = RunBatchFiles(files, f.Job(), Workers(workers), f.Hooks());
        EXPECT_EQ(BatchEnd::Completed, r.end);
        EXPECT_EQ(6, r.reported);
        EXPECT_EQ(2, r.written);
        EXPECT_EQ(2, r.skipped);
        EXPECT_EQ(2, r.failed);
        EXPECT_EQ(files[4].target, r.firstFailed);
        EXPECT_EQ("gif(c3)", BatchFixture::Content(files[2].target));
    }
}

TEST(BatchRun, UnresolvedSourceIsSkippedUnreportedAndKeepsItsIndex)
{
    std::vector<int> indices;
    // The namer is called only for non-empty sources, with 1-based indices, so "c" gets 3 and
    // index 2 is never used.
    auto files = PlanBatchFiles({"a", "", "c", "d"}, [&](const std::string& source, int index) {
        indices.push_back(index);
        return source + std::to_string(index);
    });
    EXPECT_EQ((std::vector<int>{1, 3, 4}), indices);
    ASSERT_EQ(4u, files.size());
    EXPECT_EQ("c3", files[2].target);
    EXPECT_TRUE(files[1].target.empty());

    BatchFixture f;
    auto real = f.MakeFiles(3);
    real[1].source.clear();
    // An empty source is skipped without a report, so 3 files give 2 reports.
    BatchResult r = RunBatchFiles(real, f.Job(), Workers(4), f.Hooks());
    EXPECT_EQ(2, r.reported);
    EXPECT_EQ(1, r.skipped);
    EXPECT_EQ("-", BatchFixture::Content(real[1].target));
    EXPECT_EQ("gif(c3)", BatchFixture::Content(real[2].target));
}

TEST(BatchRun, ExceptionEndsTheBatchAtItsFile)
{
    for (int workers : kWorkerCounts) {
        SCOPED_TRACE(Trace(workers));
        BatchFixture f;
        auto files = f.MakeFiles(8);
        // f5 throws. Its report is counted (5) but nothing from it onward is written (4).
        f.tree.MakeFile("in\\f5.png", "throw");
        BatchResult r = RunBatchFiles(files, f.Job(), Workers(workers), f.Hooks());
        EXPECT_EQ(BatchEnd::Failed, r.end);
        EXPECT_TRUE(r.error);
        EXPECT_EQ(5, r.reported);
        EXPECT_EQ(4, r.written);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(i < 4, BatchFixture::Content(files[i].target) != "-") << "file " << i + 1;
    }
}

TEST(BatchRun, ExceptionOfAFileThatIsNotWrittenIsNeverSeen)
{
    // The one-thread order never converts a file answered with No, so it cannot throw.
    for (int workers : kWorkerCounts) {
        SCOPED_TRACE(Trace(workers));
        BatchFixture f;
        auto files = f.MakeFiles(4);
        // f2 would throw, but its target exists and the answer is No. It is never converted, so
        // the batch completes with 3 written.
        f.tree.MakeFile("in\\f2.png", "throw");
        f.tree.MakeFile("out\\f2.gif", "old");
        f.answers = {kAnswerNo};
        BatchResult r = RunBatchFiles(files, f.Job(), Workers(workers), f.Hooks());
        EXPECT_EQ(BatchEnd::Completed, r.end);
        EXPECT_EQ(3, r.written);
        EXPECT_EQ("old", BatchFixture::Content(files[1].target));
    }
}

TEST(BatchRun, OutputThatIsALaterSourceIsConvertedFromItsNewContent)
{
    for (int workers : kWorkerCounts) {
        SCOPED_TRACE(Trace(workers));
        BatchFixture f;
        // The 30 ms delay keeps conversions overlapping, so file 3 must wait for file 1's output.
        f.delayMs = 30;
        auto files = f.MakeFiles(4);
        // File 1 writes out\f3.png, which is file 3's source.
        files[0].target = f.tree.Path("out\\F3.PNG");
        f.tree.MakeFile("out\\f3.png", "original");
        files[2].source = f.tree.Path("out\\f3.png");
        f.answers = {kAnswerYesToAll};
        BatchResult r = RunBatchFiles(files, f.Job(), Workers(workers), f.Hooks());
        EXPECT_EQ(BatchEnd::Completed, r.end);
        EXPECT_EQ("gif(gif(c1))", BatchFixture::Content(files[2].target));
    }
    BatchFixture f;
    auto files = f.MakeFiles(3);
    files[2].source = files[0].target;
    // For each file this gives the index of the earlier file whose target is its source, or -1.
    // Here file 3 depends on file 0.
    EXPECT_EQ((std::vector<int>{-1, -1, 0}), FindSourceDependencies(files));
}

TEST(BatchRun, AtMostTheWorkersConvertAtOnce)
{
    for (int workers : {1, 3}) {
        SCOPED_TRACE(Trace(workers));
        BatchFixture f;
        // The delay makes conversions overlap, so maxInFlight reaches the real limit.
        f.delayMs = 20;
        auto files = f.MakeFiles(12);
        BatchResult r = RunBatchFiles(files, f.Job(), Workers(workers), f.Hooks());
        EXPECT_EQ(12, r.written);
        EXPECT_LE(f.maxInFlight.load(), workers);
        EXPECT_EQ(12, f.conversions.load());
    }
}

TEST(BatchRun, SameOutputsWhateverTheWorkers)
{
    std::vector<std::string> reference;
    for (int workers : {0, 1, 2, 8}) {
        SCOPED_TRACE(Trace(workers));
        BatchFixture f;
        auto files = f.MakeFiles(9);
        f.tree.MakeFile("in\\f4.png", "bad");
        f.tree.MakeFile("out\\f6.gif", "old");
        f.answers = {kAnswerNo};
        RunBatchFiles(files, f.Job(), Workers(workers), f.Hooks());
        std::vector<std::string> outputs;
        for (const auto& file : files)
            outputs.push_back(BatchFixture::Content(file.target));
        // The first run's outputs become the reference. Every later worker count must match it
        // file by file, including the bad f4 and f6 kept by No.
        if (reference.empty())
            reference = outputs;
        EXPECT_EQ(reference, outputs);
    }
}

} // namespace
