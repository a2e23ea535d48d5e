// The flat button's pure arithmetic: layout, border and image choice, prefix text, repeat periods.
#include "tests/support/Gtest.h"

#include "controls/FlatButtonDraw.h"

#include <cstring>
#include <string>

namespace {

// RECT has no operator==, so the four edges are compared one by one.
bool Same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

::testing::AssertionResult At(const POINT& p, int x, int y)
{
    if (p.x == x && p.y == y)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << "," << p.y << ") instead of (" << x << "," << y << ")";
}

TEST(ButtonLayout, DropDownPartAndGlyph)
{
    ButtonLayoutInput in;
    in.width = 60;
    in.height = 22;
    in.style = FbsDropDown | FbsText;
    in.text = SIZE{20, 13};
    ButtonLayout out = LayoutButton(in);
    // The edges are inclusive: right and bottom are one less than the width and height. The drop
    // part takes x 47 to 59, and the body content ends at 46.
    EXPECT_TRUE(Same(out.dropPart, RECT{47, 0, 59, 21}));
    EXPECT_TRUE(Same(out.content, RECT{0, 0, 46, 21}));
    EXPECT_TRUE(At(out.glyph, 49, 7));
    EXPECT_TRUE(At(out.text, 13, 5)); // centred in the body (0..46 exclusive)
    in.pressed = PartArrow;
    out = LayoutButton(in);
    // Pressing the arrow moves only the glyph, down by one pixel.
    EXPECT_TRUE(At(out.glyph, 49, 8));
    EXPECT_TRUE(At(out.text, 13, 5)); // a pressed arrow leaves the body's content in place
}

TEST(ButtonLayout, TextPlacementsAndTheImageInTheRest)
{
    struct Case {
        const char* name;
        DWORD bits;
        bool framed;
        int tx, ty, ix, iy;
    };
    // 100 x 24 button, 40 x 13 text, 10 x 8 image.
    const Case cases[] = {
        {"right", FbsTextRight, false, 57, 6, 23, 8},  // image centred in (0, 0, 56, 24)
        {"left", FbsTextLeft, false, 3, 6, 66, 8},     // the rest is (43, 0, 100, 24)
        {"top", FbsTextTop, false, 30, 3, 45, 16},       // the rest is (0, 16, 100, 24)
        {"bottom", FbsTextBottom, false, 30, 8, 45, 0}, // the rest is (0, 0, 100, 7)
        {"none", 0, false, 30, 6, 45, 8},
        {"two bits", FbsTextLeft | FbsTextRight, false, 30, 6, 45, 8},
        {"left framed", FbsTextLeft, true, 3, 6, 66, 8}, // still 3 from the client edge
        {"right framed", FbsTextRight, true, 56, 6, 23, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonLayoutInput in;
        in.width = 100;
        in.height = 24;
        in.style = FbsText | FbsImage | c.bits;
        in.defaultFramed = c.framed;
        in.text = SIZE{40, 13};
        in.image = SIZE{10, 8};
        const ButtonLayout out = LayoutButton(in);
        EXPECT_TRUE(At(out.text, c.tx, c.ty));
        EXPECT_TRUE(At(out.image, c.ix, c.iy));
    }
}

TEST(ButtonLayout, TextWiderThanTheRoomStartsAtItsLeftAndIsCutAtItsRight)
{
    struct Case {
        const char* name;
        DWORD style;
        int textWidth;
        bool cut;
        int tx;
        RECT room;
    };
    // 60 x 22 button, text 13 high; the room runs 3 pixels inside the body on either side.
    const Case cases[] = {
        {"fits", FbsText, 50, false, 5, RECT{5, 5, 57, 18}},
        {"one too wide", FbsText, 55, true, 3, RECT{3, 5, 57, 18}},
        {"far too wide", FbsText, 200, true, 3, RECT{3, 5, 57, 18}},
        {"drop-down too wide", FbsText | FbsDropDown, 60, true, 3, RECT{3, 5, 43, 18}},
        {"text right too wide", FbsText | FbsTextRight, 70, true, 3, RECT{3, 5, 57, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonLayoutInput in;
        in.width = 60;
        in.height = 22;
        in.style = c.style;
        in.text = SIZE{c.textWidth, 13};
        ButtonLayout out = LayoutButton(in);
        EXPECT_EQ(c.cut, out.textCut);
        EXPECT_EQ(c.tx, out.text.x);
        EXPECT_TRUE(Same(out.textRoom, c.room));
        in.pressed = PartBody; // the pressed offset moves the room with the text
        out = LayoutButton(in);
        EXPECT_EQ(c.tx + 1, out.text.x);
        EXPECT_EQ(c.room.left + 1, out.textRoom.left);
        EXPECT_EQ(c.room.right + 1, out.textRoom.right);
    }
}

TEST(ButtonLayout, FramePressAndCheckOffsets)
{
    ButtonLayoutInput in;
    in.width = 80;
    in.height = 24;
    in.style = FbsImage;
    in.image = SIZE{28, 28};
    ButtonLayout out = LayoutButton(in);
    EXPECT_TRUE(Same(out.content, RECT{0, 0, 79, 23}));
    EXPECT_TRUE(Same(out.paint, RECT{0, 0, 79, 23}));
    // The image is centred on the full size: x (80 - 28) / 2 = 26 and y (24 - 28) / 2 = -2.
    EXPECT_TRUE(At(out.image, 26, -2)); // larger than the button: centred, negative allowed
    in.defaultFramed = true;
    out = LayoutButton(in);
    // A default frame insets both rectangles by one pixel on every side.
    EXPECT_TRUE(Same(out.content, RECT{1, 1, 78, 22}));
    EXPECT_TRUE(Same(out.paint, RECT{1, 1, 78, 22}));
    in.defaultFramed = false;
    in.pressed = PartBody;
    // Pressing the body and being checked each shift the image by (+1, +1).
    EXPECT_TRUE(At(LayoutButton(in).image, 27, -1));
    in.pressed = PartNone;
    in.checked = true;
    EXPECT_TRUE(At(LayoutButton(in).image, 27, -1));
}

TEST(ButtonLayout, VerticalExchangesWidthAndHeight)
{
    ButtonLayoutInput in;
    in.width = 20;
    in.height = 60;
    in.style = FbsVertical;
    const ButtonLayout out = LayoutButton(in);
    // Laid out as 60 wide and 20 high: right 59 and bottom 19 are the swapped sizes minus one.
    EXPECT_TRUE(Same(out.content, RECT{0, 0, 59, 19}));
    EXPECT_TRUE(Same(out.paint, RECT{0, 0, 59, 19}));
}

TEST(ButtonLayout, BodyBorderTable)
{
    struct Case {
        bool raised, pressed, checked, enabled;
        BorderLook look;
    };
    // Reading the table: a checked button is sunken only while enabled, and has no border while
    // disabled. Pressing sinks the body only when it is raised. An unchecked raised button stays
    // raised even when disabled. A cold, unchecked button that is not raised has no border.
    const Case cases[] = {
        {true, true, false, true, BorderSunken},   {true, true, true, false, BorderSunken},
        {true, false, true, true, BorderSunken},   {true, false, true, false, BorderNone},
        {true, false, false, true, BorderRaised},  {true, false, false, false, BorderRaised},
        {false, false, true, true, BorderSunken},  {false, false, true, false, BorderNone},
        {false, true, false, true, BorderNone},    {false, false, false, true, BorderNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.raised << c.pressed << c.checked << c.enabled);
        EXPECT_EQ(c.look, ChooseBodyBorder(c.raised, c.pressed, c.checked, c.enabled));
    }
}

TEST(ButtonLayout, ImagePlanTable)
{
    struct Case {
        DWORD style;
        ImagePlan cold, hotFade, hot;
    };
    const Case cases[] = {
        {FbsNoColorKey | FbsGrayWhenCold, PlanAltOpaque, PlanAltOpaqueBlendImage, PlanImageOpaque},
        {FbsNoColorKey | FbsImageStrip, PlanImageOpaque, PlanImageOpaque, PlanImageOpaque},
        {FbsImageStrip, PlanStripTop, PlanStripTopBlendBottom, PlanStripTop},
        {FbsImageStrip | FbsGrayWhenCold, PlanStripTop, PlanStripTopBlendBottom, PlanStripTop},
        {FbsGrayWhenCold, PlanAltKeyed, PlanAltKeyedBlendImageKeyed, PlanImageKeyed},
        {0, PlanImageKeyed, PlanImageKeyed, PlanImageKeyed},
    };
    // FbsFade is expected to change only the hot plan; cold plans are the same with or without it.
    // FbsNoColorKey wins over FbsImageStrip, and FbsImageStrip ignores FbsGrayWhenCold.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.style);
        EXPECT_EQ(c.cold, ChooseImagePlan(c.style, false));
        EXPECT_EQ(c.cold, ChooseImagePlan(c.style | FbsFade, false));
        EXPECT_EQ(c.hotFade, ChooseImagePlan(c.style | FbsFade, true));
        EXPECT_EQ(c.hot, ChooseImagePlan(c.style, true));
    }
}

TEST(ButtonText, PrefixAmpersandsGoAsTheyAreDrawn)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"&Save", "Save"}, {"a&&b", "a&b"}, {"&&x", "&x"}, {"a&&&b", "a&b"},
                 {"trail&", "trail"}, {"&", ""},     {"&&", "&"},   {"plain", "plain"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // A stale byte after the terminator must never be pulled in.
        char buffer[16];
        memset(buffer, 'Z', sizeof(buffer));
        strcpy(buffer, c.in);
        StripPrefixAmpersands(buffer);
        EXPECT_STREQ(c.out, buffer);
        // buffer[strlen(c.in)] is the terminator written by strcpy; the byte after it must still
        // hold 'Z'.
        EXPECT_EQ('Z', buffer[strlen(c.in) + 1]);
    }
}

TEST(ButtonTimers, RepeatDelaysAndPeriods)
{
    // With true, each delay setting n from 0 to 3 gives 250 * (n + 1) ms.
    const int delays[][2] = {{0, 250}, {1, 500}, {2, 750}, {3, 1000}};
    for (const auto& d : delays)
        EXPECT_EQ(static_cast<UINT>(d[1]), RepeatDelayMs(true, d[0])) << d[0];
    // With false, the setting is ignored and 250 ms is returned for both the delay and the period.
    EXPECT_EQ(250u, RepeatDelayMs(false, 3));
    const int periods[][2] = {{0, 800}, {31, 59}, {10, 160}, {15, 114}};
    for (const auto& p : periods)
        EXPECT_EQ(static_cast<UINT>(p[1]), RepeatPeriodMs(true, p[0])) << p[0];
    EXPECT_EQ(250u, RepeatPeriodMs(false, 31));
}

} // namespace
