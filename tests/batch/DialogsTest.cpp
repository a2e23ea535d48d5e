// The overwrite question and the progress dialog as real windows: answers, texts, the bar, Cancel,
// and a batch that reports through the progress dialog and asks through the question.
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include "tests/batch/BatchFixture.h"

#include "app/BatchDialogs.h"
#include "app/OverwriteDialog.h"
#include "app/ProgressDialog.h"
#include "base/PathHelpers.h"

#include <commctrl.h>

#include <string>

namespace {

// The path is long enough that shortening to 40 changes it.
const char kLongPath[] = "C:\\Users\\someone\\Pictures\\holidays 2024\\beach\\sunset.gif";

std::string ItemText(HWND dialog, int id)
{
    char text[256] = "";
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

// Each action runs from the ModalAnswerer callback once the question is up. Esc and the close box
// are posted so that the dialog's own loop handles them.
TEST(OverwriteDialog, EveryWayOfAnsweringEndsWithItsAnswer)
{
    testutil::HostWindow host;
    const struct {
        const char* how;
        int answer;
        void (*act)(HWND);
    } cases[] = {
        {"Yes", kAnswerYes, [](HWND d) { SendMessageA(GetDlgItem(d, IDOK), BM_CLICK, 0, 0); }},
        {"Yes to All", kAnswerYesToAll, [](HWND d) { SendMessageA(GetDlgItem(d, IDC_OVERWRITE_YES_TO_ALL), BM_CLICK, 0, 0); }},
        {"No", kAnswerNo, [](HWND d) { SendMessageA(GetDlgItem(d, IDC_OVERWRITE_NO), BM_CLICK, 0, 0); }},
        {"No to All", kAnswerNoToAll, [](HWND d) { SendMessageA(GetDlgItem(d, IDC_OVERWRITE_NO_TO_ALL), BM_CLICK, 0, 0); }},
        {"Cancel", kAnswerCancel, [](HWND d) { SendMessageA(GetDlgItem(d, IDCANCEL), BM_CLICK, 0, 0); }},
        {"Esc", kAnswerCancel, [](HWND d) { PostMessageA(d, WM_KEYDOWN, VK_ESCAPE, 0); }},
        {"close box", kAnswerCancel, [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        std::string caption, path;
        HANDLE icon = nullptr;
        testutil::ModalAnswerer answerer([&](HWND dialog) {
            char text[64] = "";
            GetWindowTextA(dialog, text, sizeof(text));
            caption = text;
            path = ItemText(dialog, IDC_OVERWRITE_PATH);
            // STM_GETIMAGE returns the icon set on the static. A non-null result means the
            // question shows an icon.
            icon = reinterpret_cast<HANDLE>(SendDlgItemMessageA(dialog, IDC_OVERWRITE_ICON, STM_GETIMAGE, IMAGE_ICON, 0));
            c.act(dialog);
        });
        SetActiveWindow(host.hwnd());
        EXPECT_EQ(c.answer, AskOverwrite(kLongPath));
        EXPECT_EQ(1, answerer.answered());
        EXPECT_EQ("Confirm File Overwrite", caption);
        char shortened[46];
        ShortenPath(kLongPath, shortened, 40);
        EXPECT_EQ(shortened, path);
        EXPECT_NE(nullptr, icon);
    }
}

class ProgressDialogTest : public ::testing::Test {
protected:
    // The dialog is created with the host as parent. Pending messages are then pumped so creation
    // is finished before the test body runs.
    void SetUp() override
    {
        ASSERT_NE(nullptr, dialog.Create(host.hwnd()));
        testutil::PumpMessages();
    }
    void TearDown() override
    {
        // DestroyWindow runs only if the window still exists.
        if (dialog.m_hWnd)
            dialog.DestroyWindow();
        testutil::PumpMessages();
    }
    int Position() { return static_cast<int>(SendDlgItemMessageA(dialog.m_hWnd, IDC_PROGRESS_BAR, PBM_GETPOS, 0, 0)); }

    testutil::HostWindow host;
    CProgressDialog dialog;
};

TEST_F(ProgressDialogTest, HiddenUntilShownTextsAndBarStepOnEachFile)
{
    EXPECT_FALSE(IsWindowVisible(dialog.m_hWnd));
    // 100000 needs more than 16 bits. PBM_GETRANGE with FALSE returns the upper limit, which must
    // come back whole.
    dialog.SetRange(100000); // beyond 16 bits
    EXPECT_EQ(100000, static_cast<int>(SendDlgItemMessageA(dialog.m_hWnd, IDC_PROGRESS_BAR, PBM_GETRANGE, FALSE, 0)));
    // The "&" must appear literally in both texts. Each report returns 1 to go on and moves the
    // bar by one.
    EXPECT_EQ(1, dialog.OnNextFile("C:\\in\\a&b.png", "D:\\out\\a&b.gif"));
    EXPECT_EQ("C:\\in\\a&b.png", ItemText(dialog.m_hWnd, IDC_PROGRESS_FROM));
    EXPECT_EQ("D:\\out\\a&b.gif", ItemText(dialog.m_hWnd, IDC_PROGRESS_TO));
    EXPECT_EQ(1, Position());
    dialog.OnNextFile("x", "y");
    EXPECT_EQ(2, Position());
    // Reporting alone never shows the dialog.
    EXPECT_FALSE(IsWindowVisible(dialog.m_hWnd));
}

TEST_F(ProgressDialogTest, CancelIsSeenByTheNextReportAndEscDoesNothing)
{
    // Esc and a bare IDCANCEL command are handled by the next report, which still returns 1 and
    // leaves the window alive. Only the Cancel button's click, sent with its handle, makes a
    // report return 0.
    PostMessageA(dialog.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(1, dialog.OnNextFile("a", "b"));
    EXPECT_TRUE(IsWindow(dialog.m_hWnd));
    PostMessageA(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_PROGRESS_CANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog.m_hWnd, IDC_PROGRESS_CANCEL)));
    EXPECT_EQ(0, dialog.OnNextFile("a", "b"));
    EXPECT_EQ(0, dialog.m_continue);
}

TEST_F(ProgressDialogTest, QuitRequestStaysForItsLoop)
{
    // A quit posted before a report must still be queued afterwards with its code 7, so the
    // report's message pumping leaves it for the outer loop.
    PostQuitMessage(7);
    dialog.OnNextFile("a", "b");
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
}

// Clicks Cancel while the given report is on the screen, then lets the dialog report.
class ClickingProgress : public IProgressCallback {
public:
    // Counts reports, clicks Cancel during report m_clickAt, and forwards every report to the real
    // dialog.
    ClickingProgress(CProgressDialog& dialog, int clickAt) : m_dialog(dialog), m_clickAt(clickAt) {}
    int OnNextFile(const char* from, const char* to) override
    {
        if (++reports == m_clickAt)
            SendMessageA(GetDlgItem(m_dialog.m_hWnd, IDC_PROGRESS_CANCEL), BM_CLICK, 0, 0);
        // This stays true only if the dialog was visible at every report.
        visibleAtReport = visibleAtReport && IsWindowVisible(m_dialog.m_hWnd);
        return m_dialog.OnNextFile(from, to);
    }
    int reports = 0;
    bool visibleAtReport = true;

private:
    CProgressDialog& m_dialog;
    int m_clickAt;
};

TEST_F(ProgressDialogTest, BatchCancelledWhileFileThreeIsReportedWritesNothingMore)
{
    BatchFixture f;
    auto files = f.MakeFiles(10);
    ClickingProgress clicking(dialog, 3);
    BatchHooks hooks;
    hooks.progress = &clicking;
    hooks.showProgress = [&] { ShowWindow(dialog.m_hWnd, SW_SHOWNORMAL); };
    // keepGoing reads m_continue, which the Cancel click clears, so files after the third are not
    // written.
    hooks.keepGoing = [&] { return dialog.m_continue != 0; };
    dialog.SetRange(static_cast<int>(files.size()));
    BatchResult r = RunBatchFiles(files, f.Job(), Workers(4), hooks);
    EXPECT_EQ(BatchEnd::Cancelled, r.end);
    EXPECT_EQ(3, clicking.reports);
    EXPECT_TRUE(clicking.visibleAtReport);
    // The bar stops at 3, the report during which Cancel was clicked.
    EXPECT_EQ(3, Position());
    EXPECT_EQ(2, r.written);
    EXPECT_EQ("gif(c2)", BatchFixture::Content(files[1].target));
    EXPECT_EQ("-", BatchFixture::Content(files[2].target));
    EXPECT_EQ("-", BatchFixture::Content(files[3].target));
}

TEST_F(ProgressDialogTest, BatchAsksOnceWithTheQuestionAnsweredYesToAll)
{
    BatchFixture f;
    auto files = f.MakeFiles(4);
    f.tree.MakeFile("out\\f2.gif", "old");
    f.tree.MakeFile("out\\f4.gif", "old");
    std::string asked;
    int questions = 0;
    // The progress dialog, shown with the first file, is a dialog box too: only the question is answered.
    testutil::ModalAnswerer answerer([&](HWND question) {
        if (question == dialog.m_hWnd)
            return;
        ++questions;
        asked = ItemText(question, IDC_OVERWRITE_PATH);
        SendMessageA(GetDlgItem(question, IDC_OVERWRITE_YES_TO_ALL), BM_CLICK, 0, 0);
    });
    // The dialog is hidden until the batch shows it with the first file.
    EXPECT_FALSE(IsWindowVisible(dialog.m_hWnd));
    BatchHooks hooks = MakeDialogBatchHooks(dialog);
    // answers keeps the Yes to All given to the single question, so file 4 is written without
    // asking.
    OverwriteAnswers answers;
    hooks.answers = &answers;
    BatchResult r = RunBatchFiles(files, f.Job(), Workers(4), hooks);
    EXPECT_TRUE(IsWindowVisible(dialog.m_hWnd));
    EXPECT_EQ(BatchEnd::Completed, r.end);
    EXPECT_EQ(1, questions);
    char shortened[46];
    ShortenPath(files[1].target.c_str(), shortened, 40);
    EXPECT_EQ(shortened, asked);
    EXPECT_EQ(1, answers.yesToAll);
    EXPECT_EQ(4, r.written);
    EXPECT_EQ("gif(c4)", BatchFixture::Content(files[3].target));
}

} // namespace
