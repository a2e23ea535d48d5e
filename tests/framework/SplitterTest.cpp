/*
 * Builds a 400 by 200 splitter inside a host window, with a static control as the left pane and a
 * button with ID 77 as the right one, then checks layout, resizing, dragging, forwarding of
 * notifications and the sizing cursor. Every test measures positions in the splitter's client
 * coordinates through PaneRect. The bar's width comes from SM_CXSIZEFRAME, so expected positions
 * are computed from it rather than fixed.
 */
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include "framework/Framework.h"

#include <vector>

namespace {

// Records the notifications that reach the splitter's parent.
std::vector<UINT> g_parentCommands;
// The host's own procedure, saved when RecordCommands is installed so it can be called on and put
// back.
WNDPROC g_hostProc = nullptr;
LRESULT CALLBACK RecordCommands(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND)
        g_parentCommands.push_back(LOWORD(wParam));
    return CallWindowProcA(g_hostProc, hwnd, msg, wParam, lParam);
}

struct SplitterFixture : testing::Test {
    testutil::HostWindow host{600, 400};
    CSplitterWindow splitter;
    HWND left = nullptr;
    HWND right = nullptr;
    // Width of the bar between the panes, as the tests expect the splitter to use it.
    int bar = GetSystemMetrics(SM_CXSIZEFRAME);

    void SetUp() override
    {
        // Client area 400 wide and 200 high, the numbers the layout checks below are built from.
        RECT rect = {10, 10, 410, 210};
        ASSERT_NE(nullptr, splitter.Create(host.hwnd(), rect, nullptr,
                                           WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
        left = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, splitter, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
        right = CreateWindowExA(0, "BUTTON", "", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, splitter,
                                reinterpret_cast<HMENU>(77), GetModuleHandleA(nullptr), nullptr);
        splitter.SetSplitterPanes(left, right);
        splitter.UpdateSplitterLayout();
        // The tests expect -1 to place the bar in the middle: with a 4-pixel bar that is (400 - 4)
        // / 2 = 198.
        splitter.SetSplitterPos(-1, true);
    }

    RECT PaneRect(HWND pane)
    {
        RECT r;
        GetWindowRect(pane, &r);
        // Turns the two corners of the screen rectangle into splitter client coordinates so they
        // can be compared with the bar position.
        MapWindowPoints(nullptr, splitter, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};

} // namespace

TEST_F(SplitterFixture, LaysOutTwoPanesAroundABarInTheMiddle)
{
    char cls[64];
    GetClassNameA(splitter, cls, sizeof(cls));
    EXPECT_STREQ("WTL_SplitterWindow", cls);
    // With a 4-pixel bar: left pane 0 to 198, bar 198 to 202, right pane 202 to 400.
    int pos = (400 - bar) / 2;
    EXPECT_EQ(pos, splitter.GetSplitterPos());
    RECT l = PaneRect(left), r = PaneRect(right);
    EXPECT_EQ(0, l.left);
    EXPECT_EQ(pos, l.right);
    EXPECT_EQ(pos + bar, r.left);
    EXPECT_EQ(400, r.right);
    EXPECT_EQ(200, l.bottom - l.top);
}

TEST_F(SplitterFixture, KeepsTheBarsProportionWhenResized)
{
    splitter.SetSplitterPos(100);
    // The width grows to 800 + bar, so the panes share 800 pixels instead of 400 - bar.
    splitter.MoveWindow(10, 10, 800 + bar, 200); // twice the room
    int room = 800;
    // With a 4-pixel bar: 100 * 800 / 396 = 202.02, so 202; the tolerance of 1 allows either
    // rounding.
    EXPECT_NEAR(100 * room / (400 - bar), splitter.GetSplitterPos(), 1);
    EXPECT_EQ(splitter.GetSplitterPos(), PaneRect(left).right);
    EXPECT_EQ(800 + bar, PaneRect(right).right);
}

TEST_F(SplitterFixture, TheBarCanBeDraggedAndClamped)
{
    int pos = splitter.GetSplitterPos();
    // Press in the middle of the bar so the hit test treats it as a grab.
    int grab = pos + bar / 2;
    SendMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab, 50));
    EXPECT_EQ(static_cast<HWND>(splitter), GetCapture());
    SendMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(grab - 60, 50));
    EXPECT_EQ(pos - 60, splitter.GetSplitterPos());
    EXPECT_EQ(pos - 60, PaneRect(left).right);
    // Far beyond the right edge; the position must be held at 400 - bar so the right pane keeps
    // zero width rather than a negative one.
    SendMessageA(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5000, 50));
    EXPECT_EQ(400 - bar, splitter.GetSplitterPos()); // never past the edge
    SendMessageA(splitter, WM_LBUTTONUP, 0, MAKELPARAM(5000, 50));
    EXPECT_EQ(nullptr, GetCapture());

    // A press outside the bar starts no drag.
    SendMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 50));
    EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(SplitterFixture, PassesPaneNotificationsToItsParent)
{
    g_parentCommands.clear();
    // Put RecordCommands in front of the host's procedure so every WM_COMMAND reaching the host is
    // recorded.
    g_hostProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(host.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordCommands)));
    // The click makes the button send BN_CLICKED with ID 77 to its parent, the splitter, which
    // must forward it to the host.
    SendMessageA(right, BM_CLICK, 0, 0);
    // The host's procedure is restored before the checks so a failing expectation cannot leave the
    // hook in place.
    SetWindowLongPtrA(host.hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_hostProc));
    EXPECT_EQ(std::vector<UINT>{77}, g_parentCommands);
}

TEST_F(SplitterFixture, ShowsTheSizingCursorOverTheBar)
{
    HCURSOR sizing = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_SIZEWE));
    POINT onBar = {splitter.GetSplitterPos() + bar / 2, 50};
    ClientToScreen(splitter, &onBar);
    SetCursorPos(onBar.x, onBar.y);
    // Cleared first so the check sees only a cursor the splitter set in answer to WM_SETCURSOR.
    SetCursor(nullptr);
    EXPECT_TRUE(SendMessageA(splitter, WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(sizing, GetCursor());

    // x = 5 lies in the left pane, away from the bar, so the sizing cursor must not be chosen.
    POINT offBar = {5, 50};
    ClientToScreen(splitter, &offBar);
    SetCursorPos(offBar.x, offBar.y);
    SetCursor(nullptr);
    SendMessageA(splitter, WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(sizing, GetCursor());
}
