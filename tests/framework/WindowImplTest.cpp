/*
 * Checks how framework objects attach to windows: parent notifications reflected back to the child
 * that sent them, subclassing of an existing edit and its undoing, windows of a class the
 * framework registers, contained windows routed to parts of their owner's map, centring, and the
 * per-thread create-data list of g_module. The reflection tests subclass the dialog's items 1001
 * and 1003 as a button and a list. Most tests end by checking that destroying the window clears
 * m_hWnd and calls OnFinalMessage once.
 */
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include "framework/Framework.h"

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// A child control that takes its own notifications back from the parent.
class ReflectedList : public CWindowImpl<ReflectedList> {
public:
    std::vector<UINT> codes;
    int finalMessages = 0;

    // Reflected NM_CLICK goes to OnClick; every other reflected message falls to the default
    // handler, which the test at the brush uses.
    BEGIN_MSG_MAP(ReflectedList)
        REFLECTED_NOTIFY_CODE_HANDLER(NM_CLICK, OnClick)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    LRESULT OnClick(int, LPNMHDR header, BOOL&)
    {
        codes.push_back(header->code);
        // The dialog's WM_NOTIFY is expected to return this value, showing that the reflected
        // result travels back to the sender.
        return 99;
    }
    void OnFinalMessage(HWND) override { ++finalMessages; }
};

class ReflectedButton : public CWindowImpl<ReflectedButton> {
public:
    std::vector<int> commands;
    BEGIN_MSG_MAP(ReflectedButton)
        REFLECTED_COMMAND_CODE_HANDLER(BN_CLICKED, OnClicked)
    END_MSG_MAP()
    LRESULT OnClicked(WORD, WORD id, HWND, BOOL&)
    {
        commands.push_back(id);
        return 0;
    }
};

// Only reflects: its map turns notifications from children into reflected messages sent back to
// those children.
class ReflectingDialog : public CDialogImpl<ReflectingDialog> {
public:
    enum { IDD = 900 };
    BEGIN_MSG_MAP(ReflectingDialog)
        REFLECT_NOTIFICATIONS()
    END_MSG_MAP()
};

// Subclasses an edit and upper-cases what is typed; everything else reaches the edit.
class UpperEdit : public CWindowImpl<UpperEdit> {
public:
    int finalMessages = 0;
    BEGIN_MSG_MAP(UpperEdit)
        MESSAGE_HANDLER(WM_CHAR, OnChar)
    END_MSG_MAP()
    LRESULT OnChar(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL&)
    {
        // Only a to z change: 'b' becomes 'b' - 'a' + 'A' = 'B', while '1' passes through as it
        // came.
        WPARAM upper = (wParam >= 'a' && wParam <= 'z') ? wParam - 'a' + 'A' : wParam;
        // The current message is the one being handled; DefWindowProc() passes it on unchanged.
        if (upper == wParam)
            return DefWindowProc();
        // The changed character is handed on with the new wParam, so the edit inserts 'A' where
        // 'a' was typed.
        return DefWindowProc(uMsg, upper, lParam);
    }
    void OnFinalMessage(HWND) override { ++finalMessages; }
};

// A window of its own class, created by the framework.
class PlainWindow : public CWindowImpl<PlainWindow> {
public:
    // Counts WM_CREATE, expected once per Create on this object.
    int creates = 0;
    int finalMessages = 0;
    BEGIN_MSG_MAP(PlainWindow)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
    END_MSG_MAP()
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&)
    {
        ++creates;
        return 0;
    }
    void OnFinalMessage(HWND) override { ++finalMessages; }
};

// Owns two contained edits, each routed to its own part of the map.
class EditOwner : public CMessageMap {
public:
    // The third argument picks the map part each edit's messages go to: 1 for the first, 2 for the
    // second.
    CContainedWindow m_first{"EDIT", this, 1};
    CContainedWindow m_second{"EDIT", this, 2};
    std::vector<std::string> seen;

    BEGIN_MSG_MAP(EditOwner)
    ALT_MSG_MAP(1)
        MESSAGE_HANDLER(WM_CHAR, OnFirstChar)
    ALT_MSG_MAP(2)
        MESSAGE_HANDLER(WM_CHAR, OnSecondChar)
    END_MSG_MAP()

    LRESULT OnFirstChar(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
    {
        seen.push_back(std::string("first:") + static_cast<char>(wParam));
        bHandled = FALSE; // the edit still gets the character
        return 0;
    }
    LRESULT OnSecondChar(UINT, WPARAM wParam, LPARAM, BOOL&)
    {
        seen.push_back(std::string("second:") + static_cast<char>(wParam)); // eaten
        return 0;
    }
};

// Records what reaches a control as reflected messages.
std::vector<UINT> g_reflected;
// The list's own procedure, saved when RecordReflected is installed so messages can be passed on
// and it can be put back.
WNDPROC g_listProc = nullptr;
LRESULT CALLBACK RecordReflected(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Records only messages in the reflected range starting at OCM_BASE; all others pass straight
    // through.
    if (msg >= OCM_BASE && msg < OCM_BASE + 0x1000)
        g_reflected.push_back(msg);
    return CallWindowProcA(g_listProc, hwnd, msg, wParam, lParam);
}

// Marked maybe_unused because only the test built without ASan calls it; it writes what the
// calling thread's create-data list gives.
[[maybe_unused]] DWORD WINAPI ExtractOnThread(LPVOID out)
{
    *static_cast<void**>(out) = g_module.ExtractCreateWndData();
    return 0;
}

std::string WindowText(HWND hwnd)
{
    char text[64] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

} // namespace

TEST(Reflection, NotificationsGoBackToTheChildThatSentThem)
{
    ReflectingDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    ReflectedList list;
    ReflectedButton button;
    ASSERT_TRUE(list.SubclassWindow(dialog.GetDlgItem(1003)));
    ASSERT_TRUE(button.SubclassWindow(dialog.GetDlgItem(1001)));

    // Fields in order: sender's handle, its ID 1003, and the code.
    NMHDR click = {list, 1003, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(99, SendMessageA(dialog, WM_NOTIFY, 1003, reinterpret_cast<LPARAM>(&click)));
    EXPECT_EQ(std::vector<UINT>{static_cast<UINT>(NM_CLICK)}, list.codes);

    // lParam names the button, which lets the dialog find the child to reflect to.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(std::vector<int>{1001}, button.commands);

    // A menu command names no child: not reflected, and nothing breaks.
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(5000, 0), 0);
    EXPECT_EQ(std::vector<int>{1001}, button.commands);

    dialog.DestroyWindow();
    // Destroying the dialog also destroys its children, so the subclassed list detaches and gets
    // exactly one final message.
    EXPECT_EQ(nullptr, list.m_hWnd);
    EXPECT_EQ(1, list.finalMessages);
}

TEST(Reflection, ChildLookupCoversTheItemMessages)
{
    ReflectingDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    HWND list = dialog.GetDlgItem(1003);
    g_reflected.clear();
    g_listProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordReflected)));

    // This struct carries no window handle, so the child must be found from CtlID 1003 alone.
    MEASUREITEMSTRUCT measure = {ODT_LISTBOX, 1003, 0, 0, 0, 0};
    SendMessageA(dialog, WM_MEASUREITEM, 1003, reinterpret_cast<LPARAM>(&measure));
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_LISTBOX;
    draw.CtlID = 1003;
    draw.hwndItem = list;
    SendMessageA(dialog, WM_DRAWITEM, 1003, reinterpret_cast<LPARAM>(&draw));
    // A zero wParam marks a menu item, so this draw must not be reflected.
    SendMessageA(dialog, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw)); // a menu item: not reflected
    // The child's ID rides in the high word of wParam.
    SendMessageA(dialog, WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 1003), 0);
    SendMessageA(dialog, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(list));

    // Four reflections in sending order; the menu draw adds none.
    EXPECT_EQ((std::vector<UINT>{OCM_MEASUREITEM, OCM_DRAWITEM, OCM_PARENTNOTIFY, OCM_HSCROLL}), g_reflected);
    SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_listProc));
    dialog.DestroyWindow();
}

TEST(Reflection, DefaultHandlerGivesTheOriginalMessageItsDefault)
{
    ReflectingDialog dialog;
    ASSERT_NE(nullptr, dialog.Create(nullptr));
    ReflectedList list;
    ASSERT_TRUE(list.SubclassWindow(dialog.GetDlgItem(1003)));
    HDC dc = GetDC(list);
    // DefWindowProc answers WM_CTLCOLORSTATIC with a brush; unreflected nothing would come back.
    LRESULT brush = SendMessageA(list, OCM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(list.m_hWnd));
    EXPECT_NE(0, brush);
    ReleaseDC(list, dc);
    dialog.DestroyWindow();
}

TEST(Subclass, PassesUnhandledMessagesOnAndUndoesItselfOnDestroy)
{
    testutil::HostWindow host;
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, host.hwnd(), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    // Saved to prove that UnsubclassWindow puts back exactly this procedure.
    WNDPROC editProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC));
    UpperEdit upper;
    ASSERT_TRUE(upper.SubclassWindow(edit));
    EXPECT_FALSE(UpperEdit().SubclassWindow(edit)); // one framework object per window

    SendMessageA(edit, WM_CHAR, 'a', 0);
    SendMessageA(edit, WM_CHAR, '1', 0);
    SendMessageA(edit, WM_CHAR, 'b', 0);
    // 'a' becomes 'A', '1' passes unchanged, 'b' becomes 'B'.
    EXPECT_EQ("A1B", WindowText(edit));
    SetWindowTextA(edit, "kept"); // not in the map: the edit's own procedure handles it
    EXPECT_EQ("kept", WindowText(edit));

    // Returns the handle it let go of and leaves the object free to subclass again.
    EXPECT_EQ(edit, upper.UnsubclassWindow());
    EXPECT_EQ(editProc, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC)));
    // Caret after the four characters of "kept", so the next character appends.
    SendMessageA(edit, EM_SETSEL, 4, 4);
    SendMessageA(edit, WM_CHAR, 'c', 0);
    EXPECT_EQ("keptc", WindowText(edit));

    // Subclassed again so that destruction, not UnsubclassWindow, detaches it this time.
    ASSERT_TRUE(upper.SubclassWindow(edit));
    DestroyWindow(edit);
    EXPECT_EQ(nullptr, upper.m_hWnd);
    EXPECT_EQ(1, upper.finalMessages);
}

TEST(WindowImpl, CreatesWindowsOfOneRegisteredClass)
{
    testutil::HostWindow host;
    PlainWindow a, b;
    RECT rect = {0, 0, 50, 40};
    ASSERT_NE(nullptr, a.Create(host.hwnd(), rect));
    // Two objects, each with one WM_CREATE, yet one class name: the class is registered once and
    // shared.
    ASSERT_NE(nullptr, b.Create(host.hwnd(), rect));
    EXPECT_EQ(1, a.creates);
    EXPECT_EQ(1, b.creates);
    char classA[64], classB[64];
    GetClassNameA(a, classA, sizeof(classA));
    GetClassNameA(b, classB, sizeof(classB));
    EXPECT_STREQ(classA, classB);
    EXPECT_EQ(WS_CHILD | WS_VISIBLE, a.GetStyle() & (WS_CHILD | WS_VISIBLE)); // the default control traits
    // Refused while the object already holds a window.
    EXPECT_EQ(nullptr, a.Create(host.hwnd(), rect)) << "a second window for one object";
    a.DestroyWindow();
    EXPECT_EQ(1, a.finalMessages);
    // Destroying one object's window leaves the other's alone.
    EXPECT_TRUE(IsWindow(b));
}

TEST(ContainedWindow, EachWindowUsesItsOwnPartOfTheMap)
{
    testutil::HostWindow host;
    EditOwner owner;
    HWND first = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, host.hwnd(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(owner.m_first.SubclassWindow(first));
    RECT rect = {0, 30, 100, 50};
    // Unlike the first edit, this one is created by the contained window itself, which is expected
    // to route it to part 2.
    HWND second = owner.m_second.Create(host.hwnd(), &rect, "", WS_CHILD | WS_VISIBLE);
    ASSERT_NE(nullptr, second);

    SendMessageA(first, WM_CHAR, 'x', 0);
    SendMessageA(second, WM_CHAR, 'y', 0);
    SetWindowTextA(second, "text"); // the edit's own procedure
    EXPECT_EQ((std::vector<std::string>{"first:x", "second:y"}), owner.seen);
    EXPECT_EQ("x", WindowText(first));
    EXPECT_EQ("text", WindowText(second));

    // Later messages of the second edit go to part 1; OnFirstChar leaves them unhandled, so the
    // edit still gets 'z'.
    owner.m_second.SwitchMessageMap(1);
    SendMessageA(second, WM_CHAR, 'z', 0);
    EXPECT_EQ("first:z", owner.seen.back());

    DestroyWindow(second);
    EXPECT_EQ(nullptr, owner.m_second.m_hWnd);
}

TEST(CenterWindow, OverAVisibleOwnerElseTheWorkAreaAndAlwaysInsideIt)
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    testutil::HostWindow owner(400, 300);
    // Owner at (100, 100) sized 400 by 300, its centre (300, 250); the 200 by 100 popup should
    // start at (200, 200).
    SetWindowPos(owner.hwnd(), nullptr, 100, 100, 400, 300, SWP_NOZORDER);
    HWND popup = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 100, owner.hwnd(), nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    CWindow window(popup);
    RECT r;

    window.CenterWindow();
    GetWindowRect(popup, &r);
    RECT o;
    GetWindowRect(owner.hwnd(), &o);
    EXPECT_EQ((o.left + o.right) / 2 - 100, r.left);
    EXPECT_EQ((o.top + o.bottom) / 2 - 50, r.top);

    // A hidden owner does not count, so the popup centres over the work area instead.
    ShowWindow(owner.hwnd(), SW_HIDE);
    window.CenterWindow();
    GetWindowRect(popup, &r);
    EXPECT_EQ((work.left + work.right) / 2 - 100, r.left);
    EXPECT_EQ((work.top + work.bottom) / 2 - 50, r.top);

    ShowWindow(owner.hwnd(), SW_SHOWNOACTIVATE);
    // Owner mostly past the bottom-right corner; centring over it would push the popup out, so it
    // must be held against the work area's edges.
    SetWindowPos(owner.hwnd(), nullptr, work.right - 100, work.bottom - 50, 400, 300, SWP_NOZORDER);
    window.CenterWindow();
    GetWindowRect(popup, &r);
    EXPECT_EQ(work.right, r.right);
    EXPECT_EQ(work.bottom, r.bottom);
    EXPECT_EQ(200, r.right - r.left); // position only
    DestroyWindow(popup);
}

TEST(Module, CreateListIsPerThreadAndNewestFirst)
{
    int a = 0, b = 0, c = 0;
    // Added last, &b is expected first: the list returns its newest entry.
    g_module.AddCreateWndData(&a);
    g_module.AddCreateWndData(&b);
#ifndef __SANITIZE_ADDRESS__
    // ASan's runtime cannot tear down a Wine thread (it unmaps what Wine already freed).
    void* fromOtherThread = &c;
    HANDLE thread = CreateThread(nullptr, 0, ExtractOnThread, &fromOtherThread, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    // The other thread's list is empty and yields nullptr, so the entries of this thread are not
    // visible there.
    EXPECT_EQ(nullptr, fromOtherThread);
#else
    (void)c;
#endif
    EXPECT_EQ(&b, g_module.ExtractCreateWndData());
    // &a is still in the list after &b was taken, so removing it succeeds and leaves the list
    // empty.
    EXPECT_TRUE(g_module.RemoveCreateWndData(&a));
    EXPECT_EQ(nullptr, g_module.ExtractCreateWndData());
}

TEST(WindowImpl, AnObjectGoneBeforeItsWindowIsNeverCalledAgain)
{
    testutil::HostWindow host;
    HWND created = nullptr;
    HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 100, 20, host.hwnd(), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    {
        PlainWindow plain;
        RECT rect = {0, 0, 10, 10};
        created = plain.Create(host.hwnd(), rect);
        UpperEdit upper;
        ASSERT_TRUE(upper.SubclassWindow(edit));
    }
    // The UpperEdit is gone, so 'q' stays lower case: the edit's own procedure handles it.
    SendMessageA(edit, WM_CHAR, 'q', 0); // the edit's own procedure again
    EXPECT_EQ("q", WindowText(edit));
    // The PlainWindow object is gone as well; this message must not reach it.
    SendMessageA(created, WM_SIZE, 0, 0);
    EXPECT_TRUE(DestroyWindow(created));
    EXPECT_TRUE(DestroyWindow(edit));
}
