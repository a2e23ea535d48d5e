// The HLS colour model in 16-bit fixed point (hue on a circle of 65536 steps, lightness and
// saturation with 65535 as full scale) and the lightness shift built on it.
#pragma once

#include <windows.h>

// Hue, lightness and saturation of a colour; a grey has hue 43690 and saturation 0.
void RgbToHls(COLORREF color, WORD& hue, WORD& lightness, WORD& saturation);

// One colour channel at 16-bit scale for the given position on the hue circle.
WORD HueToChannel(WORD low, WORD high, WORD hue);

COLORREF HlsToRgb(WORD hue, WORD lightness, WORD saturation);

// The colour made lighter (positive change) or darker by change thousandths of full scale, its
// saturation limited to half of full scale.
COLORREF AdjustLightness(int change, COLORREF color);
