#include "tests/controls/PopupDriver.h"

#include <windows.h>
#include <commdlg.h>

#include <string>

namespace {

using namespace popuptest;

// What the stand-in for the colour chooser was given and saw while it was "open".
struct ChooserSeen {
    int calls = 0;
    CHOOSECOLORA request = {};
    bool customAllWhite = false;
    bool popupVisible = true;
    HWND capture = nullptr;
};
ChooserSeen g_seen;
HWND g_takeActivation = nullptr; // the chooser takes the activation to this window
BOOL g_confirm = FALSE;
COLORREF g_chosen = RGB(1, 2, 3);
CPalettePopup* g_chooserPopup = nullptr;

BOOL WINAPI FakeChooser(LPCHOOSECOLORA request)
{
    ++g_seen.calls;
    g_seen.request = *request;
    g_seen.customAllWhite = true;
    for (int i = 0; i < 16; ++i)
        g_seen.customAllWhite = g_seen.customAllWhite && request->lpCustColors[i] == RGB(255, 255, 255);
    g_seen.popupVisible = IsWindowVisible(g_chooserPopup->m_hWnd) != FALSE;
    g_seen.capture = GetCapture();
    // A real chooser is a modal dialog: it is activated and runs its own loop.
    SetActiveWindow(g_takeActivation);
    testutil::PumpMessages();
    if (g_confirm)
        request->rgbResult = g_chosen;
    return g_confirm;
}

class PaletteChooser : public PalettePopupTest {
protected:
    void SetUp() override
    {
        g_seen = ChooserSeen();
        g_takeActivation = owner.hwnd();
        g_chooserPopup = &popup;
        popup.SetChooser(FakeChooser);
    }
};

TEST_F(PaletteChooser, RightClickAsksTheChooserAndEndsWithItsAnswer)
{
    struct Case {
        const char* name;
        bool dragFirst;    // a left-button drag on cell 4 holds the mouse when the right click comes
        POINT rightAt;     // where the right click lands (in grid coordinates; kOffGrid: on no cell)
        int rightCell;     // the cell there, or -1
        BOOL confirm;
        int result;
        COLORREF startSeen; // the chooser's start colour
        COLORREF color;     // the popup's colour afterwards
    };
    const COLORREF chosen = RGB(1, 2, 3);
    Case cases[] = {
        {"cell, confirmed", false, {}, 9, TRUE, 1, g_paletteColors[9], chosen},
        {"cell, cancelled", false, {}, 9, FALSE, 0, g_paletteColors[9], kOffPalette},
        {"no cell starts from the popup's colour", false, kOffGrid, -1, TRUE, 1, kOffPalette, chosen},
        {"no cell, cancelled", false, kOffGrid, -1, FALSE, 0, kOffPalette, kOffPalette},
        {"during a drag", true, kOffGrid, -1, TRUE, 1, g_paletteColors[4], chosen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_seen = ChooserSeen();
        g_confirm = c.confirm;
        g_chosen = chosen;
        std::vector<Step> steps;
        if (c.dragFirst)
            steps.push_back([](CPalettePopup& p) { MouseOnCell(p, WM_LBUTTONDOWN, 4); });
        steps.push_back([&](CPalettePopup& p) {
            POINT at = c.rightCell >= 0 ? CellCentre(p, c.rightCell) : c.rightAt;
            PostMessageA(p.m_grid, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
        });
        Outcome outcome = Run(kOffPalette, steps);

        EXPECT_EQ(1, g_seen.calls);
        EXPECT_EQ(sizeof(CHOOSECOLORA), g_seen.request.lStructSize);
        EXPECT_EQ(owner.hwnd(), g_seen.request.hwndOwner);
        EXPECT_EQ(c.startSeen, g_seen.request.rgbResult);
        EXPECT_EQ(DWORD(CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR), g_seen.request.Flags);
        EXPECT_EQ(nullptr, g_seen.request.lpfnHook);
        EXPECT_EQ(nullptr, g_seen.request.lpTemplateName);
        EXPECT_TRUE(g_seen.customAllWhite);
        EXPECT_FALSE(g_seen.popupVisible); // out of the chooser's way
        EXPECT_EQ(nullptr, g_seen.capture);
        // The chooser's activation is no cancel: its answer decides.
        EXPECT_EQ(c.result, outcome.result);
        EXPECT_EQ(c.color, outcome.color);
    }
}

TEST_F(PalettePopupTest, QuitTakenByTheLoopIsPostedAgainAndCancels)
{
    Outcome outcome = Run(kOffPalette, {
        [](CPalettePopup&) { Key(VK_RIGHT); },
        [](CPalettePopup&) { PostQuitMessage(7); },
    });
    EXPECT_EQ(0, outcome.result);
    MSG msg = {};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)); // once
}

TEST(PaletteEndPopup, FirstAcceptanceStands)
{
    struct Case {
        std::vector<int> ends;
        int result;
    } cases[] = {{{1, 0}, 1}, {{0, 0}, 0}, {{0, 1}, 1}, {{1}, 1}, {{0}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ends.size() << " ends, first " << c.ends[0]);
        CPalettePopup popup; // not open: no event to signal
        for (int accepted : c.ends)
            popup.EndPopup(accepted);
        EXPECT_EQ(c.result, popup.m_result);
    }
}

} // namespace
