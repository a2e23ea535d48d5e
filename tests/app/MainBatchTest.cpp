// The Convert command on the main dialog over real trees: the overwrite answers, Cancel, the
// output folder question, the three commands, selection order and indices.
#include "tests/app/MainBatchFixture.h"

#include "engine/FolderWalk.h"
#include "engine/Overwrite.h"

namespace batchtest {
namespace {

using Size = std::pair<size_t, size_t>;

// Cancel is clicked while the given file is reported (its "From" text is set).
int g_cancelAt = 0;
// Counts the texts set on the progress dialog's From control since the test reset it. CancelHook
// clicks Cancel when this count reaches g_cancelAt.
int g_reports = 0;
// A WH_CALLWNDPROC hook sees each message sent to a window of this thread before that window
// handles it. The click is posted rather than sent, so it is handled after the current report,
// once the progress dialog next reads its queue.
LRESULT CALLBACK CancelHook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_SETTEXT && GetDlgCtrlID(call->hwnd) == IDC_PROGRESS_FROM &&
        ++g_reports == g_cancelAt)
        PostMessageA(GetParent(call->hwnd), WM_COMMAND, MAKEWPARAM(IDC_PROGRESS_CANCEL, BN_CLICKED), 0);
    // Every call is passed on, whether or not it matched.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The image files the batch engine itself collects from folder, so a test sees them in the order
// the batch takes them.
std::vector<std::string> Walk(const std::string& folder, bool recursive = false)
{
    std::vector<std::string> list;
    CollectImageFilesInto(list, folder.c_str(), recursive);
    return list;
}

// The file name without folder or extension, e.g. "C:\t\in\f2.png" gives "f2".
std::string NameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('\\');
    const size_t dot = path.find_last_of('.');
    return path.substr(slash + 1, dot - slash - 1);
}

// Four inputs; before each case the targets of turns 1 and 2 exist with the bytes "old" and the
// others are deleted, so every answer meets the same two questions. Yes asks twice, while Yes to
// All and No to All ask once and settle turn 2 without asking. Cancel, Esc and the close box all
// stop the batch before turn 3 is written.
TEST_F(MainBatchTest, OverwriteAnswersOfTheQuestion)
{
    const struct {
        const char* how;
        std::function<void(HWND)> act;
        size_t questions;
        const char* after; // f2, f3, f4: w written, o old, - missing
        int yesToAll, noToAll;
    } cases[] = {
        {"Yes", Answering(kAnswerYes), 2, "www", 0, 0},
        {"Yes to All", Answering(kAnswerYesToAll), 1, "www", 1, 0},
        {"No", Answering(kAnswerNo), 2, "oow", 0, 0},
        {"No to All", Answering(kAnswerNoToAll), 1, "oow", 0, 1},
        {"Cancel", Answering(kAnswerCancel), 1, "oo-", 0, 0},
        {"Esc", [](HWND d) { PostMessageA(d, WM_KEYDOWN, VK_ESCAPE, 0); }, 1, "oo-", 0, 0},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, 1, "oo-", 0, 0},
    };
    for (int i = 1; i <= 4; ++i)
        MakePicture("in\\f" + std::to_string(i) + ".png", 20, 10);
    // Walk order is the file system's: name the files by their turn.
    const std::vector<std::string> order = Walk(tree.Path("in"));
    ASSERT_EQ(4u, order.size());
    // The output path the batch uses for the file at the given turn.
    auto target = [&](int turn) { return tree.Path("out\\" + NameOf(order[turn]) + ".gif"); };
    Check(IDC_EXPLORE_FILES, true);
    // The rotating chain makes a converted file recognisable: a 20 x 10 source becomes (10 + 4) x
    // (20 + 4) = 14 x 24.
    SetRotatingChain();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        for (int turn = 0; turn < 4; ++turn)
            DeleteFileA(target(turn).c_str());
        tree.MakeFile("out\\" + NameOf(order[1]) + ".gif", "old");
        tree.MakeFile("out\\" + NameOf(order[2]) + ".gif", "old");
        questions.clear();
        s_opened.clear();
        Convert(ID_CONVERT_ALL, c.act);
        EXPECT_EQ(c.questions, questions.size());
        EXPECT_EQ(Size(14, 24), SizeOf(target(0))) << "the first file is converted";
        for (int turn = 1; turn < 4; ++turn) {
            const std::string bytes = Bytes(target(turn));
            // Bytes yields "-" for a missing file, so each target reads as missing, still "old",
            // or written by the batch.
            const char state = bytes == "-" ? '-' : bytes == "old" ? 'o' : 'w';
            EXPECT_EQ(c.after[turn - 1], state) << "turn " << turn;
        }
        // These globals from the overwrite code hold the all-answers given in the batch that just
        // ran.
        EXPECT_EQ(c.yesToAll, g_yesToAll);
        EXPECT_EQ(c.noToAll, g_noToAll);
        // The batch ran, cancelled or not: the folder is opened.
        ASSERT_EQ(1u, s_opened.size());
        EXPECT_EQ(tree.Path("out"), s_opened[0]);
        // The streamed messages[0] is evaluated only when the expectation fails, which is when
        // messages holds at least one entry.
        EXPECT_TRUE(messages.empty()) << messages[0];
        messages.clear();
    }
}

// Yes to All from the first batch must not carry into the second: the second batch asks again, so
// the never-cleared questions grows to 2.
TEST_F(MainBatchTest, AnswersAreClearedBetweenBatches)
{
    MakePicture("in\\a.png", 20, 10);
    tree.MakeFile("out\\a.gif", "old");
    Convert(ID_CONVERT_ALL, Answering(kAnswerYesToAll));
    EXPECT_EQ(1u, questions.size());
    Convert(ID_CONVERT_ALL, Answering(kAnswerNo));
    EXPECT_EQ(2u, questions.size());
    EXPECT_EQ(0, g_yesToAll);
}

// Cancel is posted at the third report, so only turns 0 and 1 reach the output folder, and no
// fourth report follows.
TEST_F(MainBatchTest, CancelWhileFileThreeOfTenIsReportedWritesNothingMore)
{
    for (int i = 0; i < 10; ++i)
        MakePicture("in\\p" + std::to_string(i) + ".png", 20, 10);
    const std::vector<std::string> order = Walk(tree.Path("in"));
    Check(IDC_EXPLORE_FILES, true);
    g_cancelAt = 3;
    g_reports = 0;
    // The hook is bound to this thread only, the thread that runs the progress dialog.
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CancelHook, nullptr, GetCurrentThreadId());
    Convert(ID_CONVERT_ALL);
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(3, g_reports);
    for (size_t turn = 0; turn < order.size(); ++turn)
        EXPECT_EQ(turn < 2, Exists(tree.Path("out\\" + NameOf(order[turn]) + ".gif"))) << turn;
    EXPECT_EQ(1u, s_opened.size());
}

// A plain Convert All leaves the sub folder out. The recursive run writes sub\b.png flat into out
// and creates no sub folder there; its question about the existing a.gif is answered Yes.
TEST_F(MainBatchTest, ConvertAllTakesTheFolderAndRecursivelyItsSubFolders)
{
    tree.MakeFolder("in\\sub");
    MakePicture("in\\a.png", 20, 10);
    MakePicture("in\\sub\\b.png", 20, 10);
    Convert(ID_CONVERT_ALL);
    EXPECT_TRUE(Exists(tree.Path("out\\a.gif")));
    EXPECT_FALSE(Exists(tree.Path("out\\b.gif")));
    Convert(ID_CONVERT_ALL_RECURSIVELY, Answering(kAnswerYes));
    EXPECT_TRUE(Exists(tree.Path("out\\b.gif")));
    EXPECT_FALSE(Exists(tree.Path("out\\sub")));
}

// The output folder is two levels deep and missing. OK creates both levels, converts, and opens
// the folder. Cancel creates nothing, not even the parent, converts nothing, and opens nothing. In
// both cases the box keeps the typed path.
TEST_F(MainBatchTest, MissingOutputFolderIsCreatedAfterOkOnly)
{
    MakePicture("in\\a.png", 20, 10);
    Check(IDC_EXPLORE_FILES, true);
    for (int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        const std::string folder = tree.Path(answer == IDOK ? "new\\sub" : "other\\sub");
        SetText(IDC_OUTPUT_FOLDER, folder.c_str());
        messages.clear();
        s_opened.clear();
        Convert(ID_CONVERT_ALL, Answering(kAnswerYes, answer));
        ASSERT_EQ(1u, messages.size()) << (messages.empty() ? "" : messages.back());
        EXPECT_EQ("The output folder does not exist. Do you want to create it?", messages[0]);
        EXPECT_EQ(answer == IDOK, Exists(folder + "\\a.gif"));
        EXPECT_EQ(answer == IDOK, Exists(folder));
        EXPECT_EQ(folder, Text(IDC_OUTPUT_FOLDER));
        EXPECT_EQ(answer == IDOK ? 1u : 0u, s_opened.size());
    }
    EXPECT_FALSE(Exists(tree.Path("other")));
}

// With an empty box the current folder, here in, becomes the output folder and is written into the
// box. a.gif is then its own target: the question is asked, and the source is read before it is
// replaced, so the file ends rotated at 14 x 24.
TEST_F(MainBatchTest, EmptyBoxTakesTheCurrentFolderWhereAGifMeetsItself)
{
    MakePicture("in\\a.gif", 20, 10, "GIF");
    SetRotatingChain();
    SetText(IDC_OUTPUT_FOLDER, "");
    Convert(ID_CONVERT_ALL, Answering(kAnswerYes));
    EXPECT_EQ(tree.Path("in"), Text(IDC_OUTPUT_FOLDER));
    ASSERT_EQ(1u, questions.size());
    // Read first, then replaced by its converted image.
    EXPECT_EQ(Size(14, 24), SizeOf(tree.Path("in\\a.gif")));
    // No current folder that is a folder: nothing happens, nothing is asked.
    lstrcpyA(dlg.m_currentFolder, "::{20d04fe0-3aea-1069-a2d8-08002b30309d}");
    SetText(IDC_OUTPUT_FOLDER, "");
    EXPECT_EQ(0, Convert(ID_CONVERT_ALL));
    EXPECT_EQ("", Text(IDC_OUTPUT_FOLDER));
}

// Pattern 1 is name_index, so a selected file is written as <name>_<n>.gif, where n counts from 1
// in list order over the selected items only.
TEST_F(MainBatchTest, SelectionIsConvertedInListOrderWithItsIndices)
{
    for (int i = 0; i < 10; ++i)
        MakePicture("in\\s" + std::to_string(i) + ".png", 20, 10);
    ShowInputInList();
    ASSERT_EQ(10, ListCount());
    SendDlgItemMessageA(hwnd, IDC_NAME_PATTERN, CB_SETCURSEL, 1, 0);
    Check(IDC_EXPLORE_FILES, true);

    // Nothing selected: nothing converted, the folder still opened.
    EXPECT_EQ(0, Convert(ID_CONVERT_SELECTION));
    EXPECT_EQ(1u, s_opened.size());
    EXPECT_TRUE(Walk(tree.Path("out")).empty());

    // Positions 2, 5 and 9; while the first is asked about, the selection goes away: the paths
    // were taken before the first file.
    Select({1, 4, 8});
    tree.MakeFile("out\\" + NameOf(ListPath(1)) + "_1.gif", "old");
    HWND list = GetDlgItem(hwnd, IDC_FILE_LIST);
    Convert(ID_CONVERT_SELECTION, [&](HWND dialog) {
        LVITEMA none = {};
        none.stateMask = LVIS_SELECTED;
        // An item index of -1 applies the state to every item, so the whole selection is cleared
        // in the middle of the batch.
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
        Answering(kAnswerYes)(dialog);
    });
    EXPECT_EQ(1u, questions.size());
    EXPECT_EQ(3u, Walk(tree.Path("out")).size());
    // Selected items 1, 4 and 8 get indices 1, 2 and 3. The first target was "old" and answered
    // Yes, so none of the three still holds "old".
    for (int i : {0, 1, 2})
        EXPECT_NE("old", Bytes(tree.Path("out\\" + NameOf(ListPath(i == 0 ? 1 : i == 1 ? 4 : 8)) + "_" +
                                        std::to_string(i + 1) + ".gif")))
            << i;

    // An item the shell gives no path for is skipped and keeps its index.
    for (const std::string& path : Walk(tree.Path("out")))
        DeleteFileA(path.c_str());
    Select({1, 4, 8});
    // Without its shell item id the item at position 4 has no path. It is skipped, but index 2
    // stays used, so only _1 and _3 are written.
    Record(4)->m_absPidl.reset();
    Convert(ID_CONVERT_SELECTION);
    const std::vector<std::string> written = Walk(tree.Path("out"));
    EXPECT_EQ(2u, written.size());
    EXPECT_TRUE(Exists(tree.Path("out\\" + NameOf(ListPath(1)) + "_1.gif")));
    EXPECT_TRUE(Exists(tree.Path("out\\" + NameOf(ListPath(8)) + "_3.gif")));
}

// The target exists, so the question is asked even though the source is gone. The file is then
// skipped without a message, and the old target is kept.
TEST_F(MainBatchTest, SelectedFileDeletedAfterListingIsAskedAboutThenSkipped)
{
    MakePicture("in\\a.png", 20, 10);
    ShowInputInList();
    ASSERT_EQ(1, ListCount());
    Select({0});
    tree.MakeFile("out\\a.gif", "old");
    DeleteFileA(tree.Path("in\\a.png").c_str());
    Convert(ID_CONVERT_SELECTION, Answering(kAnswerYes));
    EXPECT_EQ(1u, questions.size());
    EXPECT_EQ("old", Bytes(tree.Path("out\\a.gif")));
    EXPECT_TRUE(messages.empty()) << messages[0];
}

// ConvertFile is called directly with the preview enabled. A 400 x 300 source must come out at the
// full 304 x 404, not at preview size. The call replaces m_currentFile with the base name "a" and
// leaves the progress dialog visible.
TEST_F(MainBatchTest, ConvertFileWritesTheFullSizeWithThePreviewOn)
{
    // Larger than the preview box, so a preview-sized output would show.
    MakePicture("in\\a.png", 400, 300);
    SetRotatingChain();
    ASSERT_EQ(1, dlg.m_previewEnabled);
    CProgressDialog progress;
    ASSERT_NE(nullptr, progress.Create(hwnd));
    const std::string folder = tree.Path("out");
    lstrcpyA(dlg.m_currentFile, tree.Path("in\\a.png").c_str());
    int result = 0;
    {
        // While in scope, the answerer answers the modal dialogs opened during ConvertFile.
        testutil::ModalAnswerer answerer(Answering(kAnswerCancel));
        result = dlg.ConvertFile(folder.c_str(), 1, progress);
    }
    EXPECT_EQ(1, result);
    EXPECT_STREQ("a", dlg.m_currentFile);
    EXPECT_TRUE(IsWindowVisible(progress.m_hWnd));
    EXPECT_EQ(Size(304, 404), SizeOf(folder + "\\a.gif"));
    EXPECT_EQ(1, dlg.m_previewEnabled);
    // An existing target answered with Cancel stops the batch and keeps the file.
    tree.MakeFile("out\\a.gif", "old");
    lstrcpyA(dlg.m_currentFile, tree.Path("in\\a.png").c_str());
    {
        int asked = 0;
        testutil::ModalAnswerer answerer([&](HWND dialog) {
            // The progress dialog and the main dialog are left alone, so asked counts only the
            // overwrite question.
            if (dialog == progress.m_hWnd || dialog == hwnd)
                return;
            ++asked;
            Answering(kAnswerCancel)(dialog);
        });
        result = dlg.ConvertFile(folder.c_str(), 1, progress);
        EXPECT_EQ(1, asked);
    }
    EXPECT_EQ(0, result);
    EXPECT_EQ("old", Bytes(folder + "\\a.gif"));
    progress.DestroyWindow();
}

} // namespace
} // namespace batchtest
