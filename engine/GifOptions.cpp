// The GIF options' storage and their snapshot for one output step.
#include "engine/GifOptions.h"

BOOL g_gifNoTransparency = 1;
COLORREF g_gifTransparentColor = RGB(100, 100, 100);
BOOL g_gifInterlace = 0;
BOOL g_gifReduceColors = 0;

GifSettings CurrentGifSettings()
{
    GifSettings settings;
    settings.noTransparency = g_gifNoTransparency != 0;
    settings.transparentColor = g_gifTransparentColor;
    settings.interlace = g_gifInterlace != 0;
    settings.reduceColors = g_gifReduceColors != 0;
    return settings;
}
