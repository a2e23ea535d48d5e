// Choosing a colour: the chooser on the body and the palette on the arrow, the posted click that
// only a confirmed choice sends, and a second press on the arrow that closes the open popup.
#include "tests/controls/ColorButtonFixture.h"

#include <windows.h>

namespace {

using namespace cbtest;

// The body press must call the colour chooser exactly once per case. It is given the button as
// owner, the current colour and fixed flags, and only a confirmed answer changes the colour and
// posts a click.
TEST_F(ColorButtonTest, BodyOpensTheChooserAndOnlyAConfirmedChoicePostsOneClick)
{
    COLORREF color = kStart;
    HWND window = host.MakeButton(60, 22);
    CDropDownColorButton button;
    // 1 means the control was found and bound to the colour variable, which the button then reads
    // and writes.
    ASSERT_EQ(1, button.AttachColor(host.hwnd(), kId, &color));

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
        // The chooser stub and the command log are shared globals, so they are cleared before each
        // case.
        g_chooserCalls.clear();
        g_commands.clear();
        g_chooserConfirms = c.confirm;
        g_chooserColor = c.answer;
        const COLORREF before = color;
        Press(window, 5, 5);
        EXPECT_TRUE(g_commands.empty()); // posted, not sent

        ASSERT_EQ(1u, g_chooserCalls.size());
        const CHOOSECOLORA& seen = g_chooserCalls[0].request;
        EXPECT_EQ(sizeof(CHOOSECOLORA), seen.lStructSize);
        EXPECT_EQ(window, seen.hwndOwner);
        // The chooser opens on the colour as it was before the press.
        EXPECT_EQ(before, seen.rgbResult);
        EXPECT_EQ(DWORD(CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR), seen.Flags);
        EXPECT_EQ(nullptr, seen.lpfnHook);
        EXPECT_EQ(nullptr, seen.lpTemplateName);
        EXPECT_TRUE(g_chooserCalls[0].customAllWhite); // also after the last opening defined some

        EXPECT_EQ(c.after, color);
        // Pixel (2, 2) lies inside the one-pixel frame, so it shows the swatch colour.
        EXPECT_EQ(c.after, PixelOf(button.image(), 2, 2));
        ASSERT_EQ(c.clicks, Clicks());
        if (c.clicks) {
            EXPECT_EQ(MAKEWPARAM(kId, BN_CLICKED), g_commands[0].wParam);
            EXPECT_EQ(reinterpret_cast<LPARAM>(window), g_commands[0].lParam);
        }
    }
    DestroyWindow(window);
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
        // Expects done to match the two steps passed to PressArrow.
        EXPECT_EQ(2u, run.done);
        EXPECT_EQ(nullptr, button.openPopup());
        EXPECT_EQ(PartNone, button.pressedPart());
        EXPECT_EQ(c.after, color);
        EXPECT_EQ(c.after, PixelOf(button.image(), 2, 2));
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
                                  pressReturned = true;
                                  EXPECT_EQ(&p, button.openPopup()); // closing, not replaced
                              }},
                              [&] { pressReturned = false; });
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(1u, run.done);
    // Only one popup is ever opened during the run.
    EXPECT_EQ(1u, run.popups);
    EXPECT_TRUE(pressReturned);
    EXPECT_EQ(nullptr, button.openPopup());
    EXPECT_EQ(kStart, color);
    EXPECT_EQ(0u, Clicks());
    DestroyWindow(window);
}

} // namespace
