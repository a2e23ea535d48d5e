// Drives a palette popup from inside its own loop: steps run one per timer tick, keys go to the
// focused window, mouse messages to the grid's cells; a popup left open is cancelled, not waited for.
#pragma once

#include "controls/PalettePopup.h"
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include <windows.h>

#include <functional>
#include <vector>

namespace popuptest {

inline constexpr COLORREF kOffPalette = RGB(10, 20, 30);

using Step = std::function<void(CPalettePopup&)>;

// Runs steps one by one from a timer while the popup's own loop runs, one step per tick, so
// what a step posts is handled before the next one looks. A popup still open long after the last
// step is cancelled, so a broken test fails instead of hanging.
class StepRunner {
public:
    StepRunner(CPalettePopup& popup, std::vector<Step> steps) : m_popup(popup), m_steps(std::move(steps))
    {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 20, Tick);
        m_start = GetTickCount();
    }
    ~StepRunner()
    {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    bool timedOut() const { return m_timedOut; }
    size_t done() const { return m_next; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        StepRunner* self = s_current;
        if (!self || !self->m_popup.m_hWnd)
            return;
        if (self->m_next < self->m_steps.size()) {
            self->m_steps[self->m_next++](self->m_popup);
        } else if (GetTickCount() - self->m_start > 5000) {
            self->m_timedOut = true;
            self->m_popup.EndPopup(0);
        }
    }

    static inline StepRunner* s_current = nullptr;
    CPalettePopup& m_popup;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    DWORD m_start = 0;
    bool m_timedOut = false;
};

// Posts a key to whatever has the keyboard focus, as the keyboard would.
inline void Key(UINT vk)
{
    PostMessageA(GetFocus(), WM_KEYDOWN, vk, 1);
}

inline POINT CellCentre(const CPalettePopup& popup, int cell)
{
    int s = popup.m_cellSize;
    return {(cell % 8) * s + s / 2, (cell / 8) * s + s / 2};
}

inline void Mouse(const CPalettePopup& popup, UINT message, POINT at)
{
    PostMessageA(popup.m_grid, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON,
                 MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
}
inline void MouseOnCell(const CPalettePopup& popup, UINT message, int cell)
{
    Mouse(popup, message, CellCentre(popup, cell));
}
// Where a point left of and above the grid arrives while the grid holds the mouse.
inline constexpr POINT kOffGrid = {0xFFFF, 0xFFFF};

class PalettePopupTest : public ::testing::Test {
protected:
    struct Outcome {
        int result = -1;
        COLORREF color = 0xDEADBEEF;
        bool timedOut = false;
    };

    Outcome Run(COLORREF start, std::vector<Step> steps, int x = 120, int y = 120)
    {
        Outcome outcome;
        StepRunner runner(popup, std::move(steps));
        outcome.result = popup.Run(owner.hwnd(), x, y, start, &outcome.color);
        outcome.timedOut = runner.timedOut();
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_EQ(nullptr, popup.m_hWnd);
        return outcome;
    }

    testutil::HostWindow owner{300, 200};
    CPalettePopup popup;
};

} // namespace popuptest
