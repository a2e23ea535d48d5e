#include "engine/GifOptions.h"

BOOL g_gifNoTransparency = 1;
COLORREF g_gifTransparentColor = RGB(100, 100, 100);
BOOL g_gifInterlace = 0;
BOOL g_gifReduceColors = 0;
