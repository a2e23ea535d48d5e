/*
 * Builds a real popup window holding two EDIT controls, each subclassed by a CSpinEdit, and
 * records every control notification they send. The constructor stores the host pointer in the
 * window's user data and then swaps in Proc, which turns each WM_COMMAND from a child into a Note.
 * A Note holds the code, the id and the edit's text at that moment, and an optional onNote
 * callback sees each one. Setup notifications are pumped and then cleared, so tests start with no
 * notes. Tests then set or read text and selection and filter notes by code and id. CtrlDown fakes
 * a held Ctrl key in the thread's keyboard state, and ClickButton sends a press and a release to a
 * button's centre.
 */
#include "tests/controls/SpinFixture.h"

#include "tests/support/WindowTest.h"

namespace spintest {

namespace {

const char* HostClass()
{
    return testutil::RegisterTestClass("OmbrixSpinHost");
}

} // namespace

SpinHost::SpinHost()
{
    // The real pointer stays off the arrows.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5);
    // The window is 300 wide, and both 90-wide edits sit at y 20, at x 10 and x 150, so both lie
    // fully inside it.
    m_hwnd = CreateWindowExA(0, HostClass(), "spin", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 60, 60, 300, 80,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // Proc finds the host through this pointer; when the pointer is null, Proc sends every message
    // on to DefWindowProcA.
    SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
    // As the main dialog does with the edits of its template: subclass, then create the arrows.
    if (first.SubclassWindow(MakeEdit(kFirstId, 10)))
        first.OnCreate();
    // The two ids let Changes and LostFocus tell the edits' notes apart. OnCreate, which makes the
    // arrows, runs only when subclassing succeeded.
    if (second.SubclassWindow(MakeEdit(kSecondId, 150)))
        second.OnCreate();
    // Pumping delivers the notifications raised while the edits and arrows were built, and
    // clearing then drops them.
    testutil::PumpMessages();
    notes.clear();
}

SpinHost::~SpinHost()
{
    // The destructor body runs before first and second are destroyed, so the edit windows go while
    // their CSpinEdit objects still exist; the pump handles the messages that destruction leaves
    // queued.
    DestroyWindow(m_hwnd);
    testutil::PumpMessages();
}

HWND SpinHost::MakeEdit(int id, int x)
{
    // The control id travels in the HMENU argument, as it does for any child window.
    HWND edit = CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, x,
                                20, 90, 22, m_hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleA(nullptr), nullptr);
    // The stock GUI font gives the edits the same font a dialog gives them.
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return edit;
}

LRESULT CALLBACK SpinHost::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* host = reinterpret_cast<SpinHost*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    // A nonzero lParam limits recording to notifications from child controls, since menu and
    // accelerator commands carry 0.
    if (msg == WM_COMMAND && host && lParam) {
        char text[kSpinTextCapacity] = "";
        GetWindowTextA(reinterpret_cast<HWND>(lParam), text, sizeof(text));
        // HIWORD is the notification code and LOWORD the control id. The callback runs after the
        // note is stored, so notes already contains it.
        host->notes.push_back(Note{HIWORD(wParam), LOWORD(wParam), text});
        if (host->onNote)
            host->onNote(host->notes.back());
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void SpinHost::SetText(CSpinEdit& spin, const char* text)
{
    // SetText pumps so the EN_CHANGE caused by the new text reaches Proc before the notes are
    // cleared.
    spin.SetWindowText(text);
    testutil::PumpMessages();
    notes.clear();
}

std::string SpinHost::Text(const CSpinEdit& spin) const
{
    char text[kSpinTextCapacity] = "";
    spin.GetWindowText(text, sizeof(text));
    return text;
}

std::pair<int, int> SpinHost::Selection(const CSpinEdit& spin) const
{
    DWORD start = 0;
    DWORD end = 0;
    // EM_GETSEL writes the selection's start and end into the two DWORDs passed by address.
    spin.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

std::vector<std::string> SpinHost::Changes(int id) const
{
    std::vector<std::string> changes;
    // Notes are kept in arrival order, so the returned texts follow the order of the edit's
    // changes.
    for (const Note& note : notes)
        if (note.code == EN_CHANGE && note.id == id)
            changes.push_back(note.text);
    return changes;
}

bool SpinHost::LostFocus(int id) const
{
    for (const Note& note : notes)
        if (note.code == EN_KILLFOCUS && note.id == id)
            return true;
    return false;
}

// Another program may hold the activation, so the focus is read back after pumping instead of
// being assumed.
bool SpinHost::Focus(HWND window)
{
    SetFocus(window);
    testutil::PumpMessages();
    return GetFocus() == window;
}

CtrlDown::CtrlDown()
{
    // The whole 256-byte state is saved first so the destructor can restore it exactly. The 0x80
    // bit marks a key as down for GetKeyState; both the generic and the left Ctrl entries are set.
    GetKeyboardState(m_saved);
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = 0x80;
    SetKeyboardState(keys);
}

CtrlDown::~CtrlDown()
{
    SetKeyboardState(m_saved);
}

// Both messages are sent, not posted, so the button has handled the press and the release before
// this returns. The point is the client centre: for a 75 by 23 button it is (37, 11).
void ClickButton(HWND button)
{
    RECT client = {};
    GetClientRect(button, &client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, centre);
    SendMessageA(button, WM_LBUTTONUP, 0, centre);
}

} // namespace spintest
