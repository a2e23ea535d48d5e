/*
 * Paints CLinkStatic controls onto a Canvas and checks the pixels for the disabled look and for
 * how the static style places and wraps the text, then checks when enabling or a style change
 * repaints. Each test adds a static to the fixture's parent and attaches a link to it through
 * AttachDlgItem. It then either calls Paint directly or drives window messages and counts draws
 * through CountingLink. Colours are compared with the fixture's kLinkBlue and kVisitedPurple and
 * with system colours.
 */
#include "tests/controls/LinkFixture.h"

#include <windows.h>

namespace {

using namespace linktest;

TEST_F(LinkStatic, DisabledLinkIsDrawnInShadowAboveLeftAndHighlightInPlace)
{
    // Centred, so the shadow's left column is not cut off at the control's edge.
    AddStatic(1158, "Web page", SS_CENTER);
    CLinkStatic link;
    ASSERT_EQ(1, link.AttachDlgItem(parent, 1158));
    link.SetUrl(kSite);
    EnableWindow(link.hwnd(), FALSE);
    // Runs queued messages so anything posted by the disable is handled before the paint.
    testutil::PumpMessages();

    Canvas canvas(200, 40, kBackground);
    Paint(link, canvas);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    // If shadow and highlight were the same system colour, their bounds could not be told apart,
    // so the test stops here.
    ASSERT_NE(shadow, highlight);
    // A disabled link shows neither link colour, whether visited or not.
    EXPECT_EQ(0, canvas.Count(kLinkBlue));
    EXPECT_EQ(0, canvas.Count(kVisitedPurple));
    RECT shadowBounds = canvas.Bounds(shadow);
    RECT highlightBounds = canvas.Bounds(highlight);
    ASSERT_FALSE(IsRectEmpty(&highlightBounds));
    // The shadow copy sits one pixel left of and above the highlight copy. For example, highlight
    // bounds starting at (40,10) put the shadow's bounds at (39,9).
    EXPECT_EQ(highlightBounds.left - 1, shadowBounds.left);
    EXPECT_EQ(highlightBounds.top - 1, shadowBounds.top);
}

// Where the link pixels of a text drawn in a 200 x 60 control of that style lie.
struct Placement {
    // Bounding box of every kLinkBlue pixel; it is empty if none was drawn.
    RECT bounds;
    // tmHeight of the link's font, used as the unit for counting lines.
    int lineHeight;
};

TEST_F(LinkStatic, StaticTypeDecidesAlignmentWrappingAndVerticalCentring)
{
    constexpr int kWidth = 200, kHeight = 60;
    // Each call creates a fresh static with id 1158, paints and measures it, then destroys it so
    // the next call can reuse the id.
    auto place = [&](DWORD style, const char* text) {
        HWND control = AddStatic(1158, text, style, kWidth, kHeight);
        CLinkStatic link;
        EXPECT_EQ(1, link.AttachDlgItem(parent, 1158));
        Canvas canvas(kWidth, kHeight, kBackground);
        Paint(link, canvas);
        Placement placement = {canvas.Bounds(kLinkBlue), 0};
        TEXTMETRICA metrics = {};
        {
            // The link's font must be selected into the canvas DC for GetTextMetricsA to report
            // its height; the selection is undone when the block ends.
            ScopedSelection font(canvas.dc(), link.font());
            GetTextMetricsA(canvas.dc(), &metrics);
        }
        placement.lineHeight = metrics.tmHeight;
        DestroyWindow(control);
        return placement;
    };
    const char* shortText = "Link";
    const char* longText = "a link text that is much wider than the control it lives in";

    Placement left = place(SS_LEFT, shortText);
    Placement right = place(SS_RIGHT, shortText);
    Placement centre = place(SS_CENTER, shortText);
    // Left text starts at the left edge. Right text ends at the right edge and starts past the
    // middle. Centred text leaves margins within 2 pixels of each other.
    EXPECT_LE(left.bounds.left, 1);
    EXPECT_GE(right.bounds.right, kWidth - 1);
    EXPECT_GT(right.bounds.left, kWidth / 2);
    EXPECT_NEAR(centre.bounds.left, kWidth - centre.bounds.right, 2);
    // Without SS_CENTERIMAGE the text sits at the top, so its first pixels lie within half a line.
    EXPECT_LT(left.bounds.top, left.lineHeight / 2);

    Placement wrapped = place(SS_LEFT, longText);
    Placement cut = place(SS_LEFTNOWORDWRAP, longText);
    // Word-wrapped long text runs onto a second line, while the no-wrap style keeps one line and
    // is clipped at the control's right edge.
    EXPECT_GT(wrapped.bounds.bottom, wrapped.lineHeight); // a second line
    EXPECT_LE(cut.bounds.bottom, cut.lineHeight);         // one line, cut at the right
    EXPECT_GE(cut.bounds.right, kWidth - 2);

    Placement oneLine = place(SS_CENTERIMAGE, shortText);
    EXPECT_NEAR(oneLine.bounds.left, kWidth - oneLine.bounds.right, 2);
    // One centred line is also centred vertically. With a line height of 16, the text must start
    // below (60 - 16) / 2 - 2 = 20.
    EXPECT_GT(oneLine.bounds.top, (kHeight - oneLine.lineHeight) / 2 - 2);
    EXPECT_LT(oneLine.bounds.bottom, kHeight); // centred, not at the top

    // A line break makes SS_CENTERIMAGE drop the vertical centring, as LinkTextFormat's
    // DT_CENTER-only case shows.
    Placement twoLines = place(SS_CENTERIMAGE, "first\r\nsecond");
    EXPECT_LT(twoLines.bounds.top, twoLines.lineHeight / 2); // centred horizontally only, both lines shown
    EXPECT_GT(twoLines.bounds.bottom, twoLines.lineHeight);
}

TEST_F(LinkStatic, EnablingRepaintsAtOnceAndAgainWhenTheCheckArrives)
{
    AddStatic(1158, "Web page", SS_LEFT);
    CountingLink link;
    ASSERT_EQ(1, link.AttachDlgItem(parent, 1158));
    link.SetUrl(kSite);
    testutil::PumpMessages();

    // Resetting the counter leaves only the draws caused by the disable to be counted.
    link.draws = 0;
    EnableWindow(link.hwnd(), FALSE);
    // EnableWindow draws at least once before it returns; pumping then delivers the posted check,
    // which draws again.
    int atOnce = link.draws;
    EXPECT_GE(atOnce, 1);
    testutil::PumpMessages();
    EXPECT_GT(link.draws, atOnce);

    // A style change that flips WS_DISABLED posts the check too; another style change does not.
    testutil::PumpMessages();
    link.draws = 0;
    LONG_PTR style = GetWindowLongPtrA(link.hwnd(), GWL_STYLE);
    // Adding SS_NOTIFY leaves WS_DISABLED as it was, so no repaint follows.
    SetWindowLongPtrA(link.hwnd(), GWL_STYLE, style | SS_NOTIFY);
    testutil::PumpMessages();
    EXPECT_EQ(0, link.draws);
    // Clearing WS_DISABLED directly, without EnableWindow, must still repaint and leave the window
    // enabled.
    SetWindowLongPtrA(link.hwnd(), GWL_STYLE, style & ~WS_DISABLED);
    testutil::PumpMessages();
    EXPECT_GE(link.draws, 1);
    EXPECT_TRUE(IsWindowEnabled(link.hwnd()));
}

TEST_F(LinkStatic, PaintMessageDrawsThroughTheLink)
{
    AddStatic(1158, "Web page", SS_LEFT);
    CountingLink link;
    ASSERT_EQ(1, link.AttachDlgItem(parent, 1158));
    testutil::PumpMessages();
    link.draws = 0;
    // UpdateWindow sends WM_PAINT at once. Exactly one draw must go through the link, and its
    // paint must validate the update region.
    InvalidateRect(link.hwnd(), nullptr, TRUE);
    UpdateWindow(link.hwnd());
    EXPECT_EQ(1, link.draws);
    RECT update = {};
    EXPECT_FALSE(GetUpdateRect(link.hwnd(), &update, FALSE)); // validated
}

} // namespace
