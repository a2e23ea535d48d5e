/*
 * Exercises the CDialogImpl dialog framework on dialogs built from templates: modal and modeless
 * lifetimes, the message map's dispatch order, how handler results reach SendMessage, and what a
 * throwing handler or an absent template does. TestDialog appends a string to calls for each
 * handler it runs, so a test clears calls, sends messages and compares the list. Modal tests give
 * testutil::ModalAnswerer a callback that acts on the dialog's window while DoModal runs, then
 * expect answered() to be 1.
 */
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include "framework/Framework.h"

#include <commctrl.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Resource id of the template; the tests expect controls 1002 and 1003 in it.
constexpr int kTestDialog = 900;
// Private WM_APP messages, one for each map behaviour under test.
constexpr UINT kThrowMessage = WM_APP + 1;
constexpr UINT kFallThroughMessage = WM_APP + 2;
constexpr UINT kResultMessage = WM_APP + 3;

class TestDialog : public CDialogImpl<TestDialog> {
public:
    enum { IDD = kTestDialog };

    std::vector<std::string> calls;
    int finalMessages = 0;
    // A stock brush, returned for WM_CTLCOLORSTATIC so the test can compare the handle it gets
    // back.
    HBRUSH staticBrush = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));

    // Entries are tried top to bottom and the first whose handler leaves bHandled set ends the
    // search; hence the BN_DOUBLECLICKED entry for 1001 sits above the id-only one, and two
    // entries share kFallThroughMessage.
    BEGIN_MSG_MAP(TestDialog)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(kThrowMessage, OnThrow)
        MESSAGE_HANDLER(kFallThroughMessage, OnPassOn)
        MESSAGE_HANDLER(kFallThroughMessage, OnTakeIt)
        MESSAGE_HANDLER(kResultMessage, OnResult)
        MESSAGE_HANDLER(WM_CTLCOLORSTATIC, OnCtlColorStatic)
        COMMAND_HANDLER(1001, BN_DOUBLECLICKED, OnChildDoubleClicked)
        COMMAND_ID_HANDLER(1001, OnChild)
        COMMAND_RANGE_HANDLER(2000, 2009, OnRange)
        COMMAND_CODE_HANDLER(EN_CHANGE, OnEditChange)
        NOTIFY_HANDLER(1003, NM_CLICK, OnListClick)
        NOTIFY_CODE_HANDLER(NM_DBLCLK, OnAnyDoubleClick)
        COMMAND_ID_HANDLER(IDOK, OnOk)
        COMMAND_ID_HANDLER(IDCANCEL, OnCancel)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM lParam, BOOL&)
    {
        // lParam is the init parameter given to DoModal or Create: 7, 3, or 0 when omitted.
        calls.push_back("init:" + std::to_string(lParam));
        return TRUE;
    }
    LRESULT OnThrow(UINT, WPARAM, LPARAM, BOOL&) { throw std::runtime_error("handler failed"); }
    LRESULT OnPassOn(UINT, WPARAM, LPARAM, BOOL& bHandled)
    {
        calls.push_back("pass");
        // Clearing bHandled sends the search on to OnTakeIt; this return value of 1 is not what
        // SendMessage sees.
        bHandled = FALSE;
        return 1;
    }
    LRESULT OnTakeIt(UINT, WPARAM, LPARAM, BOOL&)
    {
        calls.push_back("take");
        return 2;
    }
    // wParam times 11: 5 gives 55 and 3 gives 33.
    LRESULT OnResult(UINT, WPARAM wParam, LPARAM, BOOL&) { return static_cast<LRESULT>(wParam) * 11; }
    LRESULT OnCtlColorStatic(UINT, WPARAM, LPARAM, BOOL&) { return reinterpret_cast<LRESULT>(staticBrush); }
    LRESULT OnChildDoubleClicked(WORD, WORD, HWND, BOOL&)
    {
        calls.push_back("child-dbl");
        return 0;
    }
    // BN_CLICKED is 0, so a click on 1001 records child:1001:0.
    LRESULT OnChild(WORD code, WORD id, HWND, BOOL&)
    {
        calls.push_back("child:" + std::to_string(id) + ":" + std::to_string(code));
        return 0;
    }
    LRESULT OnRange(WORD, WORD id, HWND, BOOL&)
    {
        calls.push_back("range:" + std::to_string(id));
        return 0;
    }
    LRESULT OnEditChange(WORD, WORD id, HWND, BOOL&)
    {
        calls.push_back("change:" + std::to_string(id));
        return 0;
    }
    LRESULT OnListClick(int id, LPNMHDR, BOOL&)
    {
        calls.push_back("click:" + std::to_string(id));
        return 0;
    }
    LRESULT OnAnyDoubleClick(int id, LPNMHDR, BOOL&)
    {
        calls.push_back("dblclick:" + std::to_string(id));
        return 0;
    }
    LRESULT OnOk(WORD, WORD, HWND, BOOL&)
    {
        // 42 becomes DoModal's return value.
        EndDialog(42);
        return 0;
    }
    LRESULT OnCancel(WORD, WORD, HWND, BOOL&)
    {
        EndDialog(IDCANCEL);
        return 0;
    }

    // Counts final-message calls; the tests expect exactly one once the window is gone.
    void OnFinalMessage(HWND) override { ++finalMessages; }
};

class MissingDialog : public CDialogImpl<MissingDialog> {
public:
    // No template has this id, so both DoModal and Create fail for it.
    enum { IDD = 4321 };
    BEGIN_MSG_MAP(MissingDialog)
    END_MSG_MAP()
};

void Command(HWND dialog, int id, int code, HWND control = nullptr)
{
    // The id goes in the low word of wParam and the code in the high word; lParam is the control's
    // window.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

} // namespace

TEST(Dialog, ModalRunsUntilEndDialogAndReturnsItsValue)
{
    TestDialog dialog;
    // IDOK reaches OnOk, which ends the dialog with 42.
    testutil::ModalAnswerer answerer([](HWND hwnd) { PostMessageA(hwnd, WM_COMMAND, IDOK, 0); });
    INT_PTR result = dialog.DoModal(nullptr, 7);
    EXPECT_EQ(42, result);
    EXPECT_EQ(1, answerer.answered());
    ASSERT_FALSE(dialog.calls.empty());
    EXPECT_EQ("init:7", dialog.calls.front());
    // After DoModal returns, the object no longer holds a window.
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_EQ(1, dialog.finalMessages);
}

TEST(Dialog, MissingTemplateFailsAndLeavesNothingBehind)
{
    MissingDialog missing;
    EXPECT_EQ(-1, missing.DoModal(nullptr));
    EXPECT_EQ(nullptr, missing.Create(nullptr));
    // A stale create-window entry would be taken by the next dialog's first message.
    EXPECT_EQ(nullptr, g_module.ExtractCreateWndData());

    TestDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    // The failed attempts left nothing behind, so this dialog receives its own init with parameter
    // 0.
    EXPECT_EQ("init:0", dialog.calls.front());
    dialog.DestroyWindow();
}

TEST(Dialog, ModelessLivesUntilDestroyed)
{
    TestDialog dialog;
    HWND hwnd = dialog.Create(nullptr, 3);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(hwnd, dialog.m_hWnd);
    EXPECT_FALSE(IsWindowVisible(hwnd)); // the template has no WS_VISIBLE
    EXPECT_TRUE(dialog.DestroyWindow());
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_EQ(1, dialog.finalMessages);
}

TEST(Dialog, ResultsFollowTheDialogProcedureRule)
{
    TestDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    // Ordinary messages come back through DWLP_MSGRESULT, the colour messages directly.
    EXPECT_EQ(55, SendMessageA(dialog, kResultMessage, 5, 0));
    EXPECT_EQ(reinterpret_cast<LRESULT>(dialog.staticBrush),
              SendMessageA(dialog, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(dialog.GetDlgItem(1002).m_hWnd)));
    dialog.DestroyWindow();
}

TEST(Dialog, EntriesAreTriedInOrderAndAClearedFlagFallsThrough)
{
    TestDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    dialog.calls.clear();
    // The result is OnTakeIt's 2, after both handlers ran in map order.
    EXPECT_EQ(2, SendMessageA(dialog, kFallThroughMessage, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"pass", "take"}), dialog.calls);
    dialog.DestroyWindow();
}

TEST(Dialog, CommandsAndNotificationsReachTheirHandlers)
{
    TestDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    HWND list = dialog.GetDlgItem(1003);
    dialog.calls.clear();

    Command(dialog, 1001, BN_CLICKED);
    Command(dialog, 1001, BN_DOUBLECLICKED); // the more specific entry comes first
    Command(dialog, 2000, 0);
    Command(dialog, 2009, 0);
    Command(dialog, 2010, 0); // outside the range: nobody
    Command(dialog, 1002, EN_CHANGE);
    // NMHDR is hwndFrom, idFrom, code; NOTIFY_HANDLER needs both id 1003 and NM_CLICK.
    NMHDR click = {list, 1003, static_cast<UINT>(NM_CLICK)};
    SendMessageA(dialog, WM_NOTIFY, 1003, reinterpret_cast<LPARAM>(&click));
    NMHDR otherClick = {list, 1004, static_cast<UINT>(NM_CLICK)}; // another id: nobody
    SendMessageA(dialog, WM_NOTIFY, 1004, reinterpret_cast<LPARAM>(&otherClick));
    // NOTIFY_CODE_HANDLER matches NM_DBLCLK from any id, so 1004 is reported.
    NMHDR dbl = {list, 1004, static_cast<UINT>(NM_DBLCLK)};
    SendMessageA(dialog, WM_NOTIFY, 1004, reinterpret_cast<LPARAM>(&dbl));

    EXPECT_EQ((std::vector<std::string>{"child:1001:0", "child-dbl", "range:2000", "range:2009", "change:1002",
                                        "click:1003", "dblclick:1004"}),
              dialog.calls);
    dialog.DestroyWindow();
}

TEST(Dialog, AThrowingHandlerLeavesTheDialogRunning)
{
    TestDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    // The exception does not escape SendMessage, which returns 0, and the next message is still
    // dispatched, 3 giving 33.
    EXPECT_EQ(0, SendMessageA(dialog, kThrowMessage, 0, 0));
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_EQ(33, SendMessageA(dialog, kResultMessage, 3, 0));
    dialog.DestroyWindow();
}

TEST(Dialog, AThrowingHandlerInAModalDialogDoesNotEndIt)
{
    TestDialog dialog;
    testutil::ModalAnswerer answerer([](HWND hwnd) {
        // The throw happens inside the modal loop; the later IDCANCEL still ends the dialog with
        // IDCANCEL.
        SendMessageA(hwnd, kThrowMessage, 0, 0);
        PostMessageA(hwnd, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal(nullptr));
}
