// Lifetimes of windows and the objects bound to them: objects that go first, windows that go
// inside their own handler, and handlers that throw.
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include "framework/Framework.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Private message numbers above WM_APP, each caught by one entry in the maps below.
constexpr UINT kDestroySelf = WM_APP + 10;
constexpr UINT kThrow = WM_APP + 11;
constexpr UINT kAnswer = WM_APP + 12;

// A dialog built from resource IDD that counts OnFinalMessage calls, so a test can check that
// there is exactly one after destruction.
class ModelessDialog : public CDialogImpl<ModelessDialog> {
public:
    enum { IDD = 900 };
    int finalMessages = 0;
    BEGIN_MSG_MAP(ModelessDialog)
        MESSAGE_HANDLER(kDestroySelf, OnDestroySelf)
    END_MSG_MAP()
    LRESULT OnDestroySelf(UINT, WPARAM, LPARAM, BOOL&)
    {
        // The window is destroyed while its own message is still being dispatched; the test then
        // expects m_hWnd cleared and one final message.
        DestroyWindow();
        return finalMessages; // the object is still whole here
    }
    void OnFinalMessage(HWND) override { ++finalMessages; }
};

// One class for two tests: it destroys itself, throws, or answers wParam + 1, so the map can be
// probed after a throw.
class SelfDestroying : public CWindowImpl<SelfDestroying> {
public:
    int finalMessages = 0;
    std::string after;
    BEGIN_MSG_MAP(SelfDestroying)
        MESSAGE_HANDLER(kDestroySelf, OnDestroySelf)
        MESSAGE_HANDLER(kThrow, OnThrow)
        MESSAGE_HANDLER(kAnswer, OnAnswer)
    END_MSG_MAP()
    LRESULT OnDestroySelf(UINT, WPARAM, LPARAM, BOOL&)
    {
        DestroyWindow();
        // The object is still whole here; the window is gone and its handle dropped.
        after = m_hWnd ? "handle kept" : "handle gone";
        // The test expects this value from SendMessage, so the result still reaches the sender
        // after the window is gone.
        return 5;
    }
    // The exception leaves the handler; the test expects SendMessage to give 0 and the window to
    // stay alive.
    LRESULT OnThrow(UINT, WPARAM, LPARAM, BOOL&) { throw std::runtime_error("handler failed"); }
    // 7 gives 8, proving the map still dispatches after a handler threw.
    LRESULT OnAnswer(UINT, WPARAM wParam, LPARAM, BOOL&) { return static_cast<LRESULT>(wParam) + 1; }
    void OnFinalMessage(HWND) override { ++finalMessages; }
};

// An empty map, so every message goes on to the procedure it replaced.
class PassThroughEdit : public CWindowImpl<PassThroughEdit> {
public:
    BEGIN_MSG_MAP(PassThroughEdit)
    END_MSG_MAP()
};

class ThrowingOwner : public CMessageMap {
public:
    // "EDIT" class, this object's map, part 1, where the throwing WM_CHAR handler sits.
    CContainedWindow m_edit{"EDIT", this, 1};
    int calls = 0;
    BEGIN_MSG_MAP(ThrowingOwner)
    ALT_MSG_MAP(1)
        MESSAGE_HANDLER(WM_CHAR, OnChar)
    END_MSG_MAP()
    LRESULT OnChar(UINT, WPARAM, LPARAM, BOOL&)
    {
        ++calls;
        throw std::runtime_error("handler failed");
    }
};

// A second hook stacked above the framework's; it counts what passes and forwards to the procedure
// it replaced.
WNDPROC g_below = nullptr;
int g_onTop = 0;
LRESULT CALLBACK OnTop(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ++g_onTop;
    return CallWindowProcA(g_below, hwnd, msg, wParam, lParam);
}

// The buffer starts zeroed, so an empty or failed read gives an empty string; at most 63
// characters are read.
std::string WindowText(HWND hwnd)
{
    char text[64] = {};
    GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

HWND MakeEdit(HWND parent)
{
    return CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

} // namespace

TEST(Lifetime, ModelessDialogGoesWithItsObject)
{
    HWND hwnd = nullptr;
    {
        ModelessDialog dialog;
        hwnd = dialog.Create(nullptr);
        ASSERT_NE(nullptr, hwnd);
        // SW_SHOWNA makes it visible without activating it.
        ShowWindow(hwnd, SW_SHOWNA);
    }
    EXPECT_FALSE(IsWindow(hwnd)) << "left on screen with nobody behind it";
}

TEST(Lifetime, ModelessDialogDestroyingItselfInItsHandler)
{
    ModelessDialog dialog;
    HWND hwnd = dialog.Create(nullptr);
    ASSERT_NE(nullptr, hwnd);
    SendMessageA(hwnd, kDestroySelf, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_EQ(1, dialog.finalMessages);
}

TEST(Lifetime, ControlKeepsItsOwnProcedureWhenTheObjectGoesUnderALaterSubclasser)
{
    testutil::HostWindow host;
    HWND edit = MakeEdit(host.hwnd());
    auto object = std::make_unique<PassThroughEdit>();
    ASSERT_TRUE(object->SubclassWindow(edit));
    g_onTop = 0;
    // SetWindowLongPtrA returns the framework's procedure, now below OnTop in the chain.
    g_below = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OnTop)));
    // The object goes while it no longer sits at the top of the chain.
    object.reset();

    SendMessageA(edit, WM_CHAR, 'q', 0);
    EXPECT_EQ("q", WindowText(edit)) << "the edit's own procedure no longer sees the keys";
    // A nonzero limit shows the edit's own procedure still answers edit messages.
    EXPECT_NE(0, SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
    EXPECT_GT(g_onTop, 0);
    EXPECT_FALSE(PassThroughEdit().SubclassWindow(edit)) << "a new object would route back into itself";
    // With OnTop removed, 'r' must still reach the edit through what remains below.
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_below));
    SendMessageA(edit, WM_CHAR, 'r', 0);
    EXPECT_EQ("qr", WindowText(edit));
    EXPECT_TRUE(DestroyWindow(edit));
}

TEST(Lifetime, WindowDestroyingItselfInItsOwnHandler)
{
    testutil::HostWindow host;
    SelfDestroying window;
    RECT rect = {0, 0, 20, 20};
    HWND hwnd = window.Create(host.hwnd(), rect);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(5, SendMessageA(hwnd, kDestroySelf, 0, 0));
    EXPECT_EQ("handle gone", window.after);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(nullptr, window.m_hWnd);
    EXPECT_EQ(1, window.finalMessages);
    // The object may take a new window after the first one destroyed itself; destroying that one
    // raises the count to 2.
    EXPECT_NE(nullptr, window.Create(host.hwnd(), rect)) << "the object can take a new window";
    window.DestroyWindow();
    EXPECT_EQ(2, window.finalMessages);
}

TEST(Lifetime, ThrowingHandlerInAWindowMap)
{
    testutil::HostWindow host;
    SelfDestroying window;
    RECT rect = {0, 0, 20, 20};
    HWND hwnd = window.Create(host.hwnd(), rect);
    ASSERT_NE(nullptr, hwnd);
    EXPECT_EQ(0, SendMessageA(hwnd, kThrow, 0, 0));
    EXPECT_TRUE(IsWindow(hwnd));
    // 7 goes in, OnAnswer adds 1.
    EXPECT_EQ(8, SendMessageA(hwnd, kAnswer, 7, 0)) << "the map still runs";
    window.DestroyWindow();
}

TEST(Lifetime, ThrowingHandlerInAContainedWindowsMap)
{
    testutil::HostWindow host;
    ThrowingOwner owner;
    ASSERT_TRUE(owner.m_edit.SubclassWindow(MakeEdit(host.hwnd())));
    SendMessageA(owner.m_edit, WM_CHAR, 'a', 0);
    SendMessageA(owner.m_edit, WM_CHAR, 'b', 0);
    // One call for each character: the throw did not unhook the edit.
    EXPECT_EQ(2, owner.calls);
    // A failed handler counts as not handled: the edit's own procedure takes the keys.
    EXPECT_EQ("ab", WindowText(owner.m_edit));
    DestroyWindow(owner.m_edit);
    // Destroying the edit clears the contained window's handle.
    EXPECT_EQ(nullptr, owner.m_edit.m_hWnd);
}
