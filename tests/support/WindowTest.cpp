/*
 * Drives real windows in tests. PumpMessages empties the thread's queue, and PumpUntil repeats
 * that, waiting briefly, until a condition holds or time runs out. ModalAnswerer sets a CBT hook
 * on the current thread that notes each newly activated dialog and starts a one-millisecond timer.
 * That timer then hands the dialog to the answer function from the dialog's own message loop,
 * after its set-up. The pending and seen lists and the current answerer are shared by the hook and
 * the timer.
 */
#include "tests/support/WindowTest.h"

#include <vector>

namespace testutil {

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        PumpMessages();
        if (done())
            return true;
        // The unsigned subtraction still works when the tick count wraps, and the condition is
        // checked once more before giving up.
        if (GetTickCount() - start > timeoutMs)
            return done();
        // Waits at most 10 ms, waking early if input arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

namespace {

// One answerer at a time per thread is all the tests need.
ModalAnswerer* g_answerer = nullptr;
// Dialogs activated but not yet answered.
std::vector<HWND> g_pending;
// Each dialog is answered once, however often it is activated again (other processes' windows
// take the activation away under a display without a window manager).
std::vector<HWND> g_seen;

bool Seen(HWND hwnd)
{
    for (HWND seen : g_seen)
        if (seen == hwnd)
            return true;
    return false;
}

} // namespace

ModalAnswerer::ModalAnswerer(std::function<void(HWND dialog)> answer) : m_answer(std::move(answer))
{
    g_answerer = this;
    // Only this thread's windows go through the hook.
    m_hook = SetWindowsHookExA(WH_CBT, HookProc, nullptr, GetCurrentThreadId());
}

ModalAnswerer::~ModalAnswerer()
{
    if (m_hook)
        UnhookWindowsHookEx(m_hook);
    g_answerer = nullptr;
    // Clearing both lists lets the next answerer start fresh.
    g_pending.clear();
    g_seen.clear();
}

LRESULT CALLBACK ModalAnswerer::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && g_answerer) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        char cls[16] = {};
        GetClassNameA(hwnd, cls, sizeof(cls));
        // Dialog boxes are of class "#32770"; answer once the dialog's own set-up has finished.
        if (lstrcmpA(cls, "#32770") == 0 && !Seen(hwnd)) {
            g_seen.push_back(hwnd);
            g_pending.push_back(hwnd);
            // A thread timer fires from whatever message loop runs next, which is the dialog's
            // modal loop, so the answer comes after activation has finished.
            SetTimer(nullptr, 0, 1, TimerProc);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK ModalAnswerer::TimerProc(HWND, UINT, UINT_PTR id, DWORD)
{
    // Killing the timer first makes each timer fire only once.
    KillTimer(nullptr, id);
    if (!g_answerer || g_pending.empty())
        return;
    std::vector<HWND> pending;
    // Swapping first means dialogs opened by an answer go into a fresh list instead of the one
    // being walked.
    pending.swap(g_pending);
    for (HWND dialog : pending) {
        // Dialogs already closed are skipped and not counted.
        if (IsWindow(dialog)) {
            ++g_answerer->m_answered;
            g_answerer->m_answer(dialog);
        }
    }
}

namespace {

LRESULT CALLBACK HostProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

const char* HostClass()
{
    return RegisterTestClass("OmbrixTestHost", HostProc, LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
}

} // namespace

HostWindow::HostWindow(int width, int height, bool visible)
{
    m_hwnd = CreateWindowExA(0, HostClass(), "test host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | (visible ? WS_VISIBLE : 0),
                             50, 50, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    PumpMessages();
}

HostWindow::~HostWindow()
{
    if (m_hwnd)
        DestroyWindow(m_hwnd);
    PumpMessages();
}

const char* RegisterTestClass(const char* name, WNDPROC proc, HCURSOR cursor)
{
    WNDCLASSA existing = {};
    // The class is registered only on the first call with a name; later calls keep the first
    // procedure.
    if (!GetClassInfoA(GetModuleHandleA(nullptr), name, &existing)) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = cursor;
        // The colour index + 1 is how a window class asks for a system colour brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = name;
        RegisterClassA(&wc);
    }
    return name;
}

} // namespace testutil
