// The flat button's state table on real buttons: messages in, parts, capture and posted clicks out.
#include "tests/controls/ButtonFixture.h"

#include "bitmaps/DibSurface.h"
#include "res/resource.h"
#include "tests/support/WindowTest.h"

#include <string>

using namespace fbtest;
using testutil::PumpMessages;

namespace {

// kId is the command id every BN_CLICKED must carry. kW and kH are the button's size, used to
// place points inside the button, on its edge and outside it.
constexpr int kId = 1234;
constexpr int kW = 75;
constexpr int kH = 23;

struct Step {
    UINT message;
    int x, y;
};

// clicks is the number of BN_CLICKED commands the steps should post; checked is whether FbsChecked
// ends up set.
struct StateCase {
    const char* name;
    DWORD style;
    std::vector<Step> steps;
    int clicks;
    bool checked;
};

class ButtonState : public ::testing::Test {
protected:
    void Attach(DWORD style, const char* text = "&Save", DWORD windowStyle = BS_PUSHBUTTON | WS_TABSTOP)
    {
        window = host.MakeButton(text, kId, 10, 10, kW, kH, windowStyle);
        ASSERT_EQ(1, button.Attach(window, style));
    }
    // wParam is 0, so no key or button flags go with the message; the position is packed by At.
    LRESULT Send(UINT message, int x, int y) { return SendMessageA(window, message, 0, At(x, y)); }
    // Clicks pumps first because the button posts its clicks. Every command must be BN_CLICKED
    // from kId with this window's handle. The count covers everything since host.commands was last
    // cleared, so repeated calls in one test rise cumulatively.
    int Clicks()
    {
        PumpMessages();
        int clicks = 0;
        for (const Command& c : host.commands) {
            EXPECT_EQ(MAKEWPARAM(kId, BN_CLICKED), c.wParam);
            EXPECT_EQ(reinterpret_cast<LPARAM>(window), c.lParam);
            ++clicks;
        }
        return clicks;
    }

    CommandHost host;
    TestButton button;
    HWND window = nullptr;
};

TEST_F(ButtonState, HoverTakesTheCaptureAndLeavingGivesItBack)
{
    Attach(kPlainButtonStyle);
    // A mouse move returns 1 when it changes the hot part and 0 otherwise. The capture lets the
    // button see the later move to (-1, 10) that leaves it.
    EXPECT_EQ(1, Send(WM_MOUSEMOVE, 10, 10));
    EXPECT_EQ(PartBody, button.m_hoverPart);
    EXPECT_EQ(window, GetCapture());
    EXPECT_EQ(0, Send(WM_MOUSEMOVE, 11, 10)); // same part: nothing
    EXPECT_EQ(1, Send(WM_MOUSEMOVE, -1, 10));
    EXPECT_EQ(PartNone, button.m_hoverPart);
    EXPECT_EQ(nullptr, GetCapture());
    EXPECT_EQ(255, button.m_alpha);
}

TEST_F(ButtonState, FadeRunsFromATimerWhileTheWindowAnswers)
{
    Attach(kPlainButtonStyle | FbsFade);
    Send(WM_MOUSEMOVE, 10, 10);
    // Each FadeTimer tick adds 51 to the alpha: 0, 51, 102 and so on, reaching 255 after five
    // ticks.
    EXPECT_EQ(0, button.m_alpha); // the fade starts transparent and the call returns at once
    SendMessageA(window, WM_TIMER, FadeTimer, 0);
    EXPECT_EQ(51, button.m_alpha);
    EXPECT_TRUE(testutil::PumpUntil([&] { return button.m_alpha == 255; }, 2000));
    // KillTimer fails when no such timer is running, which shows the fade stopped its own timer.
    EXPECT_FALSE(KillTimer(window, FadeTimer)); // stopped itself at full opacity
    Send(WM_MOUSEMOVE, 10, 10 + kH + 5);
    EXPECT_EQ(PartNone, button.m_hoverPart);
    EXPECT_EQ(255, button.m_alpha);
}

TEST_F(ButtonState, MovingOntoTheDropPartKeepsTheCapture)
{
    Attach(kPlainButtonStyle);
    // The arrow part exists only once a menu is set; it lies at the right end, where kW - 3 falls.
    ASSERT_EQ(1, button.SetMenu(GetModuleHandleA(nullptr), IDM_CONVERT, 0, -1));
    Send(WM_MOUSEMOVE, 10, 10);
    EXPECT_EQ(1, Send(WM_MOUSEMOVE, kW - 3, 10));
    EXPECT_EQ(PartArrow, button.m_hoverPart);
    EXPECT_EQ(window, GetCapture());
    EXPECT_EQ(255, button.m_alpha);
}

TEST_F(ButtonState, PressAndReleaseSequences)
{
    const int out = kW + 30;
    const std::vector<StateCase> cases = {
        {"click", kPlainButtonStyle, {{WM_MOUSEMOVE, 5, 5}, {WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}}, 1, false},
        {"click without a hover first", kPlainButtonStyle, {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 6, 6}}, 1, false},
        {"release on the edge", kPlainButtonStyle, {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, kW, kH}}, 1, false},
        {"release outside",
         kPlainButtonStyle | FbsToggle,
         {{WM_LBUTTONDOWN, 5, 5}, {WM_MOUSEMOVE, out, 5}, {WM_LBUTTONUP, out, 5}},
         0,
         false},
        {"toggle", kPlainButtonStyle | FbsToggle, {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}}, 1, true},
        {"toggle twice",
         kPlainButtonStyle | FbsToggle,
         {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}, {WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}},
         2,
         false},
        {"release without a press", kPlainButtonStyle, {{WM_LBUTTONUP, 5, 5}}, 0, false},
        {"press outside", kPlainButtonStyle, {{WM_LBUTTONDOWN, -2, 5}, {WM_LBUTTONUP, 5, 5}}, 0, false},
        {"auto-repeat short press", kArrowUpStyle, {{WM_LBUTTONDOWN, 5, 5}, {WM_LBUTTONUP, 5, 5}}, 1, false},
        {"drop part without a menu", kPlainButtonStyle | FbsDropDown,
         {{WM_LBUTTONDOWN, kW - 2, 5}, {WM_LBUTTONUP, kW - 2, 5}}, 0, false},
    };
    // Each case makes a fresh window for the same TestButton and destroys it at the end. The rows
    // show that a release on the (kW, kH) edge still clicks, that a press outside arms nothing,
    // and that a drop part without a menu posts no click.
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.commands.clear();
        Attach(c.style);
        for (const Step& step : c.steps)
            Send(step.message, step.x, step.y);
        EXPECT_EQ(c.clicks, Clicks());
        // FbsToggle flips FbsChecked on each click, so two clicks leave it clear.
        EXPECT_EQ(c.checked, (button.m_style & FbsChecked) != 0);
        // The check after the release finds the pointer elsewhere: the button ends cold.
        EXPECT_EQ(PartNone, button.m_hoverPart);
        EXPECT_EQ(PartNone, button.m_pressedPart);
        EXPECT_NE(window, GetCapture());
        DestroyWindow(window);
    }
}

// The counts are cumulative: 1 from the press, 2 after the delay timer, then 5 after three repeat
// ticks. A timer id the button does not own is ignored.
TEST_F(ButtonState, AutoRepeatClicksAtThePressAndOnEveryTimer)
{
    Attach(kArrowUpStyle, "");
    Send(WM_LBUTTONDOWN, 5, 5);
    EXPECT_EQ(1, Clicks());
    SendMessageA(window, WM_TIMER, RepeatDelayTimer, 0);
    EXPECT_EQ(2, Clicks());
    Send(WM_MOUSEMOVE, kW + 40, 5); // held outside the button: still repeating
    EXPECT_EQ(PartBody, button.m_pressedPart);
    for (int i = 0; i < 3; ++i)
        SendMessageA(window, WM_TIMER, RepeatTimer, 0);
    EXPECT_EQ(5, Clicks());
    SendMessageA(window, WM_TIMER, 77, 0); // a foreign timer does nothing
    Send(WM_LBUTTONUP, kW + 40, 5);        // the release never clicks an auto-repeat button
    EXPECT_EQ(5, Clicks());
    // Both timers went with the release.
    EXPECT_FALSE(KillTimer(window, RepeatDelayTimer));
    EXPECT_FALSE(KillTimer(window, RepeatTimer));
}

TEST_F(ButtonState, AutoRepeatStartsItsRealTimers)
{
    Attach(kArrowDownStyle, "");
    Send(WM_LBUTTONDOWN, 5, 5);
    // The first delay is at least 250 ms, then the repeat period: clicks keep arriving while held.
    EXPECT_TRUE(testutil::PumpUntil([&] { return host.commands.size() >= 3; }, 4000));
    Send(WM_LBUTTONUP, 5, 5);
    const size_t held = host.commands.size();
    PumpMessages();
    // The 300 ms sleep is longer than the 250 ms first delay, so a timer left running after the
    // release would have posted another command.
    Sleep(300);
    PumpMessages();
    EXPECT_EQ(held, host.commands.size());
}

TEST_F(ButtonState, CheckMessagesOnlyForCheckBoxButtons)
{
    Attach(kViewButtonStyle, "");
    // A view-style button answers as a radio button and keeps BM_SETCHECK in FbsChecked. A plain
    // button still returns 1 from BM_SETCHECK but keeps no check.
    EXPECT_EQ(DLGC_BUTTON | DLGC_RADIOBUTTON, SendMessageA(window, WM_GETDLGCODE, 0, 0));
    EXPECT_EQ(1, SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0));
    EXPECT_TRUE(button.m_style & FbsChecked);
    EXPECT_EQ(BST_CHECKED, SendMessageA(window, BM_GETCHECK, 0, 0));
    SendMessageA(window, BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(window, BM_GETCHECK, 0, 0));
    DestroyWindow(window);

    Attach(kPlainButtonStyle);
    EXPECT_EQ(1, SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0));
    EXPECT_FALSE(button.m_style & FbsChecked);
    EXPECT_NE(DLGC_BUTTON | DLGC_RADIOBUTTON, SendMessageA(window, WM_GETDLGCODE, 0, 0));
    DestroyWindow(window);

    // A toggle button answers BM_GETCHECK from its toggled state.
    Attach(kPlainButtonStyle | FbsToggle);
    Send(WM_LBUTTONDOWN, 5, 5);
    Send(WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(BST_CHECKED, SendMessageA(window, BM_GETCHECK, 0, 0));
}

TEST_F(ButtonState, SetStateAnyNonZeroIsThePressedBody)
{
    Attach(kPlainButtonStyle);
    const WPARAM pushed[] = {1, 2, 0x100};
    for (WPARAM value : pushed) {
        SCOPED_TRACE(value);
        // Any nonzero BM_SETSTATE sets both the pressed part and the hot part to the body, and 0
        // clears both.
        EXPECT_EQ(1, SendMessageA(window, BM_SETSTATE, value, 0));
        EXPECT_EQ(PartBody, button.m_pressedPart);
        EXPECT_EQ(PartBody, button.m_hoverPart);
        SendMessageA(window, BM_SETSTATE, 0, 0);
        EXPECT_EQ(PartNone, button.m_pressedPart);
        EXPECT_EQ(PartNone, button.m_hoverPart);
    }
}

TEST_F(ButtonState, DisablingAHotButtonTurnsItCold)
{
    Attach(kPlainButtonStyle);
    Send(WM_MOUSEMOVE, 5, 5);
    ASSERT_EQ(PartBody, button.m_hoverPart);
    // Only the style bit is changed; the button turns cold after the pump.
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | WS_DISABLED);
    PumpMessages();
    EXPECT_EQ(PartNone, button.m_hoverPart);
    // Mouse messages to a disabled button change nothing.
    Send(WM_MOUSEMOVE, 5, 5);
    Send(WM_LBUTTONDOWN, 5, 5);
    Send(WM_LBUTTONUP, 5, 5);
    EXPECT_EQ(PartNone, button.m_hoverPart);
    EXPECT_EQ(PartNone, button.m_pressedPart);
    EXPECT_EQ(0, Clicks());
}

TEST_F(ButtonState, AFocusedButtonStaysHotAfterItsClickAnUnfocusedOneTurnsCold)
{
    struct Case {
        const char* name;
        DWORD style;
        bool hot;
    } cases[] = {{"command button", kCommandButtonStyle, true}, {"view button", kViewButtonStyle, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attach(c.style);
        POINT centre = {kW / 2, kH / 2};
        ClientToScreen(window, &centre);
        // The real pointer is put on the centre because the check posted by the release compares
        // against where the pointer really is.
        SetCursorPos(centre.x, centre.y);
        // The pointer's own move enters the button first.
        testutil::PumpUntil([&] { return button.m_hoverPart == PartBody; }, 1000);
        Send(WM_MOUSEMOVE, kW / 2, kH / 2);
        Send(WM_LBUTTONDOWN, kW / 2, kH / 2);
        Send(WM_LBUTTONUP, kW / 2, kH / 2);
        // The check the release posted, looked at before anything else arrives (Wine's
        // ReleaseCapture queues a pointer move of its own, which enters the button afresh).
        SendMessageA(window, g_checkMousePosMsg, 0, 0);
        EXPECT_EQ(c.hot ? PartBody : PartNone, button.m_hoverPart);
        EXPECT_EQ(c.hot, GetCapture() == window);
        EXPECT_EQ(c.hot, GetFocus() == window);
        // The pointer is parked, the capture released and the window destroyed so that the next
        // case starts with a cold button.
        ParkCursor();
        ReleaseCapture();
        DestroyWindow(window);
    }
}

TEST_F(ButtonState, HidingForgetsTheParts)
{
    Attach(kPlainButtonStyle);
    Send(WM_LBUTTONDOWN, 5, 5);
    // Hiding the button in the middle of a press clears both parts and gives up the capture.
    ShowWindow(window, SW_HIDE);
    EXPECT_EQ(PartNone, button.m_hoverPart);
    EXPECT_EQ(PartNone, button.m_pressedPart);
    EXPECT_NE(window, GetCapture());
}

TEST_F(ButtonState, ResizingMakesANewCanvas)
{
    Attach(kPlainButtonStyle);
    SetWindowPos(window, nullptr, 0, 0, 90, 30, SWP_NOMOVE | SWP_NOZORDER);
    // The canvas bitmap follows the new client size of 90 by 30.
    const SIZE size = GetBitmapSize(button.canvas());
    EXPECT_EQ(90, size.cx);
    EXPECT_EQ(30, size.cy);
}

// The menu loop runs modally inside the press; a thread timer answers it.
HWND g_menuOwner = nullptr;
// g_chooseFirst tells AnswerMenu whether to pick the menu's first item or close the menu with no
// choice.
bool g_chooseFirst = false;

// This runs inside the modal menu loop started by the press. Killing its own timer makes it fire
// once. Down then Enter, sent as synthetic key input, chooses the first item, and EndMenu closes
// the menu without a choice.
void CALLBACK AnswerMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (g_chooseFirst) {
        keybd_event(VK_DOWN, 0, 0, 0);
        keybd_event(VK_DOWN, 0, KEYEVENTF_KEYUP, 0);
        keybd_event(VK_RETURN, 0, 0, 0);
        keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
    } else {
        EndMenu();
    }
}

TEST_F(ButtonState, DropDownPostsTheChosenCommandOrNothing)
{
    Attach(kPlainButtonStyle);
    ASSERT_EQ(1, button.SetMenu(GetModuleHandleA(nullptr), IDM_CONVERT, 0, -1));
    // The synthetic keys go to the foreground window, so the host is brought forward for the menu
    // to receive them.
    SetForegroundWindow(host.hwnd());
    for (bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "chosen" : "nothing");
        host.commands.clear();
        g_chooseFirst = choose;
        SetTimer(nullptr, 0, 200, AnswerMenu);
        // Send returns only after the menu loop has ended, because the loop runs inside the
        // handling of WM_LBUTTONDOWN.
        EXPECT_EQ(1, Send(WM_LBUTTONDOWN, kW - 3, 5));
        PumpMessages();
        if (choose) {
            ASSERT_EQ(1u, host.commands.size());
            EXPECT_EQ(static_cast<WPARAM>(ID_CONVERT_SELECTION), host.commands[0].wParam);
            // The chosen item arrives as a menu command: its id alone in wParam, with lParam 0.
            EXPECT_EQ(0, host.commands[0].lParam);
        } else {
            EXPECT_TRUE(host.commands.empty());
        }
        EXPECT_EQ(PartNone, button.m_hoverPart);
        EXPECT_EQ(PartNone, button.m_pressedPart);
        Send(WM_LBUTTONUP, kW - 3, 5); // the release after the menu is no click
        EXPECT_EQ(choose ? 1u : 0u, host.commands.size());
    }
}

int g_pauses = 0;
// The button's pause hook is replaced by this counter through SetButtonPause; the old hook is put
// back at the end of the test.
void WINAPI CountPause(DWORD)
{
    ++g_pauses;
}

TEST_F(ButtonState, HeldSpacePausesOnlyWhenThePressBegins)
{
    Attach(kPlainButtonStyle);
    SetFocus(window);
    const PauseFunction old = SetButtonPause(CountPause);
    g_pauses = 0;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The first key-down, then the keyboard's auto-repeats with the previous-state bit.
        SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0x00390001);
        for (int repeat = 0; repeat < 9; ++repeat)
            SendMessageA(window, WM_KEYDOWN, VK_SPACE, 0x40390001);
        EXPECT_EQ(PartBody, button.m_pressedPart);
        EXPECT_EQ(round, g_pauses);
        SendMessageA(window, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001));
        EXPECT_EQ(PartNone, button.m_pressedPart);
        // The key-up gives one click per round, and the count is cumulative, so it equals the
        // round number.
        EXPECT_EQ(round, Clicks());
    }
    SetButtonPause(old);
}

// DrawRecorder records the alpha at every draw made while some part is hot, then draws as usual.
class DrawRecorder : public TestButton {
public:
    void Draw(HDC dc) override
    {
        if (m_hoverPart != PartNone)
            hotAlphas.push_back(m_alpha);
        TestButton::Draw(dc);
    }
    std::vector<int> hotAlphas;
};

TEST(ButtonFade, ALeaveDuringTheFadeInFadesOutFromTheOpacityReached)
{
    // The real pointer is parked first so its moves do not mix with the sent ones.
    ParkCursor();
    CommandHost host;
    DrawRecorder button;
    HWND window = host.MakeButton("&Save", kId, 10, 10, kW, kH);
    ASSERT_EQ(1, button.Attach(window, kPlainButtonStyle | FbsFade));
    SendMessageA(window, WM_MOUSEMOVE, 0, At(10, 10));
    SendMessageA(window, WM_TIMER, FadeTimer, 0);
    SendMessageA(window, WM_TIMER, FadeTimer, 0);
    ASSERT_EQ(102, button.m_alpha);
    button.hotAlphas.clear();
    SendMessageA(window, WM_MOUSEMOVE, 0, At(10, 10 + kH + 5));
    EXPECT_EQ(PartNone, button.m_hoverPart);
    // Leaving at 102 draws twice while still hot, at 102 and then 51. After that the part is none
    // and the alpha stands at 255.
    EXPECT_EQ((std::vector<int>{102, 51}), button.hotAlphas);
    EXPECT_EQ(255, button.m_alpha);
}

} // namespace
