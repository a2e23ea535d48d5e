// The Convert command over real trees where files could be lost, confused or dropped without a
// word: the output folder inside the walked tree, two sources of one output name, no name
// pattern, other spellings of one folder, library failures and Cancel. Each case runs on this
// thread, on one worker and on several, and must give the same bytes.
#include "tests/app/MainBatchFixture.h"

#include "engine/FileIO.h"
#include "engine/FolderWalk.h"
#include "engine/Overwrite.h"

#include <commctrl.h>

#include <map>
#include <set>

namespace batchtest {
namespace {

using Size = std::pair<size_t, size_t>;
using Outputs = std::map<std::string, std::string>; // file name -> bytes

// 0 converts on this thread, 1 on one worker, and TestWorkers() on several; each case must give
// the same files for all three.
std::vector<int> WorkerCounts()
{
    return {0, 1, TestWorkers()};
}

// Unlike the helper in MainBatchTest.cpp, this keeps the extension, so Outputs is keyed by full
// file names.
std::string NameOf(const std::string& path)
{
    return path.substr(path.find_last_of('\\') + 1);
}

std::vector<std::string> Walk(const std::string& folder, bool recursive = false)
{
    std::vector<std::string> list;
    CollectImageFilesInto(list, folder.c_str(), recursive);
    return list;
}

// Every supported file directly in folder, by name.
Outputs Files(const std::string& folder)
{
    Outputs outputs;
    for (const std::string& path : Walk(folder)) {
        std::string bytes;
        ReadWholeFile(path.c_str(), bytes);
        outputs[NameOf(path)] = bytes;
    }
    return outputs;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class NoFileLostTest : public MainBatchTest {
protected:
    // Runs the command with every overwrite question answered Yes to All.
    void ConvertAnsweringYesToAll(WORD command) { Convert(command, Answering(kAnswerYesToAll)); }
};

// The output folder, in\gif or the alias link to it, lies inside the tree the recursive walk
// covers. The second run must convert only a.png and b.png, not the GIFs the first run wrote. A
// GIF converted again would be rotated a second time and show up as a wrong size.
TEST_F(NoFileLostTest, OutputFolderInsideTheWalkedTreeIsLeftOut)
{
    SetRotatingChain(); // w x h becomes (h + 4) x (w + 4): a second conversion would show
    const struct {
        const char* box; // the output folder, relative to the case's folder
        int pattern;
    } cases[] = {{"in\\gif", 0}, {"in\\gif", 1}, {"alias", 0}, {"alias", 1}};
    int n = 0;
    for (const auto& c : cases) {
        std::map<int, Outputs> byWorkers;
        for (int workers : WorkerCounts()) {
            // Each run gets a fresh folder (c0, c1, ...), so runs with different worker counts
            // never see each other's files.
            const std::string base = "c" + std::to_string(n++);
            SCOPED_TRACE(base + " box " + c.box + " pattern " + std::to_string(c.pattern) + " workers " +
                         std::to_string(workers));
            tree.MakeFolder(base);
            tree.MakeFolder(base + "\\in");
            tree.MakeFolder(base + "\\in\\sub");
            tree.MakeFolder(base + "\\in\\gif");
            // Another spelling of the output folder, from outside the tree.
            ASSERT_TRUE(tree.MakeFolderLink(base + "\\alias", base + "\\in\\gif"));
            MakePicture(base + "\\in\\a.png", 20, 10);
            MakePicture(base + "\\in\\sub\\b.png", 30, 12);
            lstrcpyA(dlg.m_currentFolder, tree.Path(base + "\\in").c_str());
            SetText(IDC_OUTPUT_FOLDER, tree.Path(base + "\\" + c.box).c_str());
            SendDlgItemMessageA(hwnd, IDC_NAME_PATTERN, CB_SETCURSEL, c.pattern, 0);
            dlg.m_batchWorkers = workers;
            ConvertAnsweringYesToAll(ID_CONVERT_ALL_RECURSIVELY);
            // The second run finds both targets in place; its questions are answered Yes to All.
            ConvertAnsweringYesToAll(ID_CONVERT_ALL_RECURSIVELY);
            EXPECT_EQ(2, dlg.m_lastBatch.reported) << "the second run converts the two sources only";
            EXPECT_TRUE(messages.empty()) << messages[0];
            const std::string gif = tree.Path(base + "\\in\\gif");
            const Outputs outputs = Files(gif);
            ASSERT_EQ(2u, outputs.size());
            std::set<Size> sizes;
            for (const auto& output : outputs)
                sizes.insert(SizeOf(gif + "\\" + output.first));
            // a.png at 20 x 10 becomes 14 x 24, and sub\b.png at 30 x 12 becomes 16 x 34.
            EXPECT_EQ((std::set<Size>{{14, 24}, {16, 34}}), sizes);
            byWorkers[workers] = outputs;
        }
        for (const auto& outputs : byWorkers)
            EXPECT_TRUE(outputs.second == byWorkers[0]) << c.box << " workers " << outputs.first;
    }
}

// p.png and sub\p.jpg both map to p.gif in the flat output folder w<n>out, a sibling of the walked
// folder. One question is asked for the old p.gif, which is replaced by the first file in walk
// order. The second file is counted in sameTarget and named in a single message.
TEST_F(NoFileLostTest, TwoSourcesOfOneOutputNameWriteTheFirstAndTellTheSecond)
{
    int n = 0;
    for (int workers : WorkerCounts()) {
        const std::string base = "w" + std::to_string(n++);
        SCOPED_TRACE(base + " workers " + std::to_string(workers));
        tree.MakeFolder(base);
        tree.MakeFolder(base + "\\sub");
        tree.MakeFolder(base + "out");
        MakePicture(base + "\\p.png", 20, 10);
        MakePicture(base + "\\sub\\p.jpg", 30, 10, "JPEG");
        // An older output of that name is replaced once, by the first of the two.
        tree.MakeFile(base + "out\\p.gif", "old");
        const std::vector<std::string> order = Walk(tree.Path(base), true);
        ASSERT_EQ(2u, order.size());
        lstrcpyA(dlg.m_currentFolder, tree.Path(base).c_str());
        SetText(IDC_OUTPUT_FOLDER, tree.Path(base + "out").c_str());
        dlg.m_batchWorkers = workers;
        messages.clear();
        questions.clear();
        ConvertAnsweringYesToAll(ID_CONVERT_ALL_RECURSIVELY);
        EXPECT_EQ(1u, questions.size());
        EXPECT_EQ(1, dlg.m_lastBatch.written);
        EXPECT_EQ(1, dlg.m_lastBatch.sameTarget);
        // No chain is set, so the output keeps the size of whichever source the walk lists first:
        // 20 x 10 for the PNG, 30 x 10 for the JPEG.
        const Size first = order[0] == tree.Path(base + "\\p.png") ? Size(20, 10) : Size(30, 10);
        EXPECT_EQ(first, SizeOf(tree.Path(base + "out\\p.gif")));
        ASSERT_EQ(1u, messages.size());
        EXPECT_TRUE(Contains(messages[0], "not written: another file of this batch has the same output name"))
            << messages[0];
        EXPECT_TRUE(Contains(messages[0], order[1])) << messages[0];
    }
}

TEST_F(NoFileLostTest, WithoutANamePatternTheBatchDoesNotStart)
{
    MakePicture("in\\a.png", 20, 10);
    MakePicture("in\\b.png", 20, 10);
    Check(IDC_EXPLORE_FILES, true);
    // A selection of -1 leaves the pattern box with no entry selected.
    SendDlgItemMessageA(hwnd, IDC_NAME_PATTERN, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ASSERT_EQ(CB_ERR, SendDlgItemMessageA(hwnd, IDC_NAME_PATTERN, CB_GETCURSEL, 0, 0));
    Convert(ID_CONVERT_ALL);
    ASSERT_EQ(1u, messages.size());
    EXPECT_TRUE(Contains(messages[0], "No file name pattern is selected")) << messages[0];
    EXPECT_TRUE(Files(tree.Path("out")).empty());
    // Without a pattern the name would be prefix plus suffix, both empty here, so ".gif": neither
    // it nor anything else is written, and no folder is opened.
    EXPECT_FALSE(Exists(tree.Path("out\\.gif")));
    EXPECT_TRUE(s_opened.empty());
}

// The hue and border settings change every pixel, so a target written over its own source shows in
// the bytes. With suffix "", each p<k>.bmp targets the source p<k>.gif: 12 are written, 12 are
// counted in sameTarget, and one message lists them. With "_s", p<k>.bmp targets the source
// p<k>_s.gif, which is read first, and p<k>_s.gif goes to the new p<k>_s_s.gif: 24 are written.
TEST_F(NoFileLostTest, SourcesAndTargetsAreMatchedByIdentityNotSpelling)
{
    // The output folder is a link to the input folder: every target is, by another spelling, a
    // source of the batch (suffix "") or the source of a later file (suffix "_s").
    SendDlgItemMessageA(hwnd, IDC_HUE, TBM_SETPOS, TRUE, 130);
    Check(IDC_BORDER, true);
    SetDlgItemInt(hwnd, IDC_BORDER_WIDTH, 1, FALSE);
    constexpr int kPairs = 12;
    int n = 0;
    for (const char* suffix : {"", "_s"}) {
        SetText(IDC_SUFFIX, suffix);
        std::map<int, Outputs> byWorkers;
        for (int workers : WorkerCounts()) {
            const std::string base = "s" + std::to_string(n++);
            SCOPED_TRACE(base + " suffix '" + suffix + "' workers " + std::to_string(workers));
            tree.MakeFolder(base);
            tree.MakeFolder(base + "\\in");
            ASSERT_TRUE(tree.MakeFolderLink(base + "\\alias", base + "\\in"));
            for (int k = 1; k <= kPairs; ++k) {
                const std::string p = base + "\\in\\p" + std::to_string(k);
                MakePicture(p + ".bmp", 20 + k, 10 + k, "BMP");
                MakePicture(p + suffix + ".gif", 8 + k, 6, "GIF");
            }
            lstrcpyA(dlg.m_currentFolder, tree.Path(base + "\\in").c_str());
            SetText(IDC_OUTPUT_FOLDER, tree.Path(base + "\\alias").c_str());
            dlg.m_batchWorkers = workers;
            messages.clear();
            ConvertAnsweringYesToAll(ID_CONVERT_ALL);
            EXPECT_EQ(BatchEnd::Completed, dlg.m_lastBatch.end);
            if (*suffix) {
                EXPECT_EQ(2 * kPairs, dlg.m_lastBatch.written);
            } else {
                EXPECT_EQ(kPairs, dlg.m_lastBatch.written);
                EXPECT_EQ(kPairs, dlg.m_lastBatch.sameTarget);
                EXPECT_EQ(1u, messages.size());
            }
            // The alias points at in, so Files(in) holds the sources and the outputs together.
            byWorkers[workers] = Files(tree.Path(base + "\\in"));
        }
        for (const auto& outputs : byWorkers) {
            SCOPED_TRACE(std::string("suffix '") + suffix + "' workers " + std::to_string(outputs.first));
            ASSERT_EQ(byWorkers[0].size(), outputs.second.size());
            int differing = 0;
            for (const auto& file : outputs.second)
                differing += file.second != byWorkers[0][file.first];
            EXPECT_EQ(0, differing);
        }
    }
    SetText(IDC_SUFFIX, "");
}

// Width 10000 with the height following the 1:2 source gives 10000 x 20000, which the library
// refuses. The batch ends Failed at the first file, with one message giving its path and the
// library's reason, and the folder is still opened.
TEST_F(NoFileLostTest, LibraryFailureEndsTheBatchWithOneMessageNamingTheFileAndTheReason)
{
    // 20 x 40 at width 10000 is 10000 x 20000: beyond the library's height limit.
    Check(IDC_RESIZE, true);
    Check(IDC_WIDTH_ON, true);
    SetDlgItemInt(hwnd, IDC_WIDTH, 10000, FALSE);
    Check(IDC_EXPLORE_FILES, true);
    int n = 0;
    for (int workers : WorkerCounts()) {
        const std::string base = "f" + std::to_string(n++);
        SCOPED_TRACE(base + " workers " + std::to_string(workers));
        tree.MakeFolder(base);
        for (int k = 1; k <= 3; ++k)
            MakePicture(base + "\\t" + std::to_string(k) + ".png", 20, 40);
        const std::vector<std::string> order = Walk(tree.Path(base));
        lstrcpyA(dlg.m_currentFolder, tree.Path(base).c_str());
        dlg.m_batchWorkers = workers;
        messages.clear();
        s_opened.clear();
        Convert(ID_CONVERT_ALL);
        EXPECT_EQ(BatchEnd::Failed, dlg.m_lastBatch.end);
        EXPECT_EQ(0, dlg.m_lastBatch.written);
        EXPECT_EQ(1, dlg.m_lastBatch.reported) << "the batch ends at the first file";
        ASSERT_EQ(1u, messages.size());
        EXPECT_TRUE(Contains(messages[0], "stopped at " + order[0])) << messages[0];
        EXPECT_TRUE(Contains(messages[0], "exceeds limit")) << messages[0];
        EXPECT_TRUE(Files(tree.Path("out")).empty());
        // The batch ran: the output folder is still opened.
        EXPECT_EQ(1u, s_opened.size());
    }
}

// Cancel clicked some time after the first report, while a conversion is under way.
UINT_PTR g_cancelTimer = 0;
// The progress dialog, found at its first report; while set, it also keeps the hook from starting
// a second timer.
HWND g_progress = nullptr;
// A one-shot thread timer: it kills itself and clears g_cancelTimer so the test knows it fired.
// The dialog may already be gone if the batch ended within the delay, hence the IsWindow check.
void CALLBACK ClickCancel(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    g_cancelTimer = 0;
    if (g_progress && IsWindow(g_progress))
        SendMessageA(g_progress, WM_COMMAND, MAKEWPARAM(IDC_PROGRESS_CANCEL, BN_CLICKED), 0);
}

// At the first From report this remembers the progress dialog and starts a 30 ms timer. The timer
// fires while this thread dispatches messages during the batch.
LRESULT CALLBACK CancelSoonHook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_SETTEXT && GetDlgCtrlID(call->hwnd) == IDC_PROGRESS_FROM &&
        !g_progress) {
        g_progress = GetParent(call->hwnd);
        g_cancelTimer = SetTimer(nullptr, 0, 30, ClickCancel);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Four 1600 x 1200 sources give the cancel a conversion to interrupt. The batch must end Cancelled
// with no file written and the progress dialog destroyed.
TEST_F(NoFileLostTest, CancelDuringAConversionWritesNothingMore)
{
    SetRotatingChain();
    for (int k = 1; k <= 4; ++k)
        MakePicture("in\\big" + std::to_string(k) + ".png", 1600, 1200);
    int n = 0;
    for (int workers : WorkerCounts()) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        const std::string out = "out" + std::to_string(n++);
        tree.MakeFolder(out);
        SetText(IDC_OUTPUT_FOLDER, tree.Path(out).c_str());
        dlg.m_batchWorkers = workers;
        g_progress = nullptr;
        HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CancelSoonHook, nullptr, GetCurrentThreadId());
        Convert(ID_CONVERT_ALL);
        UnhookWindowsHookEx(hook);
        EXPECT_EQ(BatchEnd::Cancelled, dlg.m_lastBatch.end);
        EXPECT_EQ(0, dlg.m_lastBatch.written);
        EXPECT_TRUE(Files(tree.Path(out)).empty());
        EXPECT_FALSE(IsWindow(g_progress)) << "the progress dialog is gone";
        // A timer that never fired is removed so it cannot click into the next run.
        if (g_cancelTimer)
            KillTimer(nullptr, g_cancelTimer);
    }
}

} // namespace
} // namespace batchtest
