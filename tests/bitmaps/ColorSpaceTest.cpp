/*
 * Checks the HLS conversions on 16-bit channels. RgbToHls is checked against reference triples,
 * and RGB to HLS to RGB is run as an exhaustive round trip. It also checks the bounds of
 * HueToChannel, HlsToRgb at grey and at extreme lightness, and AdjustLightness on worked colours.
 */
#include "tests/support/Gtest.h"

#include "bitmaps/ColorSpace.h"

namespace {

struct HlsCase {
    COLORREF color;
    int hue, lightness, saturation; // -1: not checked
};

TEST(ColorSpace, RgbToHlsReferenceValues)
{
    // Lightness scales 0..255 by 257, so grey 192 gives 49344, and pure red sits at half of 65535
    // rounded up, 32768. Greys report hue 43690, the hue of pure blue.
    const HlsCase cases[] = {
        {RGB(0, 0, 0), 43690, 0, 0},
        {RGB(255, 255, 255), 43690, 65535, 0},
        {RGB(192, 192, 192), 43690, 49344, 0},
        {RGB(255, 0, 0), 0, 32768, 65535},
        {RGB(0, 255, 0), 21845, -1, -1},
        {RGB(0, 0, 255), 43690, -1, -1},
        {RGB(255, 255, 0), 10922, -1, -1},
        {RGB(0, 255, 255), 32767, -1, -1},
        {RGB(255, 0, 255), 54614, -1, -1},
    };
    for (const HlsCase& c : cases) {
        WORD h, l, s;
        RgbToHls(c.color, h, l, s);
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        if (c.hue >= 0) {
            EXPECT_EQ(c.hue, h);
        }
        if (c.lightness >= 0) {
            EXPECT_EQ(c.lightness, l);
        }
        if (c.saturation >= 0) {
            EXPECT_EQ(c.saturation, s);
        }
    }
}

TEST(ColorSpace, EveryColourSurvivesTheRoundTrip)
{
    int mismatches = 0;
    COLORREF first = 0;
    // Walks all 2^24 colours, counting mismatches and keeping the first for the message.
    for (COLORREF c = 0; c < 0x1000000; ++c) {
        WORD h, l, s;
        RgbToHls(c, h, l, s);
        if (HlsToRgb(h, l, s) != c && mismatches++ == 0)
            first = c;
    }
    EXPECT_EQ(0, mismatches) << "first " << std::hex << first;
}

TEST(ColorSpace, HueToChannelStaysBetweenLowAndHigh)
{
    EXPECT_EQ(50000, HueToChannel(1000, 50000, 32767)); // the plateau's last step gives high
    EXPECT_EQ(1000, HueToChannel(1000, 50000, 43690));
    EXPECT_EQ(1000, HueToChannel(1000, 50000, 0));
    EXPECT_EQ(49552, HueToChannel(50000, 1000, 100)); // a falling ramp truncates toward zero
    // Steps of 7 sample the whole hue range, and every result must stay between the two bounds.
    for (int hue = 0; hue < 65536; hue += 7) {
        const WORD v = HueToChannel(1000, 50000, static_cast<WORD>(hue));
        ASSERT_GE(v, 1000) << hue;
        ASSERT_LE(v, 50000) << hue;
    }
}

TEST(ColorSpace, HlsToRgbExtremes)
{
    for (WORD hue : {0, 10922, 30000, 43690, 65535}) {
        // Saturation 0 gives the grey 32896 / 257 = 128 at any hue; lightness 65535 or 0 gives
        // white or black at any saturation.
        EXPECT_EQ(RGB(128, 128, 128), HlsToRgb(hue, 32896, 0)); // grey whatever the hue
        EXPECT_EQ(RGB(255, 255, 255), HlsToRgb(hue, 65535, 40000));
        EXPECT_EQ(RGB(0, 0, 0), HlsToRgb(hue, 0, 40000));
    }
    EXPECT_EQ(RGB(127, 127, 127), HlsToRgb(0, 32767, 0)); // the grey is rounded down
}

TEST(ColorSpace, AdjustLightnessExamples)
{
    // The change moves colours through HLS and clamps at the ends: white cannot brighten, black
    // cannot darken, and pure red at +80 loses red while green and blue rise.
    struct Case {
        int change;
        COLORREF in, out;
    } const cases[] = {
        {80, RGB(192, 192, 192), RGB(212, 212, 212)},
        {-80, RGB(192, 192, 192), RGB(171, 171, 171)},
        {-100, RGB(192, 192, 192), RGB(166, 166, 166)},
        {80, RGB(255, 255, 255), RGB(255, 255, 255)},
        {-100, RGB(255, 255, 255), RGB(229, 229, 229)},
        {80, RGB(0, 0, 0), RGB(20, 20, 20)},
        {-80, RGB(0, 0, 0), RGB(0, 0, 0)},
        {80, RGB(236, 233, 216), RGB(249, 248, 243)},
        {-80, RGB(236, 233, 216), RGB(223, 218, 189)},
        {80, RGB(255, 0, 0), RGB(201, 94, 94)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, AdjustLightness(c.change, c.in)) << c.change << " " << std::hex << c.in;
}

} // namespace
