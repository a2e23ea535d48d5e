// The process-wide GIF options: set by the main window, read by every conversion's output step.
#pragma once

#include "engine/GifSettings.h"

#include <windows.h>

extern BOOL g_gifNoTransparency;       // nonzero: no transparent colour
extern COLORREF g_gifTransparentColor; // pixels of exactly this colour become transparent
extern BOOL g_gifInterlace;
extern BOOL g_gifReduceColors;

// The four values as the output step takes them.
GifSettings CurrentGifSettings();
