/*
 * Creates the host window for the flat-button tests. It is a visible popup made with a registered
 * test class, and its procedure is replaced right after creation. From then on, each WM_COMMAND
 * from a child is appended to the host's commands, found through the pointer kept in the window's
 * user data. MakeButton adds a BUTTON child with the stock GUI font.
 */
#include "tests/controls/ButtonFixture.h"

#include "tests/support/WindowTest.h"

namespace fbtest {

namespace {

const char* HostClass()
{
    return testutil::RegisterTestClass("OmbrixButtonHost");
}

} // namespace

CommandHost::CommandHost(int width, int height)
{
    // The pointer is moved away first so the new window gets no hover messages from it.
    ParkCursor();
    m_hwnd = CreateWindowExA(0, HostClass(), "buttons", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, width,
                             height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    // The user data is set before the procedure swap, so Proc can find the host from its first
    // message.
    SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrA(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc));
    // Lets creation and paint messages run before any test touches the window.
    testutil::PumpMessages();
}

CommandHost::~CommandHost()
{
    DestroyWindow(m_hwnd);
    testutil::PumpMessages();
}

LRESULT CALLBACK CommandHost::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) {
        if (auto* host = reinterpret_cast<CommandHost*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA)))
            host->commands.push_back(Command{wParam, lParam});
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

HWND CommandHost::MakeButton(const char* text, int id, int x, int y, int width, int height, DWORD style)
{
    HWND button = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, m_hwnd,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                                  nullptr);
    // FALSE asks the button not to redraw now, since it has only just been created.
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return button;
}

void ParkCursor()
{
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 5, GetSystemMetrics(SM_CYSCREEN) - 5);
}

} // namespace fbtest
