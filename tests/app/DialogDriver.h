// Drives a modal dialog from inside its own loop: the steps run one per timer tick against the
// dialog box this thread shows; a dialog left open long after the last step is ended, so a broken
// test fails instead of hanging.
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
    // Drives the visible dialog box of this thread with that caption once it shows. It is looked
    // for from a timer rather than caught at its activation: on a display shared with other test
    // programs the activation may never come.
    ModalSteps(std::string caption, std::vector<Step> steps) : m_caption(std::move(caption)), m_steps(std::move(steps))
    {
        s_current = this;
        m_start = GetTickCount();
        m_timer = SetTimer(nullptr, 0, 25, Tick);
    }
    ~ModalSteps()
    {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    ModalSteps(const ModalSteps&) = delete;
    ModalSteps& operator=(const ModalSteps&) = delete;

    HWND dialog() const { return m_dialog; }
    size_t done() const { return m_next; }
    bool leftOpen() const { return m_leftOpen; }

private:
    static BOOL CALLBACK FindDialog(HWND window, LPARAM param)
    {
        auto* self = reinterpret_cast<ModalSteps*>(param);
        char cls[16] = {};
        GetClassNameA(window, cls, sizeof(cls));
        // A dialog with another caption is taken too once the wait is long, to be ended.
        if (lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(window) &&
            (WindowText(window) == self->m_caption || GetTickCount() - self->m_start > 5000)) {
            self->m_dialog = window;
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ModalSteps* self = s_current;
        if (!self)
            return;
        if (!self->m_dialog) {
            EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(self));
            self->m_lastStep = GetTickCount();
            if (self->m_dialog && WindowText(self->m_dialog) != self->m_caption) {
                ADD_FAILURE() << "no dialog \"" << self->m_caption << "\" showed";
                self->m_leftOpen = true;
                EndDialog(self->m_dialog, kLeftOpen);
            }
            return;
        }
        if (!IsWindow(self->m_dialog))
            return;
        if (self->m_next < self->m_steps.size()) {
            self->m_lastStep = GetTickCount();
            self->m_steps[self->m_next++](self->m_dialog);
        } else if (GetTickCount() - self->m_lastStep > 3000) {
            self->m_leftOpen = true;
            EndDialog(self->m_dialog, kLeftOpen);
        }
    }

    static std::string WindowText(HWND window)
    {
        char text[256] = {};
        GetWindowTextA(window, text, sizeof(text));
        return text;
    }

    static inline ModalSteps* s_current = nullptr;
    std::string m_caption;
    std::vector<Step> m_steps;
    HWND m_dialog = nullptr;
    UINT_PTR m_timer = 0;
    size_t m_next = 0;
    DWORD m_start = 0;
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
