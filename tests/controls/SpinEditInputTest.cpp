// The numeric edit on real edits: keys, wheel and arrow clicks step alike, and every rewrite reaches
// the owner as the edit's own change notification.
#include "tests/controls/SpinFixture.h"

#include "controls/ButtonGlyphs.h"
#include "tests/support/WindowTest.h"

#include <climits>

using namespace spintest;
using testutil::PumpMessages;

namespace {

// Rounds that another program's activation disturbed are run again, this many times at most.
constexpr int kAttempts = 5;

// Name indexes its table by the enum value, so the two orders must match.
enum class Input { CtrlUp, CtrlDown, WheelUp, WheelDown, CtrlWheelUp, CtrlWheelDown, ArrowUp, ArrowDown };

const char* Name(Input input)
{
    static const char* names[] = {"Ctrl+Up", "Ctrl+Down", "wheel up", "wheel down",
                                  "Ctrl+wheel up", "Ctrl+wheel down", "up arrow", "down arrow"};
    return names[static_cast<int>(input)];
}

void Send(CSpinEdit& spin, Input input)
{
    switch (input) {
    case Input::CtrlUp:
    case Input::CtrlDown: {
        // The ctrl object lives only until the end of this case's block, around the key message.
        CtrlDown ctrl;
        spin.SendMessage(WM_KEYDOWN, input == Input::CtrlUp ? VK_UP : VK_DOWN, 1);
        break;
    }
    case Input::WheelUp:
        spin.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        break;
    case Input::WheelDown:
        spin.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
        break;
    case Input::CtrlWheelUp:
        // With Ctrl held, a delta of 60 steps once, the same as a full 120 notch without Ctrl.
        spin.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 60), 0);
        break;
    case Input::CtrlWheelDown:
        spin.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-60)), 0);
        break;
    case Input::ArrowUp:
        ClickButton(spin.m_up.hwnd());
        break;
    case Input::ArrowDown:
        ClickButton(spin.m_down.hwnd());
        break;
    }
    // The pump delivers the notifications that the step posts before a test reads them.
    PumpMessages();
}

constexpr Input kUps[] = {Input::CtrlUp, Input::WheelUp, Input::CtrlWheelUp, Input::ArrowUp};
constexpr Input kDowns[] = {Input::CtrlDown, Input::WheelDown, Input::CtrlWheelDown, Input::ArrowDown};

TEST(SpinInput, ArrowsSitInsideTheRightEdge)
{
    SpinHost host;
    RECT client = {};
    host.first.GetClientRect(&client);
    // The arrows are SM_CXHTHUMB + 1 pixels wide, flush with the right edge of the client area.
    const int thumb = GetSystemMetrics(SM_CXHTHUMB);
    const struct {
        HWND arrow;
        int top;
        int height;
        int id;
    } arrows[] = {{host.first.m_up.hwnd(), 0, client.bottom / 2, IdSpinUp},
                  {host.first.m_down.hwnd(), client.bottom / 2, client.bottom - client.bottom / 2, IdSpinDown}};
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.id);
        ASSERT_NE(nullptr, a.arrow);
        EXPECT_EQ(host.first.m_hWnd, GetParent(a.arrow));
        EXPECT_EQ(a.id, GetDlgCtrlID(a.arrow));
        RECT r = {};
        GetWindowRect(a.arrow, &r);
        MapWindowPoints(nullptr, host.first.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(client.right - thumb - 1, r.left);
        EXPECT_EQ(client.right, r.right);
        EXPECT_EQ(a.top, r.top);
        EXPECT_EQ(a.height, r.bottom - r.top);
    }
    // The edit has WS_CLIPCHILDREN, so its own painting leaves the arrow windows alone.
    EXPECT_TRUE(host.first.GetStyle() & WS_CLIPCHILDREN);
    EXPECT_EQ(host.first.m_up.image(), ButtonGlyphs().m_upGlyph.get());
    EXPECT_EQ(host.first.m_down.image(), ButtonGlyphs().m_downGlyph.get());
}

TEST(SpinInput, KeysWheelAndArrowsStepAlike)
{
    const struct {
        const char* start;
        const Input* inputs;
        const char* expected;
        std::pair<int, int> selection;
    } cases[] = {
        {"12", kUps, "15", {0, 2}},
        {"12", kDowns, "5", {0, 1}},
        {"-12", kUps, "-5", {0, 2}},
        {"-12", kDowns, "-15", {0, 3}},
        {"50%", kUps, "55%", {0, 2}},
        {"97", kUps, "100", {0, 3}},
        {"3%", kDowns, "0%", {0, 1}},
    };
    SpinHost host;
    host.first.m_min = -100;
    host.first.m_step = 5;
    host.first.m_wheelStep = 5;
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) {
            const Input input = c.inputs[i];
            SCOPED_TRACE(std::string(c.start) + ", " + Name(input));
            // The focus starts elsewhere; an arrow gives it to the edit, which must keep it.
            for (int attempt = 0; attempt < kAttempts; ++attempt) {
                host.Focus(host.hwnd());
                host.SetText(host.first, c.start);
                Send(host.first, input);
                // A round is repeated only when the edit reports that it lost the focus.
                if (!host.LostFocus(kFirstId))
                    break;
            }
            EXPECT_EQ(c.expected, host.Text(host.first));
            // One rewrite, told as an ordinary change of the edit.
            EXPECT_EQ(std::vector<std::string>{c.expected}, host.Changes(kFirstId));
            EXPECT_EQ(c.selection, host.Selection(host.first));
        }
    }
}

TEST(SpinInput, WheelCountsWholeNotches)
{
    SpinHost host;
    host.first.m_wheelStep = 5;
    const struct {
        const char* start;
        WPARAM wParam;
        const char* expected;
    } cases[] = {
        {"12", MAKEWPARAM(0, 240), "20"},
        {"12", MAKEWPARAM(MK_CONTROL, 120), "20"},
        {"150", MAKEWPARAM(0, 60), "100"}, // no notch: clamped and rewritten only
        {"  7x", MAKEWPARAM(0, 119), "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        host.SetText(host.first, c.start);
        EXPECT_EQ(0, host.first.SendMessage(WM_MOUSEWHEEL, c.wParam, 0));
        PumpMessages();
        EXPECT_EQ(c.expected, host.Text(host.first));
        EXPECT_EQ(std::vector<std::string>{c.expected}, host.Changes(kFirstId));
    }
}

TEST(SpinInput, KeysWithoutCtrlAndOtherKeysAreTheEdits)
{
    SpinHost host;
    host.SetText(host.first, "50");
    // Up and Down without Ctrl, and Ctrl with other keys such as Home, neither step nor rewrite.
    host.first.SendMessage(WM_KEYDOWN, VK_UP, 1);
    host.first.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    {
        CtrlDown ctrl;
        host.first.SendMessage(WM_KEYDOWN, VK_HOME, 1);
    }
    PumpMessages();
    EXPECT_EQ("50", host.Text(host.first));
    EXPECT_TRUE(host.Changes(kFirstId).empty());
}

TEST(SpinInput, FocusLossRewritesBeforeTheOwnerHearsOfIt)
{
    SpinHost host;
    bool focused = false;
    for (int attempt = 0; attempt < kAttempts && !focused; ++attempt) {
        host.Focus(host.first.m_hWnd);
        // A text the owner sets stays as set until the next step or focus loss.
        host.SetText(host.first, "150");
        // The loop ends once the focus really lands in the first edit.
        focused = GetFocus() == host.first.m_hWnd;
    }
    ASSERT_TRUE(focused);
    EXPECT_EQ("150", host.Text(host.first));
    host.second.SetFocus();
    PumpMessages();
    // On focus loss, 150 is clamped to 100.
    EXPECT_EQ("100", host.Text(host.first));
    std::vector<WORD> codes;
    for (const Note& note : host.notes)
        if (note.id == kFirstId && note.code != EN_UPDATE)
            codes.push_back(note.code);
    ASSERT_EQ(2u, codes.size());
    // The rewrite's EN_CHANGE comes before EN_KILLFOCUS, so the owner sees the clamped text by the
    // time it hears of the focus loss.
    EXPECT_EQ(EN_CHANGE, codes[0]);
    EXPECT_EQ(EN_KILLFOCUS, codes[1]);
}

TEST(SpinInput, ArrowClickTakesTheFocusAndTheOtherEditIsNormalised)
{
    SpinHost host;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        host.SetText(host.first, "40");
        host.Focus(host.second.m_hWnd);
        host.SetText(host.second, "-7");
        // A round in which the second edit did not get the focus is run again.
        if (GetFocus() != host.second.m_hWnd)
            continue;
        ClickButton(host.first.m_down.hwnd());
        PumpMessages();
        if (!host.LostFocus(kFirstId))
            break;
    }
    EXPECT_EQ(host.first.m_hWnd, GetFocus());
    // 40 - 1 = 39, and the second edit's -7 is raised to 0 when it loses the focus to the click.
    EXPECT_EQ("39", host.Text(host.first));
    EXPECT_EQ("0", host.Text(host.second));
    EXPECT_EQ(std::vector<std::string>{"39"}, host.Changes(kFirstId));
    EXPECT_EQ(std::vector<std::string>{"0"}, host.Changes(kSecondId));
}

TEST(SpinInput, StepsStartedByTheChangeNotificationDoNothing)
{
    SpinHost host;
    host.SetText(host.first, "12");
    // A Step started from inside the change notification is ignored, so the text stays at 12 + 1 =
    // 13 with a single change.
    host.onNote = [&](const Note& note) {
        if (note.code == EN_CHANGE)
            host.first.Step(10);
    };
    Send(host.first, Input::CtrlUp);
    EXPECT_EQ("13", host.Text(host.first));
    EXPECT_EQ(std::vector<std::string>{"13"}, host.Changes(kFirstId));
    // m_normalizing is expected to read 1 once the nested step has been refused.
    EXPECT_EQ(1, host.first.m_normalizing);
}

TEST(SpinInput, HugeNumbersAndStepsStayInRange)
{
    SpinHost host;
    host.first.m_max = 10000;
    // The oversized text is clamped to the new maximum of 10000 as part of the step.
    host.SetText(host.first, "99999999999");
    Send(host.first, Input::CtrlUp);
    EXPECT_EQ("10000", host.Text(host.first));
    host.first.m_min = INT_MIN;
    host.first.m_max = INT_MAX;
    host.first.m_step = INT_MIN;
    host.SetText(host.first, "-2147483648");
    // Adding INT_MIN to INT_MIN saturates and stays at INT_MIN.
    Send(host.first, Input::ArrowUp);
    EXPECT_EQ("-2147483648", host.Text(host.first));
    Send(host.first, Input::ArrowDown); // -INT_MIN saturates to INT_MAX: INT_MAX * (-1 + 1)
    EXPECT_EQ("0", host.Text(host.first));
    host.first.m_wheelStep = INT_MAX;
    // 0 plus INT_MAX for one notch reaches INT_MAX without overflow.
    Send(host.first, Input::WheelUp);
    EXPECT_EQ("2147483647", host.Text(host.first));
}

TEST(SpinInput, ArrowsFollowTheEditsEnabledState)
{
    SpinHost host;
    // The arrows are disabled and enabled together with the edit.
    host.first.EnableWindow(FALSE);
    EXPECT_FALSE(IsWindowEnabled(host.first.m_up.hwnd()));
    EXPECT_FALSE(IsWindowEnabled(host.first.m_down.hwnd()));
    EXPECT_FALSE(host.first.IsWindowEnabled());
    host.first.EnableWindow(TRUE);
    EXPECT_TRUE(IsWindowEnabled(host.first.m_up.hwnd()));
    EXPECT_TRUE(IsWindowEnabled(host.first.m_down.hwnd()));
    EXPECT_TRUE(host.first.IsWindowEnabled());
}

TEST(SpinInput, AnObjectThatGoesFirstLeavesAPlainEdit)
{
    testutil::HostWindow parent;
    HWND edit = CreateWindowExA(0, "EDIT", "12", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, parent.hwnd(), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    HWND up = nullptr;
    {
        CSpinEdit spin;
        ASSERT_TRUE(spin.SubclassWindow(edit));
        // OnCreate is called by hand because subclassing an existing edit sends no create message.
        spin.OnCreate();
        up = spin.m_up.hwnd();
    }
    {
        CtrlDown ctrl;
        SendMessageA(edit, WM_KEYDOWN, VK_UP, 1);
    }
    // After the object is gone, Ctrl+Up, a command from the up arrow's id and a click on that
    // arrow all leave the text at "12".
    SendMessageA(edit, WM_COMMAND, IdSpinUp, reinterpret_cast<LPARAM>(up));
    ClickButton(up);
    PumpMessages();
    char text[16] = "";
    GetWindowTextA(edit, text, sizeof(text));
    EXPECT_STREQ("12", text);
    DestroyWindow(edit);
}

} // namespace
