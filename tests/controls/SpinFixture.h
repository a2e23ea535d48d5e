// Two real numeric edits in a host window that records every notification its edits send.
// Other test programs share the display and can take the activation at any moment; a focus loss
// rewrites an edit once more, so rounds that depend on the focus check it and are run again.
#pragma once

#include "tests/support/Gtest.h"

#include "controls/SpinEdit.h"

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace spintest {

constexpr int kFirstId = 1019;
constexpr int kSecondId = 1010;

struct Note {
    WORD code;
    WORD id;
    std::string text; // the edit's text when the notification arrived
};

class SpinHost {
public:
    SpinHost();
    ~SpinHost();
    SpinHost(const SpinHost&) = delete;
    SpinHost& operator=(const SpinHost&) = delete;

    HWND hwnd() const { return m_hwnd; }
    // A text set as the owner sets it, its own notifications then forgotten.
    void SetText(CSpinEdit& spin, const char* text);
    std::string Text(const CSpinEdit& spin) const;
    std::pair<int, int> Selection(const CSpinEdit& spin) const;
    // The EN_CHANGE notes of one edit.
    std::vector<std::string> Changes(int id) const;
    // Whether the edit told of losing the focus since the notes were last cleared.
    bool LostFocus(int id) const;
    // Gives window the focus; false when it does not have it afterwards.
    bool Focus(HWND window);

    CSpinEdit first;
    CSpinEdit second;
    std::vector<Note> notes;
    std::function<void(const Note&)> onNote;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND MakeEdit(int id, int x);

    HWND m_hwnd = nullptr;
};

// Holds Ctrl down for GetKeyState while alive.
class CtrlDown {
public:
    CtrlDown();
    ~CtrlDown();
    CtrlDown(const CtrlDown&) = delete;
    CtrlDown& operator=(const CtrlDown&) = delete;

private:
    BYTE m_saved[256];
};

// A left click on a button window's centre, as the mouse gives it.
void ClickButton(HWND button);

} // namespace spintest
