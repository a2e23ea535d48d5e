/*
 * Converts 8-bit RGB to hue, lightness and saturation on a 0 to 65535 scale and back, in integer
 * arithmetic with rounding. HlsToRgb derives a high and low level from lightness and saturation,
 * then HueToChannel picks each channel's level from the hue shifted by plus, zero or minus a
 * third. AdjustLightness goes through both.
 */
#include "bitmaps/ColorSpace.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kFull = 65535;
constexpr int kHalf = 32767;
constexpr int kSixth = 10922;
constexpr int kTwelfth = 5461;
constexpr int kThird = 21845;
constexpr int kTwoThirds = 43690;

} // namespace

void RgbToHls(COLORREF color, WORD& hue, WORD& lightness, WORD& saturation)
{
    const int r = GetRValue(color);
    const int g = GetGValue(color);
    const int b = GetBValue(color);
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int d = max - min;
    const int sum = max + min;

    // Rounded to the nearest step: a grey of 128 has sum 256 and gives (256 * 65535 + 255) / 510 =
    // 32896.
    lightness = static_cast<WORD>((sum * kFull + 255) / 510);
    if (d == 0) {
        saturation = 0;
        // Greys get saturation 0 and a fixed hue of two thirds.
        hue = kTwoThirds;
        return;
    }
    if (lightness <= kHalf)
        saturation = static_cast<WORD>((d * kFull + sum / 2) / sum);
    else
        saturation = static_cast<WORD>((d * kFull + (510 - sum) / 2) / (510 - sum));

    const int rd = ((max - r) * kSixth + d / 2) / d;
    const int gd = ((max - g) * kSixth + d / 2) / d;
    const int bd = ((max - b) * kSixth + d / 2) / d;
    int h;
    if (r == max)
        h = bd - gd;
    else if (g == max)
        h = rd - bd + kThird;
    else
        h = gd - rd + kTwoThirds;
    // Negative hues wrap: r 255, g 0, b 128 gives bd 5440, gd 10922, h -5482, stored as 60054.
    hue = static_cast<WORD>(h & 0xFFFF);
}

WORD HueToChannel(WORD low, WORD high, WORD hue)
{
    const int lo = low;
    const int span = static_cast<int>(high) - lo;
    // Rises from low to high over the first sixth, holds high up to half, falls back by two
    // thirds, then stays low.
    if (hue < kSixth)
        return static_cast<WORD>(lo + (span * hue + kTwelfth) / kSixth);
    if (hue <= kHalf)
        return high;
    if (hue < kTwoThirds)
        return static_cast<WORD>(lo + (span * (kTwoThirds - hue) + kTwelfth) / kSixth);
    return low;
}

COLORREF HlsToRgb(WORD hue, WORD lightness, WORD saturation)
{
    if (saturation == 0) {
        const BYTE grey = static_cast<BYTE>(lightness * 255 / kFull);
        return RGB(grey, grey, grey);
    }
    // The products reach almost 2^32: unsigned 64-bit keeps them exact.
    const uint64_t l = lightness;
    const uint64_t s = saturation;
    uint64_t high;
    if (lightness <= kHalf)
        high = (l * (kFull + s) + kHalf) / kFull;
    else
        high = l + s - (l * s + kHalf) / kFull;
    const uint64_t low = 2 * l - high;

    const WORD lo = static_cast<WORD>(low);
    const WORD hi = static_cast<WORD>(high);
    // The WORD casts wrap the shifted hues around the circle.
    const int red16 = HueToChannel(lo, hi, static_cast<WORD>(hue + kThird));
    const int green16 = HueToChannel(lo, hi, hue);
    const int blue16 = HueToChannel(lo, hi, static_cast<WORD>(hue - kThird));
    auto to8 = [](int c16) { return static_cast<BYTE>((c16 * 255 + kHalf) / kFull); };
    return RGB(to8(red16), to8(green16), to8(blue16));
}

COLORREF AdjustLightness(int change, COLORREF color)
{
    WORD hue, lightness, saturation;
    RgbToHls(color, hue, lightness, saturation);
    // change is in thousandths of the full range: 100 adds 6553, and the clamp keeps 0 to 65535.
    const int shifted = std::clamp(lightness + change * kFull / 1000, 0, kFull);
    // Shades of a strongly saturated colour stay at most half saturated.
    const WORD limited = std::min<WORD>(saturation, kHalf);
    return HlsToRgb(hue, static_cast<WORD>(shifted), limited);
}
