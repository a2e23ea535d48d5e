// Helpers for tests that drive real windows: pumping posted messages and answering modal dialogs.
#pragma once

#include <windows.h>

#include <functional>

namespace testutil {

// Delivers every message already posted to this thread (and what those messages post in turn).
void PumpMessages();

// Pumps messages until the predicate holds or the time runs out; returns the predicate's last value.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// While alive, every dialog box this thread creates is handed to the answer function once it is
// shown (WM_INITDIALOG has run). The function typically clicks a button or calls EndDialog.
class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(HWND dialog)> answer);
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    int answered() const { return m_answered; }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);

    std::function<void(HWND)> m_answer;
    HHOOK m_hook = nullptr;
    int m_answered = 0;
};

// Registers a window class of this program once (later calls with the same name do nothing) with
// the button-face background; returns the name for CreateWindowExA.
const char* RegisterTestClass(const char* name, WNDPROC proc = DefWindowProcA, HCURSOR cursor = nullptr);

// A top-level window of a private class that can parent child windows in tests.
class HostWindow {
public:
    HostWindow(int width = 400, int height = 300, bool visible = true);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    HWND hwnd() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
};

} // namespace testutil
