// Drives a modal dialog from inside its own loop: the steps run one per timer tick against the
// dialog box this thread opens next; a dialog left open long after the last step is ended, so a
// broken test fails instead of hanging.
#pragma once

#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace dlgtest {

// What DoModal returns when the driver had to end a dialog that stayed open.
inline constexpr INT_PTR kLeftOpen = 0x7E57;

using Step = std::function<void(HWND dialog)>;

class ModalSteps {
public:
    explicit ModalSteps(std::vector<Step> steps)
        : m_steps(std::move(steps)), m_answerer([this](HWND dialog) { Begin(dialog); })
    {
    }
    ~ModalSteps()
    {
        if (m_timer)
            KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;

    HWND dialog() const { return m_dialog; }
    size_t done() const { return m_next; }
    bool leftOpen() const { return m_leftOpen; }

private:
    void Begin(HWND dialog)
    {
        if (m_dialog)
            return; // only the first dialog box is driven
        m_dialog = dialog;
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 25, Tick);
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalSteps* self = s_current;
        if (!self || !IsWindow(self->m_dialog))
            return;
        if (self->m_next < self->m_steps.size()) {
            self->m_lastStep = GetTickCount();
            self->m_steps[self->m_next++](self->m_dialog);
        } else if (GetTickCount() - self->m_lastStep > 3000) {
            self->m_leftOpen = true;
            EndDialog(self->m_dialog, kLeftOpen);
        }
    }

    static inline ModalSteps* s_current = nullptr;
    std::vector<Step> m_steps;
    testutil::ModalAnswerer m_answerer;
    HWND m_dialog = nullptr;
    UINT_PTR m_timer = 0;
    size_t m_next = 0;
    DWORD m_lastStep = 0;
    bool m_leftOpen = false;
};

// A command as a button sends it: the control's id and BN_CLICKED, the control's window.
inline void PostButtonCommand(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// A key posted where the keyboard would send it: the focused window when it belongs to the dialog.
inline void PostKey(HWND dialog, UINT vk)
{
    HWND focus = GetFocus();
    HWND target = focus && (focus == dialog || IsChild(dialog, focus)) ? focus : dialog;
    PostMessageA(target, WM_KEYDOWN, vk, 1);
    PostMessageA(target, WM_KEYUP, vk, 0xC0000001);
}

inline std::string ItemText(HWND dialog, int id)
{
    char text[256] = {};
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

inline std::string WindowText(HWND window)
{
    char text[256] = {};
    GetWindowTextA(window, text, sizeof(text));
    return text;
}

} // namespace dlgtest
