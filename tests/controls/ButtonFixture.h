// Real flat buttons for the tests: a host window that records the commands it is posted, and a
// button class that lets the tests read and set the interaction state.
#pragma once

#include "tests/support/Gtest.h"

#include "controls/FlatButton.h"

#include <windows.h>

#include <vector>

namespace fbtest {

class TestButton : public CFlatButton {
public:
    using CFlatButton::m_alpha;
    using CFlatButton::m_hoverPart;
    using CFlatButton::m_oldProc;
    using CFlatButton::m_pressedPart;
    using CFlatButton::m_style;
};

struct Command {
    WPARAM wParam;
    LPARAM lParam;
};

// A visible top-level window at (50, 50) that keeps every WM_COMMAND it receives.
class CommandHost {
public:
    explicit CommandHost(int width = 420, int height = 200);
    ~CommandHost();
    CommandHost(const CommandHost&) = delete;
    CommandHost& operator=(const CommandHost&) = delete;

    HWND hwnd() const { return m_hwnd; }
    // A BUTTON child with the dialog font, not yet attached.
    HWND MakeButton(const char* text, int id, int x, int y, int width, int height,
                    DWORD style = BS_PUSHBUTTON | WS_TABSTOP);

    std::vector<Command> commands;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND m_hwnd = nullptr;
};

// Keeps the real pointer away from every test window.
void ParkCursor();

inline LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

} // namespace fbtest
