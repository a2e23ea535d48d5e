// The colour button tests' set-up: a host window that keeps the commands it gets, a stand-in for
// the colour chooser, and a driver that answers the palette popup from inside its loop.
#pragma once

#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"
#include "controls/ColorButton.h"
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"
#include "tests/widgets/PopupDriver.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace cbtest {

inline constexpr int kId = 1181;
inline constexpr COLORREF kFrame = RGB(64, 64, 64);
inline constexpr COLORREF kStart = RGB(200, 30, 90);

inline std::vector<MSG> g_commands;

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) {
        MSG m = {hwnd, msg, wParam, lParam, 0, {0, 0}};
        g_commands.push_back(m);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A visible top-level window that keeps every command it is sent or posted.
class RecordingHost {
public:
    RecordingHost()
    {
        testutil::RegisterTestClass("OmbrixColorButtonHost", RecordingProc);
        m_hwnd = CreateWindowExA(0, "OmbrixColorButtonHost", "colour host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60,
                                 320, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        testutil::PumpMessages();
        g_commands.clear();
    }
    ~RecordingHost()
    {
        DestroyWindow(m_hwnd);
        testutil::PumpMessages();
    }
    HWND hwnd() const { return m_hwnd; }
    HWND MakeButton(int width, int height, int id = kId)
    {
        return CreateWindowExA(0, "BUTTON", "Color", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, width, height, m_hwnd,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    }

private:
    HWND m_hwnd = nullptr;
};

inline COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    DibView view;
    if (!ReadDibView(bitmap, view))
        return CLR_INVALID;
    const uint8_t* p = view.Pixel(x, y);
    return RGB(p[2], p[1], p[0]);
}

// What the stand-in for the colour chooser saw and answers.
struct ChooserCall {
    CHOOSECOLORA request;
    bool customAllWhite;
};
inline std::vector<ChooserCall> g_chooserCalls;
inline BOOL g_chooserConfirms = TRUE;
inline COLORREF g_chooserColor = RGB(1, 2, 3);

inline BOOL WINAPI FakeChooser(LPCHOOSECOLORA choose)
{
    bool white = true;
    for (int i = 0; i < 16; ++i) {
        white = white && choose->lpCustColors[i] == RGB(255, 255, 255);
        choose->lpCustColors[i] = RGB(i, i, i); // a user defining custom colours
    }
    g_chooserCalls.push_back({*choose, white});
    if (g_chooserConfirms)
        choose->rgbResult = g_chooserColor;
    return g_chooserConfirms;
}

class ColorButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldChooser = CColorButton::SetChooser(FakeChooser);
        g_chooserCalls.clear();
        g_commands.clear();
    }
    void TearDown() override { CColorButton::SetChooser(m_oldChooser); }

    // Presses and releases the left button at (x, y) of the button, as the mouse would.
    static void Press(HWND button, int x, int y)
    {
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // The commands that reached the host once every posted message was delivered.
    static size_t Clicks()
    {
        testutil::PumpMessages();
        return g_commands.size();
    }

    RecordingHost host;
    ChooseColorFunction m_oldChooser = nullptr;
};


// Runs steps from a timer while the button's popup loop runs, one per tick once the popup is up,
// and notes every popup window seen. A popup still open long after the last step is closed.
class ArrowDriver {
public:
    ArrowDriver(CDropDownColorButton& button, std::vector<std::function<void(CPalettePopup&)>> steps)
        : m_button(button), m_steps(std::move(steps))
    {
        s_current = this;
        m_start = GetTickCount();
        m_timer = SetTimer(nullptr, 0, 20, Tick);
    }
    ~ArrowDriver()
    {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    bool timedOut() const { return m_timedOut; }
    size_t popupsSeen() const { return m_popups.size(); }
    size_t stepsDone() const { return m_next; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ArrowDriver* self = s_current;
        CPalettePopup* popup = self ? self->m_button.openPopup() : nullptr;
        if (!popup || !popup->m_hWnd)
            return;
        self->m_popups.insert(popup->m_hWnd);
        if (self->m_next < self->m_steps.size()) {
            self->m_steps[self->m_next++](*popup);
        } else if (GetTickCount() - self->m_start > 5000) {
            self->m_timedOut = true;
            popup->EndPopup(0);
        }
    }

    static inline ArrowDriver* s_current = nullptr;
    CDropDownColorButton& m_button;
    std::vector<std::function<void(CPalettePopup&)>> m_steps;
    std::set<HWND> m_popups;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    DWORD m_start = 0;
    bool m_timedOut = false;
};

struct ArrowRun {
    size_t done;
    size_t popups;
    bool timedOut;
};

// Notes when this thread's windows lose the activation to another program.
inline bool g_activationLost = false;

inline LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_ACTIVATEAPP && !message->wParam)
        g_activationLost = true;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Presses the arrow of the 60-pixel button and runs the steps in its popup. On a display shared
// with other test programs their windows can take the activation, which cancels the popup on its
// own: such an opening is tried again a little later, after reset, for up to 20 seconds.
inline ArrowRun PressArrow(CDropDownColorButton& button, HWND window, const std::vector<std::function<void(CPalettePopup&)>>& steps,
                    const std::function<void()>& reset)
{
    ArrowRun run = {};
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchActivation, nullptr, GetCurrentThreadId());
    const DWORD start = GetTickCount();
    for (int attempt = 0; attempt == 0 || GetTickCount() - start < 20000; ++attempt) {
        if (attempt)
            testutil::PumpUntil([] { return false; }, 500);
        reset();
        g_activationLost = false;
        ArrowDriver driver(button, steps);
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60 - 3, 5));
        SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(60 - 3, 5));
        run = {driver.stepsDone(), driver.popupsSeen(), driver.timedOut()};
        if (run.timedOut || (run.done == steps.size() && !g_activationLost))
            break;
    }
    UnhookWindowsHookEx(hook);
    return run;
}

} // namespace cbtest
