/*
 * Drives CPalettePopup::Run through the popuptest driver. Each test opens the popup over the
 * fixture's owner window with a start colour and a list of steps run in order while the popup is
 * open. Steps post keys and mouse messages for the popup's own loop to handle, and inspect members
 * such as m_curCell, m_color, m_tracking and the tab, grid and list child windows. Afterwards each
 * test checks the result, 1 for accepted and 0 for cancelled, and the colour handed out.
 */
#include "tests/controls/PopupDriver.h"

#include <windows.h>
#include <commctrl.h>

namespace {

using namespace popuptest;

TEST_F(PalettePopupTest, OpensFromTemplateLaidOutTopmostWithFocusOnThePage)
{
    // A start colour equal to palette cell 13 decides the opening page and the mark.
    Outcome outcome = Run(g_paletteColors[13], {[&](CPalettePopup& p) {
        EXPECT_TRUE(IsWindowVisible(p.m_hWnd));
        EXPECT_EQ(owner.hwnd(), GetWindow(p.m_hWnd, GW_OWNER));
        EXPECT_TRUE(GetWindowLongPtrA(p.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_TRUE(GetWindowLongPtrA(p.m_hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        // WS_CAPTION is in the mask but not in the expected value, so this also asserts that the
        // popup has no caption.
        EXPECT_EQ(DWORD(WS_POPUP | DS_MODALFRAME | DS_SETFOREGROUND),
                  GetWindowLongPtrA(p.m_hWnd, GWL_STYLE) & (WS_POPUP | DS_MODALFRAME | DS_SETFOREGROUND | WS_CAPTION));

        DWORD tabStyle = static_cast<DWORD>(GetWindowLongPtrA(p.m_tab, GWL_STYLE));
        EXPECT_EQ(DWORD(TCS_BUTTONS | TCS_HOTTRACK | TCS_FLATBUTTONS | WS_TABSTOP),
                  tabStyle & (TCS_BUTTONS | TCS_HOTTRACK | TCS_FLATBUTTONS | WS_TABSTOP));
        // The popup has two pages, and the second tab is labelled System.
        EXPECT_EQ(2, p.m_tab.SendMessage(TCM_GETITEMCOUNT));
        char text[32] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        p.m_tab.SendMessage(TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ("System", text);
        // The list has one entry per system colour, each with item data equal to its index, so
        // item 7 holds 7.
        EXPECT_EQ(kSystemColorCount, p.m_list.SendMessage(LB_GETCOUNT));
        EXPECT_EQ(7, p.m_list.SendMessage(LB_GETITEMDATA, 7));
        EXPECT_TRUE(GetWindowLongPtrA(p.m_list, GWL_EXSTYLE) & WS_EX_STATICEDGE);
        // LBS_HASSTRINGS is masked but not expected, so the list stores no strings; entries are
        // drawn from their item data.
        EXPECT_EQ(DWORD(LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL),
                  GetWindowLongPtrA(p.m_list, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_NOTIFY | WS_VSCROLL |
                                                            LBS_HASSTRINGS));

        // A palette colour opens the Palette page with its cell marked and the grid focused.
        EXPECT_EQ(0, p.m_tab.SendMessage(TCM_GETCURSEL));
        EXPECT_EQ(13, p.m_curCell);
        EXPECT_TRUE(IsWindowVisible(p.m_grid));
        EXPECT_FALSE(IsWindowVisible(p.m_list));
        EXPECT_EQ(p.m_grid.m_hWnd, GetFocus());

        // The page holds the 8 x 6 cells the font asked for.
        EXPECT_GT(p.m_cellSize, 8);
        RECT grid = {};
        GetClientRect(p.m_grid, &grid);
        // The grid's client area may fall up to 2 pixels short of 8 x 6 whole cells.
        EXPECT_GE(grid.right, 8 * p.m_cellSize - 2);
        EXPECT_GE(grid.bottom, 6 * p.m_cellSize - 2);
        RECT list = {};
        GetWindowRect(p.m_list, &list);
        RECT gridWindow = {};
        GetWindowRect(p.m_grid, &gridWindow);
        // Both pages share one area; the list keeps to whole items in height.
        EXPECT_EQ(gridWindow.left, list.left);
        EXPECT_EQ(gridWindow.top, list.top);
        EXPECT_EQ(gridWindow.right, list.right);
        EXPECT_NEAR(gridWindow.bottom, list.bottom, p.m_list.SendMessage(LB_GETITEMHEIGHT, 0));
        // Hit testing each cell's centre returns that cell, while a far-off x returns -1.
        for (int cell : {0, 7, 13, 40, 47}) {
            POINT centre = CellCentre(p, cell);
            EXPECT_EQ(cell, p.GridHitTest(centre.x, centre.y));
        }
        EXPECT_EQ(-1, p.GridHitTest(0xFFFF, 5));
        // Escape cancels, and the start colour comes back unchanged.
        Key(VK_ESCAPE);
    }});
    EXPECT_EQ(0, outcome.result);
    EXPECT_EQ(g_paletteColors[13], outcome.color);
}

TEST_F(PalettePopupTest, OtherStartColourMarksNoCellAndEnterAcceptsItUnchanged)
{
    // A colour found in neither the palette nor the system table opens the Palette page with no
    // mark, and Enter accepts m_color as it stands.
    Outcome outcome = Run(kOffPalette, {[](CPalettePopup& p) {
        EXPECT_EQ(-1, p.m_curCell);
        EXPECT_EQ(0, p.m_tab.SendMessage(TCM_GETCURSEL));
        Key(VK_RETURN);
    }});
    EXPECT_EQ(1, outcome.result);
    EXPECT_EQ(kOffPalette, outcome.color);
}

TEST_F(PalettePopupTest, ArrowKeysMoveTheMarkAndEnterAcceptsTheMarkedCell)
{
    std::vector<int> marks;
    auto note = [&](CPalettePopup& p) { marks.push_back(p.m_curCell); };
    Outcome outcome = Run(kOffPalette, {
        [](CPalettePopup&) { Key(VK_RIGHT); }, note,
        [](CPalettePopup&) { Key(VK_DOWN); }, note,
        [](CPalettePopup&) { Key(VK_DOWN); }, note,
        [](CPalettePopup&) { Key(VK_LEFT); }, note,
        [](CPalettePopup&) { Key(VK_UP); }, note,
        [&](CPalettePopup& p) {
            EXPECT_EQ(kOffPalette, p.m_color); // arrows only move the mark
            Key(VK_RETURN);
        },
    });
    // From no mark, Right goes to 0, Down to 8 and then 16, Left to 15 and Up to 7, as
    // MovePaletteCell gives. Enter then accepts cell 7.
    EXPECT_EQ((std::vector<int>{0, 8, 16, 15, 7}), marks);
    EXPECT_EQ(1, outcome.result);
    EXPECT_EQ(g_paletteColors[7], outcome.color);
}

TEST_F(PalettePopupTest, ClickOnACellAcceptsIt)
{
    Outcome outcome = Run(kOffPalette, {[](CPalettePopup& p) {
        // Press and release on the same cell inside one step accept that cell.
        MouseOnCell(p, WM_LBUTTONDOWN, 21);
        MouseOnCell(p, WM_LBUTTONUP, 21);
    }});
    EXPECT_EQ(1, outcome.result);
    EXPECT_EQ(g_paletteColors[21], outcome.color);
}

TEST_F(PalettePopupTest, DragAcceptsTheCellOfTheRelease)
{
    Outcome outcome = Run(kOffPalette, {
        [](CPalettePopup& p) { MouseOnCell(p, WM_LBUTTONDOWN, 3); },
        [](CPalettePopup& p) {
            // The press starts a drag, with the grid holding the mouse capture.
            EXPECT_TRUE(p.m_tracking);
            EXPECT_EQ(p.m_grid.m_hWnd, GetCapture());
            Mouse(p, WM_MOUSEMOVE, kOffGrid);
        },
        [](CPalettePopup& p) {
            EXPECT_EQ(-1, p.m_curCell); // off the cells: no mark, the last colour stays
            EXPECT_EQ(g_paletteColors[3], p.m_color);
            MouseOnCell(p, WM_MOUSEMOVE, 12);
        },
        [](CPalettePopup& p) {
            EXPECT_EQ(12, p.m_curCell);
            MouseOnCell(p, WM_LBUTTONUP, 12);
        },
    });
    EXPECT_EQ(1, outcome.result);
    EXPECT_EQ(g_paletteColors[12], outcome.color);
}

TEST_F(PalettePopupTest, ReleaseOffTheCellsEndsTheDragButNotThePopup)
{
    Outcome outcome = Run(kOffPalette, {
        [](CPalettePopup& p) {
            MouseOnCell(p, WM_LBUTTONDOWN, 3);
            // A release off the cells stops tracking and frees the capture, but leaves the popup
            // open with cell 3 still marked.
            Mouse(p, WM_LBUTTONUP, kOffGrid);
        },
        [](CPalettePopup& p) {
            EXPECT_TRUE(IsWindowVisible(p.m_hWnd));
            EXPECT_FALSE(p.m_tracking);
            EXPECT_EQ(nullptr, GetCapture());
            MouseOnCell(p, WM_MOUSEMOVE, 9); // no drag any more: nothing changes
        },
        [](CPalettePopup& p) {
            EXPECT_EQ(3, p.m_curCell);
            Key(VK_ESCAPE);
        },
    });
    EXPECT_EQ(0, outcome.result);
    EXPECT_EQ(g_paletteColors[3], outcome.color); // handed out on a cancel too; the caller ignores it
}

TEST_F(PalettePopupTest, LosingTheActivationCancels)
{
    Outcome outcome = Run(kOffPalette, {
        [](CPalettePopup& p) { EXPECT_EQ(p.m_hWnd, GetActiveWindow()); },
        [&](CPalettePopup&) { SetActiveWindow(owner.hwnd()); },
    });
    EXPECT_EQ(0, outcome.result);
    EXPECT_EQ(kOffPalette, outcome.color);
}

TEST_F(PalettePopupTest, TabSwitchesPagesAndTheSystemPageAcceptsByKeyAndClick)
{
    // Tab flips pages and moves focus to the shown page's control; the third Tab returns to the
    // list.
    Outcome byKey = Run(kOffPalette, {
        [](CPalettePopup&) { Key(VK_TAB); },
        [](CPalettePopup& p) {
            EXPECT_EQ(1, p.m_tab.SendMessage(TCM_GETCURSEL));
            EXPECT_TRUE(IsWindowVisible(p.m_list));
            EXPECT_FALSE(IsWindowVisible(p.m_grid));
            EXPECT_EQ(p.m_list.m_hWnd, GetFocus());
            Key(VK_TAB);
        },
        [](CPalettePopup& p) {
            EXPECT_EQ(0, p.m_tab.SendMessage(TCM_GETCURSEL));
            EXPECT_EQ(p.m_grid.m_hWnd, GetFocus());
            Key(VK_TAB);
        },
        [](CPalettePopup&) { Key(VK_DOWN); }, // moves the list's own selection only
        [](CPalettePopup& p) {
            EXPECT_TRUE(IsWindowVisible(p.m_hWnd));
            // Item 5 is COLOR_WINDOW. Accepting it hands out its current RGB, not the high-bit
            // system value.
            p.m_list.SendMessage(LB_SETCURSEL, 5);
            Key(VK_RETURN);
        },
    });
    EXPECT_EQ(1, byKey.result);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), byKey.color);

    // StepRunner runs the steps against a popup started by a direct Run call, here from system
    // colour 13.
    CPalettePopup second;
    int clicked = -1;
    StepRunner runner(second, {[&](CPalettePopup& p) {
        // A system colour start opens the System page with its entry selected.
        EXPECT_EQ(1, p.m_tab.SendMessage(TCM_GETCURSEL));
        EXPECT_EQ(13, p.m_list.SendMessage(LB_GETCURSEL));
        EXPECT_EQ(p.m_list.m_hWnd, GetFocus());
        // The list scrolled to show its selection: click the second item in view.
        clicked = static_cast<int>(p.m_list.SendMessage(LB_GETTOPINDEX)) + 1;
        RECT item = {};
        p.m_list.SendMessage(LB_GETITEMRECT, clicked, reinterpret_cast<LPARAM>(&item));
        LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        PostMessageA(p.m_list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(p.m_list, WM_LBUTTONUP, 0, at);
    }});
    COLORREF color = 0;
    // The two 120s are the popup's screen position. The result must be 1 because the click accepts
    // the list item.
    EXPECT_EQ(1, second.Run(owner.hwnd(), 120, 120, 0x8000000D, &color));
    EXPECT_FALSE(runner.timedOut());
    ASSERT_GE(clicked, 0);
    // The clicked index is the system colour index, so that colour's RGB must come back.
    EXPECT_EQ(GetSysColor(clicked), color);
}

TEST_F(PalettePopupTest, EscInTheListCancelsWithItsSelectionUntaken)
{
    // Starting from system colour 8 focuses the list. Up moves its selection to 7 without closing
    // the popup, and Escape then returns the start value untouched.
    Outcome outcome = Run(0x80000008, {
        [](CPalettePopup& p) {
            EXPECT_EQ(p.m_list.m_hWnd, GetFocus());
            Key(VK_UP);
        },
        [](CPalettePopup& p) {
            EXPECT_EQ(7, p.m_list.SendMessage(LB_GETCURSEL));
            EXPECT_TRUE(IsWindowVisible(p.m_hWnd));
            Key(VK_ESCAPE);
        },
    });
    EXPECT_EQ(0, outcome.result);
    EXPECT_EQ(COLORREF(0x80000008), outcome.color);
}

TEST_F(PalettePopupTest, PopupNearTheBottomMovesUpButNeverSideways)
{
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    RECT placed = {};
    Outcome outcome = Run(kOffPalette, {[&](CPalettePopup& p) {
        GetWindowRect(p.m_hWnd, &placed);
        Key(VK_ESCAPE);
    }}, screenWidth - 30, screenHeight - 20);
    // The popup is lifted so its bottom meets the screen's bottom, as PopupTop computes, while its
    // left edge stays at the requested x.
    EXPECT_EQ(screenHeight, placed.bottom);
    EXPECT_EQ(screenWidth - 30, placed.left);
    EXPECT_EQ(0, outcome.result);
}

} // namespace
