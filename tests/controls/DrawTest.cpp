// The flat button's paint checked pixel by pixel on the canvas (and on the window for the
// disabled look, which only the window shows).
#include "tests/controls/ButtonFixture.h"

#include "bitmaps/ColorSpace.h"
#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"
#include "res/resource.h"
#include "tests/support/WindowTest.h"

using namespace fbtest;

namespace {

constexpr int kW = 75;
constexpr int kH = 23;

class ButtonDraw : public ::testing::Test {
protected:
    void Attach(DWORD style, const char* text = "", DWORD windowStyle = BS_PUSHBUTTON | WS_TABSTOP, int w = kW,
                int h = kH)
    {
        window = host.MakeButton(text, 7, 10, 10, w, h, windowStyle);
        ASSERT_EQ(1, button.Attach(window, style));
        Paint();
    }
    void Paint() { button.Redraw(false); }
    void SetParts(ButtonPart hover, ButtonPart pressed)
    {
        button.m_hoverPart = hover;
        button.m_pressedPart = pressed;
        Paint();
    }
    COLORREF At(int x, int y) const
    {
        DibView view;
        EXPECT_TRUE(ReadDibView(button.canvas(), view));
        const uint8_t* p = view.Pixel(x, y);
        return RGB(p[2], p[1], p[0]);
    }
    // The top-left corner of the black pixels inside the border rows and columns.
    POINT FirstBlack() const
    {
        POINT corner = {-1, -1};
        for (int y = 1; y < kH - 1; ++y)
            for (int x = 1; x < kW - 1; ++x)
                if (At(x, y) == 0) {
                    if (corner.y < 0)
                        corner.y = y;
                    if (corner.x < 0 || x < corner.x)
                        corner.x = x;
                }
        return corner;
    }
    // How many window pixels (read back from the screen) have the colour.
    int OnScreen(COLORREF colour) const
    {
        HDC dc = GetDC(window);
        int count = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                count += GetPixel(dc, x, y) == colour;
        ReleaseDC(window, dc);
        return count;
    }

    CommandHost host;
    TestButton button;
    HWND window = nullptr;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
};

TEST_F(ButtonDraw, FlatUntilHotThenRaised)
{
    Attach(FbsText);
    EXPECT_EQ(face, At(5, 0));
    EXPECT_EQ(face, At(0, 5));
    EXPECT_EQ(face, At(kW - 1, 5));
    SetParts(PartBody, PartNone);
    EXPECT_EQ(highlight, At(5, 0));
    EXPECT_EQ(highlight, At(0, 5));
    EXPECT_EQ(shadow, At(5, kH - 1));
    EXPECT_EQ(shadow, At(kW - 1, 5));
    EXPECT_EQ(face, At(5, 1)); // no shading without FbsGradient
}

TEST_F(ButtonDraw, ShadingBandsGoWhileThePressedBodySinks)
{
    Attach(kPlainButtonStyle);
    EXPECT_EQ(highlight, At(5, 0)); // always raised
    EXPECT_EQ(AdjustLightness(80, face) == face, At(5, 1) == face);
    EXPECT_NE(face, At(5, kH - 2));
    EXPECT_EQ(face, At(5, kH / 2));
    SetParts(PartBody, PartBody);
    EXPECT_EQ(shadow, At(5, 0));
    EXPECT_EQ(shadow, At(0, 5));
    EXPECT_EQ(highlight, At(kW - 1, 5));
    EXPECT_EQ(face, At(5, 1));
    EXPECT_EQ(face, At(5, kH - 2));
}

TEST_F(ButtonDraw, PressedContentMovesByOnePixel)
{
    Attach(FbsText, "Save");
    const POINT cold = FirstBlack();
    ASSERT_GE(cold.x, 0);
    SetParts(PartBody, PartBody);
    const POINT pressed = FirstBlack();
    EXPECT_EQ(cold.x + 1, pressed.x);
    EXPECT_EQ(cold.y + 1, pressed.y);
    // Held with the mouse outside: no border, still moved.
    SetParts(PartNone, PartBody);
    EXPECT_EQ(face, At(5, 0));
    EXPECT_EQ(cold.x + 1, FirstBlack().x);
}

TEST_F(ButtonDraw, TextTooWideStartsInsideTheBodyAndEndsInsideIt)
{
    struct Case {
        const char* name;
        DWORD style;
        int roomRight; // exclusive
    } cases[] = {
        {"plain", kPlainButtonStyle, kW - 3},
        {"command", kCommandButtonStyle, kW - 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attach(c.style, "Convert All Recursively");
        ASSERT_GT(button.GetTextExtent().cx, kW);
        const POINT first = FirstBlack();
        // The first letter is whole: the text starts at the room's left edge, not before the body.
        EXPECT_GE(first.x, 3);
        EXPECT_LE(first.x, 5);
        int last = -1;
        for (int y = 1; y < kH - 1; ++y)
            for (int x = 1; x < kW - 1; ++x)
                if (At(x, y) == 0 && x > last)
                    last = x;
        EXPECT_LT(last, c.roomRight); // cut with the ellipsis inside the room
        DestroyWindow(window);
    }
}

TEST_F(ButtonDraw, CheckedFillOnlyWhileCold)
{
    Attach(kViewButtonStyle | FbsChecked);
    const COLORREF fill = AdjustLightness(-100, highlight);
    EXPECT_EQ(shadow, At(5, 0)); // sunken
    EXPECT_EQ(face, At(1, kH / 2));
    EXPECT_EQ(fill, At(2, kH / 2));
    EXPECT_EQ(fill, At(kW - 3, kH / 2));
    EXPECT_EQ(face, At(kW - 2, kH / 2));
    EXPECT_EQ(fill, At(kW / 2, 2));
    EXPECT_EQ(fill, At(kW / 2, kH - 3));
    SetParts(PartBody, PartNone);
    EXPECT_EQ(face, At(2, kH / 2));
    EXPECT_EQ(shadow, At(5, 0)); // hot and checked: still sunken
}

TEST_F(ButtonDraw, DefaultFrameRingAndContentInside)
{
    Attach(kCommandButtonStyle, "", BS_DEFPUSHBUTTON | WS_TABSTOP);
    EXPECT_EQ(0u, At(0, 0));
    EXPECT_EQ(0u, At(kW - 1, kH - 1));
    EXPECT_EQ(0u, At(kW / 2, 0));
    EXPECT_EQ(highlight, At(1, kH / 2));
    EXPECT_EQ(shadow, At(kW - 2, kH / 2));
    // Without the push-button style there is no ring.
    SetWindowLongPtrA(window, GWL_STYLE, (GetWindowLongPtrA(window, GWL_STYLE) & ~BS_TYPEMASK) | BS_PUSHBUTTON);
    Paint();
    EXPECT_EQ(highlight, At(0, kH / 2));
}

TEST_F(ButtonDraw, FocusFrameInsideTheBody)
{
    Attach(kCommandButtonStyle, "", BS_PUSHBUTTON | WS_TABSTOP, 80, 24);
    EXPECT_EQ(face, At(3, 12));
    SetFocus(window);
    testutil::PumpMessages();
    ASSERT_EQ(window, GetFocus());
    Paint();
    // A dotted outline: the solid inverted line with every other pixel turned back by the XOR.
    const COLORREF dark = face ^ 0x00FFFFFF;
    int left = 0, right = 0, bottom = 0;
    for (int y = 7; y <= 16; ++y) {
        SCOPED_TRACE(y);
        left += At(3, y) == dark;
        right += At(76, y) == dark;
        EXPECT_EQ(face, At(2, y));
        EXPECT_EQ(face, At(4, y));
        EXPECT_EQ(face, At(77, y));
        EXPECT_TRUE(At(3, y) == dark || At(3, y) == face);
    }
    for (int x = 3; x <= 76; ++x)
        bottom += At(x, 20) == dark;
    EXPECT_EQ(5, left);
    EXPECT_EQ(5, right);
    EXPECT_EQ(37, bottom);
    SetFocus(nullptr);
    Paint();
    EXPECT_EQ(face, At(3, 10));
}

TEST_F(ButtonDraw, DropGlyphAndItsFrame)
{
    Attach(kPlainButtonStyle);
    ASSERT_EQ(1, button.SetMenu(GetModuleHandleA(nullptr), IDM_CONVERT, 0, -1));
    Paint();
    // The triangle at (64, 8): its widest row is y 9, x 65 to 71.
    for (int x = 65; x <= 71; ++x)
        EXPECT_EQ(0u, At(x, 9)) << x;
    EXPECT_EQ(face, At(64, 9));
    EXPECT_EQ(face, At(72, 9));
    EXPECT_EQ(0u, At(68, 12));
    EXPECT_EQ(face, At(68, 13));
    // The drop part's own raised frame, and the body's right edge left of it.
    EXPECT_EQ(highlight, At(62, 11));
    EXPECT_EQ(shadow, At(74, 11));
    EXPECT_EQ(shadow, At(61, 11));
}

TEST_F(ButtonDraw, DisabledLookIsEmbossedUnlessAlwaysEnabled)
{
    Attach(kPlainButtonStyle, "Save");
    EXPECT_GT(OnScreen(RGB(0, 0, 0)), 0);
    EnableWindow(window, FALSE);
    Paint();
    EXPECT_EQ(0, OnScreen(RGB(0, 0, 0)));
    EXPECT_GT(OnScreen(shadow), 0);
    EXPECT_EQ(face, At(5, 1)); // no shading while disabled
    button.SetStyleFlags(FbsAlwaysEnabled, TRUE);
    Paint();
    EXPECT_GT(OnScreen(RGB(0, 0, 0)), 0);
}

TEST_F(ButtonDraw, VerticalButtonIsTurned)
{
    // 23 wide, 75 high: laid out 75 x 23, then turned a quarter anticlockwise.
    window = host.MakeButton("", 7, 10, 10, kH, kW, BS_PUSHBUTTON);
    ASSERT_EQ(1, button.Attach(window, FbsVertical | FbsAlwaysRaised));
    EXPECT_EQ(kW, GetBitmapSize(button.canvas()).cx);
    Paint();
    // The canvas's top row is its highlight edge; turned anticlockwise it becomes the left column.
    HDC dc = GetDC(window);
    const COLORREF left = GetPixel(dc, 0, kW / 2);
    const COLORREF middle = GetPixel(dc, kH / 2, kW / 2);
    ReleaseDC(window, dc);
    EXPECT_NE(middle, left);
}

} // namespace
