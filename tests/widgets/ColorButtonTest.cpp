// Colour buttons on real button windows: the swatch face on the image and the canvas, the chooser
// on the body and the palette on the arrow, and the posted click that only a confirmed choice sends.
#include "controls/ColorButton.h"
#include "controls/DibSurface.h"
#include "controls/DibView.h"
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"
#include "tests/widgets/PopupDriver.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace {

// Control id for every button the host makes by default. AttachColor looks the control up by it,
// and a posted click carries it in the low word of wParam.
constexpr int kId = 1181;
// Colour the tests expect on the one-pixel border around the swatch, both in the face image and on
// the painted canvas.
constexpr COLORREF kFrame = RGB(64, 64, 64);
// Colour every button starts with. It is also the colour expected after a cancelled chooser or
// palette.
constexpr COLORREF kStart = RGB(200, 30, 90);

// Every WM_COMMAND the host received. The host constructor, SetUp and each case clear it, so index
// 0 is the first click of the current case.
std::vector<MSG> g_commands;

// WM_COMMAND is stored and answered with 0 instead of being passed on. Only wParam and lParam are
// checked later, so the stored time and point stay zero.
LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) {
        MSG m = {hwnd, msg, wParam, lParam, 0, {0, 0}};
        g_commands.push_back(m);
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// A visible top-level window that keeps every command it is sent or posted.
class RecordingHost {
public:
    RecordingHost()
    {
        // The class is registered once per process, and later hosts reuse it. The result of
        // RegisterClassA is not checked.
        static bool registered = false;
        if (!registered) {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = RecordingProc;
            wc.hInstance = GetModuleHandleA(nullptr);
            wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            wc.lpszClassName = "OmbrixColorButtonHost";
            RegisterClassA(&wc);
            registered = true;
        }
        // The host is a visible top-level window, so it can hold the activation the popup tests
        // depend on. Pumping lets creation messages settle, and clearing afterwards keeps them out
        // of the count.
        m_hwnd = CreateWindowExA(0, "OmbrixColorButtonHost", "colour host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60,
                                 320, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        testutil::PumpMessages();
        g_commands.clear();
    }
    // Destroying the host also destroys any button a test left alive. Pumping then drains what is
    // still queued for this thread before the next test.
    ~RecordingHost()
    {
        DestroyWindow(m_hwnd);
        testutil::PumpMessages();
    }
    HWND hwnd() const { return m_hwnd; }
    // The id passed as the menu handle becomes the child's control id. Callers destroy the
    // returned window themselves.
    HWND MakeButton(int width, int height, int id = kId)
    {
        return CreateWindowExA(0, "BUTTON", "Color", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, width, height, m_hwnd,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
    }

private:
    HWND m_hwnd = nullptr;
};

// Returns CLR_INVALID when the bitmap cannot be read, so a comparison with a real colour fails
// instead of reading a missing view. The pixel bytes are blue, green, red, which is why p[2] is
// the red channel.
COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    DibView view;
    if (!ReadDibView(bitmap, view))
        return CLR_INVALID;
    const uint8_t* p = view.Pixel(x, y);
    return RGB(p[2], p[1], p[0]);
}

// What the stand-in for the colour chooser saw and answers.
struct ChooserCall {
    // Copy of the structure as the button passed it. It is taken before rgbResult is written, so
    // it still holds the button's starting colour.
    CHOOSECOLORA request;
    // Whether all 16 custom colour entries were white on entry, measured before they are
    // overwritten.
    bool customAllWhite;
};
std::vector<ChooserCall> g_chooserCalls;
// What the chooser returns. When it is FALSE, rgbResult is left untouched, as a cancelled dialog
// would leave it.
BOOL g_chooserConfirms = TRUE;
COLORREF g_chooserColor = RGB(1, 2, 3);

// Every opening overwrites the custom entries with distinct greys (i, i, i). A later opening that
// again finds all 16 white therefore shows the greys did not survive into it.
BOOL WINAPI FakeChooser(LPCHOOSECOLORA choose)
{
    bool white = true;
    for (int i = 0; i < 16; ++i) {
        white = white && choose->lpCustColors[i] == RGB(255, 255, 255);
        choose->lpCustColors[i] = RGB(i, i, i); // a user defining custom colours
    }
    // Recorded before rgbResult is set, so the copy keeps the colour the button asked for.
    g_chooserCalls.push_back({*choose, white});
    if (g_chooserConfirms)
        choose->rgbResult = g_chooserColor;
    return g_chooserConfirms;
}

class ColorButtonTest : public ::testing::Test {
protected:
    // SetChooser returns the previous chooser, which TearDown puts back so later tests see the
    // original. The host member is built before SetUp runs.
    void SetUp() override
    {
        m_oldChooser = CColorButton::SetChooser(FakeChooser);
        g_chooserCalls.clear();
        g_commands.clear();
    }
    void TearDown() override { CColorButton::SetChooser(m_oldChooser); }

    // Presses and releases the left button at (x, y) of the button, as the mouse would.
    static void Press(HWND button, int x, int y)
    {
        // Both messages are sent, not posted, so the chooser runs inside these calls, before Press
        // returns.
        SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // The commands that reached the host once every posted message was delivered.
    static size_t Clicks()
    {
        // The button posts its click, so the queue must be pumped before counting, or a pending
        // click is missed.
        testutil::PumpMessages();
        return g_commands.size();
    }

    RecordingHost host;
    ChooseColorFunction m_oldChooser = nullptr;
};

TEST_F(ColorButtonTest, FaceIsAFramedSwatchSizedFromTheClientArea)
{
    // face is the expected image size. At 60 x 22 the drop-down face is 35 x 14 and the plain one
    // 47 x 14: 12 pixels narrower for the arrow part. Width 26 is the last drop-down width with a
    // face (1 x 1), and height 8 leaves none.
    struct Case {
        const char* name;
        int width, height;
        bool dropDown;
        SIZE face; // {0, 0}: no room for a face
    } cases[] = {
        {"drop-down", 60, 22, true, {35, 14}},
        {"plain", 60, 22, false, {47, 14}},
        {"smallest drop-down face", 26, 9, true, {1, 1}},
        {"drop-down too narrow", 25, 22, true, {0, 0}},
        {"plain too narrow", 13, 22, false, {0, 0}},
        {"too low", 60, 8, true, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COLORREF color = kStart;
        HWND window = host.MakeButton(c.width, c.height);
        // Both kinds are built on each pass, and the reference picks one, so the same checks run
        // on either class.
        CDropDownColorButton dropDown;
        CColorButton plain;
        CColorButton& button = c.dropDown ? dropDown : plain;
        // The button keeps the pointer to color, so later writes to the variable reach it.
        ASSERT_EQ(1, button.AttachColor(host.hwnd(), kId, &color));
        EXPECT_EQ(&color, button.color());
        if (c.dropDown)
            EXPECT_EQ(DWORD(FbsImage | FbsDropDown | FbsGradient | FbsAlwaysRaised | FbsMenuLeftAlign), button.style());
        else
            EXPECT_EQ(kColorButtonStyle, button.style());

        const SIZE size = GetBitmapSize(button.image());
        EXPECT_EQ(c.face.cx, size.cx);
        EXPECT_EQ(c.face.cy, size.cy);
        // Only faces of at least 3 x 3 have an interior to check. For 35 x 14, right is 34 and
        // bottom is 13. The checks cover the four corners, the top middle (17, 0) and the left
        // middle (0, 6) as frame, and (1, 1) and (33, 12) as swatch.
        if (c.face.cx > 2 && c.face.cy > 2) {
            const int right = c.face.cx - 1, bottom = c.face.cy - 1;
            for (POINT edge : {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom},
                               POINT{right / 2, 0}, POINT{0, bottom / 2}})
                EXPECT_EQ(kFrame, PixelOf(button.image(), edge.x, edge.y));
            EXPECT_EQ(kStart, PixelOf(button.image(), 1, 1));
            EXPECT_EQ(kStart, PixelOf(button.image(), right - 1, bottom - 1));
        }
        // Each case destroys its button, so the host holds only one child with kId when the next
        // case attaches.
        DestroyWindow(window);
    }
}

TEST_F(ColorButtonTest, CanvasShowsTheSwatchLeftOfTheArrowAndFollowsUpdateFace)
{
    COLORREF color = kStart;
    HWND window = host.MakeButton(60, 22);
    CDropDownColorButton button;
    ASSERT_EQ(1, button.AttachColor(host.hwnd(), kId, &color));
    // The canvas is read only after this paint has drawn into it.
    button.Redraw(false);

    // Read the canvas the button painted into.
    auto inner = [&](COLORREF wanted) {
        DibView view;
        RECT bounds = {60, 22, 0, 0};
        int count = 0;
        EXPECT_TRUE(ReadDibView(button.canvas(), view));
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 60; ++x) {
                const uint8_t* p = view.Pixel(x, y);
                if (RGB(p[2], p[1], p[0]) != wanted)
                    continue;
                ++count;
                bounds = {std::min<LONG>(bounds.left, x), std::min<LONG>(bounds.top, y),
                          std::max<LONG>(bounds.right, x + 1), std::max<LONG>(bounds.bottom, y + 1)};
            }
        EXPECT_EQ((35 - 2) * (14 - 2), count);
        return bounds;
    };
    RECT swatch = inner(kStart);
    EXPECT_EQ(33, swatch.right - swatch.left);
    EXPECT_EQ(12, swatch.bottom - swatch.top);
    // swatch.right + 1 is one past the right frame column, and it must stay clear of the last 13
    // columns.
    EXPECT_LE(swatch.right + 1, 60 - 13); // clear of the arrow part
    // Compares the rows above the top frame row with the rows below the bottom one. For 14 rows in
    // 22 the margins are 4 and 4, and an odd split of 1 is allowed.
    EXPECT_LE(std::abs((swatch.top - 1) - (22 - (swatch.bottom + 1))), 1); // centred vertically
    const int midY = (swatch.top + swatch.bottom) / 2;
    auto canvasAt = [&](int x, int y) { return PixelOf(button.canvas(), x, y); };
    // swatch.right and swatch.bottom are exclusive bounds, so those columns and rows are already
    // the frame.
    EXPECT_EQ(kFrame, canvasAt(swatch.left - 1, midY));
    EXPECT_EQ(kFrame, canvasAt(swatch.right, midY));
    EXPECT_EQ(kFrame, canvasAt(swatch.left + 3, swatch.top - 1));
    EXPECT_EQ(kFrame, canvasAt(swatch.left + 3, swatch.bottom));

    // A dialog that sets the colour itself rebuilds the face; the next paint shows it.
    color = RGB(10, 220, 40);
    button.UpdateFace();
    button.Redraw(false);
    RECT changed = inner(RGB(10, 220, 40));
    EXPECT_EQ(swatch.left, changed.left);
    EXPECT_EQ(swatch.top, changed.top);
    DestroyWindow(window);
}

TEST_F(ColorButtonTest, MissingControlAttachesNothing)
{
    COLORREF color = kStart;
    CDropDownColorButton button;
    // No child has id 4242. The attach fails with 0 and keeps neither the window, the colour
    // pointer nor an image.
    EXPECT_EQ(0, button.AttachColor(host.hwnd(), 4242, &color));
    EXPECT_EQ(nullptr, button.hwnd());
    EXPECT_EQ(nullptr, button.color());
    EXPECT_EQ(nullptr, button.image());
}

TEST_F(ColorButtonTest, BodyOpensTheChooserAndOnlyAConfirmedChoicePostsOneClick)
{
    COLORREF color = kStart;
    HWND window = host.MakeButton(60, 22);
    CDropDownColorButton button;
    ASSERT_EQ(1, button.AttachColor(host.hwnd(), kId, &color));

    // The cases run in order on one button. The third confirms the colour the second already set
    // and still expects one click, so the click does not depend on the colour changing.
    struct Case {
        const char* name;
        BOOL confirm;
        COLORREF answer;
        COLORREF after;
        size_t clicks;
    } cases[] = {
        {"cancelled", FALSE, RGB(9, 9, 9), kStart, 0},
        {"confirmed", TRUE, RGB(1, 2, 3), RGB(1, 2, 3), 1},
        {"confirmed, the same colour", TRUE, RGB(1, 2, 3), RGB(1, 2, 3), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_chooserCalls.clear();
        g_commands.clear();
        g_chooserConfirms = c.confirm;
        g_chooserColor = c.answer;
        const COLORREF before = color;
        // (5, 5) lies on the body, well left of the arrow part.
        Press(window, 5, 5);
        // The chooser has already run inside Press, but the click is only queued.
        EXPECT_TRUE(g_commands.empty()); // posted, not sent

        ASSERT_EQ(1u, g_chooserCalls.size());
        const CHOOSECOLORA& seen = g_chooserCalls[0].request;
        EXPECT_EQ(sizeof(CHOOSECOLORA), seen.lStructSize);
        EXPECT_EQ(window, seen.hwndOwner);
        // CC_RGBINIT makes the chooser start from rgbResult, which must be the colour before this
        // press.
        EXPECT_EQ(before, seen.rgbResult);
        EXPECT_EQ(DWORD(CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR), seen.Flags);
        EXPECT_EQ(nullptr, seen.lpfnHook);
        EXPECT_EQ(nullptr, seen.lpTemplateName);
        // The previous case's chooser wrote greys into the custom entries, yet each opening must
        // see them all white again.
        EXPECT_TRUE(g_chooserCalls[0].customAllWhite); // also after the last opening defined some

        EXPECT_EQ(c.after, color);
        // (2, 2) lies inside the face's one-pixel frame, so it shows the swatch colour.
        EXPECT_EQ(c.after, PixelOf(button.image(), 2, 2));
        // ASSERT, so that g_commands[0] is never read when no click arrived.
        ASSERT_EQ(c.clicks, Clicks());
        if (c.clicks) {
            EXPECT_EQ(MAKEWPARAM(kId, BN_CLICKED), g_commands[0].wParam);
            EXPECT_EQ(reinterpret_cast<LPARAM>(window), g_commands[0].lParam);
        }
    }
    DestroyWindow(window);
}

// Runs steps from a timer while the button's popup loop runs, one per tick once the popup is up,
// and notes every popup window seen. A popup still open long after the last step is closed.
class ArrowDriver {
public:
    // Only one driver exists at a time, reached through s_current. A thread timer with no window
    // has its callback run by any loop that dispatches WM_TIMER, including the popup's own loop.
    ArrowDriver(CDropDownColorButton& button, std::vector<std::function<void(CPalettePopup&)>> steps)
        : m_button(button), m_steps(std::move(steps))
    {
        s_current = this;
        m_start = GetTickCount();
        m_timer = SetTimer(nullptr, 0, 20, Tick);
    }
    ~ArrowDriver()
    {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    bool timedOut() const { return m_timedOut; }
    size_t popupsSeen() const { return m_popups.size(); }
    size_t stepsDone() const { return m_next; }

private:
    // Nothing happens until the button reports a popup with a window. From then on, each tick
    // records the popup's handle and runs one step. After the last step, a popup still open 5000
    // ms after the driver was built is marked as timed out and ended with 0. Unsigned tick
    // subtraction stays correct across a wrap of GetTickCount.
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ArrowDriver* self = s_current;
        CPalettePopup* popup = self ? self->m_button.openPopup() : nullptr;
        if (!popup || !popup->m_hWnd)
            return;
        self->m_popups.insert(popup->m_hWnd);
        if (self->m_next < self->m_steps.size()) {
            self->m_steps[self->m_next++](*popup);
        } else if (GetTickCount() - self->m_start > 5000) {
            self->m_timedOut = true;
            popup->EndPopup(0);
        }
    }

    // The timer callback carries no user data, hence the static pointer. The destructor clears it,
    // so a stray tick does nothing.
    static inline ArrowDriver* s_current = nullptr;
    CDropDownColorButton& m_button;
    std::vector<std::function<void(CPalettePopup&)>> m_steps;
    std::set<HWND> m_popups;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
    DWORD m_start = 0;
    bool m_timedOut = false;
};

struct ArrowRun {
    size_t done;
    size_t popups;
    bool timedOut;
};

// Notes when this thread's windows lose the activation to another program.
bool g_activationLost = false;

// A WH_CALLWNDPROC hook sees every message sent to this thread's windows. WM_ACTIVATEAPP with
// wParam FALSE means the thread is losing the activation.
LRESULT CALLBACK WatchActivation(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_ACTIVATEAPP && !message->wParam)
        g_activationLost = true;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Presses the arrow of the 60-pixel button and runs the steps in its popup. On a display shared
// with other test programs their windows can take the activation, which cancels the popup on its
// own: such an opening is tried again a little later, after reset, for up to 20 seconds.
ArrowRun PressArrow(CDropDownColorButton& button, HWND window, const std::vector<std::function<void(CPalettePopup&)>>& steps,
                    const std::function<void()>& reset)
{
    ArrowRun run = {};
    // The hook is limited to this thread and removed once the attempts end.
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, WatchActivation, nullptr, GetCurrentThreadId());
    const DWORD start = GetTickCount();
    // The first attempt always runs. Later attempts run only while less than 20000 ms have passed
    // since start. If time runs out, the last attempt's result is returned.
    for (int attempt = 0; attempt == 0 || GetTickCount() - start < 20000; ++attempt) {
        // The predicate never holds, so this pumps messages for the full 500 ms before retrying.
        if (attempt)
            testutil::PumpUntil([] { return false; }, 500);
        // Restores the test's state, so a half-finished attempt leaves nothing behind.
        reset();
        g_activationLost = false;
        // A new driver per attempt starts again from the first step. It is destroyed at the end of
        // the pass, which kills its timer.
        ArrowDriver driver(button, steps);
        // x = 57, three pixels from the right edge of the 60-pixel button, lies on the arrow part.
        // The sends return only after the popup's loop has ended.
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60 - 3, 5));
        SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(60 - 3, 5));
        // Read before the driver goes out of scope.
        run = {driver.stepsDone(), driver.popupsSeen(), driver.timedOut()};
        // A run that finished all steps but lost the activation is retried like an unfinished one.
        if (run.timedOut || (run.done == steps.size() && !g_activationLost))
            break;
    }
    UnhookWindowsHookEx(hook);
    return run;
}

TEST_F(ColorButtonTest, ArrowOpensThePaletteUnderTheButtonAndOnlyAnAcceptPostsOneClick)
{
    using popuptest::Key;
    using popuptest::MouseOnCell;
    struct Case {
        const char* name;
        std::function<void(CPalettePopup&)> answer;
        COLORREF after;
        size_t clicks;
    } cases[] = {
        {"a cell clicked", [](CPalettePopup& p) {
             MouseOnCell(p, WM_LBUTTONDOWN, 21);
             MouseOnCell(p, WM_LBUTTONUP, 21);
         }, g_paletteColors[21], 1},
        {"Esc", [](CPalettePopup&) { Key(VK_ESCAPE); }, kStart, 0},
        {"the popup's own colour accepted", [](CPalettePopup&) { Key(VK_RETURN); }, kStart, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COLORREF color = kStart;
        HWND window = host.MakeButton(60, 22);
        CDropDownColorButton button;
        ASSERT_EQ(1, button.AttachColor(host.hwnd(), kId, &color));
        RECT buttonRect = {};
        GetWindowRect(window, &buttonRect);
        ArrowRun run = PressArrow(button, window,
                                  {[&](CPalettePopup& p) {
                                       RECT popupRect = {};
                                       GetWindowRect(p.m_hWnd, &popupRect);
                                       EXPECT_EQ(buttonRect.left - 1, popupRect.left);
                                       EXPECT_EQ(buttonRect.bottom, popupRect.top);
                                       EXPECT_EQ(GetParent(window), GetWindow(p.m_hWnd, GW_OWNER));
                                       EXPECT_EQ(PartArrow, button.pressedPart());
                                       EXPECT_NE(window, GetCapture());
                                       EXPECT_FALSE(g_needTabControlInit);
                                   },
                                   c.answer},
                                  [&] {
                                      color = kStart;
                                      button.UpdateFace();
                                      g_commands.clear();
                                  });
        EXPECT_FALSE(run.timedOut);
        // Both steps ran: the placement checks, then this case's answer.
        EXPECT_EQ(2u, run.done);
        EXPECT_EQ(nullptr, button.openPopup());
        EXPECT_EQ(PartNone, button.pressedPart());
        EXPECT_EQ(c.after, color);
        EXPECT_EQ(c.after, PixelOf(button.image(), 2, 2));
        // The chooser list was emptied in SetUp, so this covers every attempt.
        EXPECT_TRUE(g_chooserCalls.empty()); // the arrow never opens the full chooser
        ASSERT_EQ(c.clicks, Clicks());
        if (c.clicks) {
            EXPECT_EQ(MAKEWPARAM(kId, BN_CLICKED), g_commands[0].wParam);
            EXPECT_EQ(reinterpret_cast<LPARAM>(window), g_commands[0].lParam);
        }
        DestroyWindow(window);
    }
}

TEST_F(ColorButtonTest, SecondPressOnTheArrowClosesTheOpenPopup)
{
    COLORREF color = kStart;
    HWND window = host.MakeButton(60, 22);
    CDropDownColorButton button;
    ASSERT_EQ(1, button.AttachColor(host.hwnd(), kId, &color));
    bool pressReturned = false;
    ArrowRun run = PressArrow(button, window,
                              {[&](CPalettePopup& p) {
                                  // The popup's loop dispatches the button's press like any other message.
                                  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60 - 3, 5));
                                  // Set only after the nested press has returned inside the
                                  // popup's loop.
                                  pressReturned = true;
                                  EXPECT_EQ(&p, button.openPopup()); // closing, not replaced
                              }},
                              [&] { pressReturned = false; });
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(1u, run.done);
    // One popup window was seen, so the second press did not open a new one.
    EXPECT_EQ(1u, run.popups);
    EXPECT_TRUE(pressReturned);
    EXPECT_EQ(nullptr, button.openPopup());
    EXPECT_EQ(kStart, color);
    // Closing by the arrow keeps the colour and sends no click.
    EXPECT_EQ(0u, Clicks());
    DestroyWindow(window);
}

} // namespace
