// The colour button's face: a framed swatch of the dialog's colour sized from the client area, on
// the image and where the button paints it.
#include "tests/controls/ColorButtonFixture.h"

#include <windows.h>

namespace {

using namespace cbtest;

TEST_F(ColorButtonTest, FaceIsAFramedSwatchSizedFromTheClientArea)
{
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
        CDropDownColorButton dropDown;
        CColorButton plain;
        // Both kinds are driven through the CColorButton reference, so one loop covers the plain
        // and the drop-down button.
        CColorButton& button = c.dropDown ? dropDown : plain;
        ASSERT_EQ(1, button.AttachColor(host.hwnd(), kId, &color));
        EXPECT_EQ(&color, button.color());
        if (c.dropDown)
            EXPECT_EQ(DWORD(FbsImage | FbsDropDown | FbsGradient | FbsAlwaysRaised | FbsMenuLeftAlign), button.style());
        else
            EXPECT_EQ(kColorButtonStyle, button.style());

        const SIZE size = GetBitmapSize(button.image());
        EXPECT_EQ(c.face.cx, size.cx);
        EXPECT_EQ(c.face.cy, size.cy);
        // The frame and inside are checked only when the face has an inside beyond a one-pixel
        // frame.
        if (c.face.cx > 2 && c.face.cy > 2) {
            const int right = c.face.cx - 1, bottom = c.face.cy - 1;
            // All four corners and the top and left edge midpoints must carry the frame colour.
            for (POINT edge : {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom},
                               POINT{right / 2, 0}, POINT{0, bottom / 2}})
                EXPECT_EQ(kFrame, PixelOf(button.image(), edge.x, edge.y));
            EXPECT_EQ(kStart, PixelOf(button.image(), 1, 1));
            EXPECT_EQ(kStart, PixelOf(button.image(), right - 1, bottom - 1));
        }
        DestroyWindow(window);
    }
}

TEST_F(ColorButtonTest, CanvasShowsTheSwatchLeftOfTheArrowAndFollowsUpdateFace)
{
    COLORREF color = kStart;
    HWND window = host.MakeButton(60, 22);
    CDropDownColorButton button;
    ASSERT_EQ(1, button.AttachColor(host.hwnd(), kId, &color));
    // Paints the button into its canvas so the swatch can be read back.
    button.Redraw(false);

    // Read the canvas the button painted into.
    auto inner = [&](COLORREF wanted) {
        DibView view;
        // Starts inverted, with left 60, top 22 and right and bottom 0, so the first matching
        // pixel sets all four edges.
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
        // The 35 by 14 face minus its one-pixel frame leaves 33 by 12, which is 396 pixels of the
        // colour.
        EXPECT_EQ((35 - 2) * (14 - 2), count);
        return bounds;
    };
    RECT swatch = inner(kStart);
    EXPECT_EQ(33, swatch.right - swatch.left);
    EXPECT_EQ(12, swatch.bottom - swatch.top);
    // The frame's right edge must stay left of the 13-pixel arrow part.
    EXPECT_LE(swatch.right + 1, 60 - 13); // clear of the arrow part
    // The gap above the frame and the gap below it may differ by at most one pixel.
    EXPECT_LE(std::abs((swatch.top - 1) - (22 - (swatch.bottom + 1))), 1); // centred vertically
    const int midY = (swatch.top + swatch.bottom) / 2;
    auto canvasAt = [&](int x, int y) { return PixelOf(button.canvas(), x, y); };
    // The pixels just outside the swatch on each side are the frame.
    EXPECT_EQ(kFrame, canvasAt(swatch.left - 1, midY));
    EXPECT_EQ(kFrame, canvasAt(swatch.right, midY));
    EXPECT_EQ(kFrame, canvasAt(swatch.left + 3, swatch.top - 1));
    EXPECT_EQ(kFrame, canvasAt(swatch.left + 3, swatch.bottom));

    // A dialog that sets the colour itself rebuilds the face; the next paint shows it.
    color = RGB(10, 220, 40);
    button.UpdateFace();
    button.Redraw(false);
    RECT changed = inner(RGB(10, 220, 40));
    // The new colour fills the same place, so only the fill changed.
    EXPECT_EQ(swatch.left, changed.left);
    EXPECT_EQ(swatch.top, changed.top);
    DestroyWindow(window);
}

TEST_F(ColorButtonTest, MissingControlAttachesNothing)
{
    COLORREF color = kStart;
    CDropDownColorButton button;
    // 4242 names no child of the host, so attaching returns 0 and leaves the window, colour and
    // image all null.
    EXPECT_EQ(0, button.AttachColor(host.hwnd(), 4242, &color));
    EXPECT_EQ(nullptr, button.hwnd());
    EXPECT_EQ(nullptr, button.color());
    EXPECT_EQ(nullptr, button.image());
}

} // namespace
