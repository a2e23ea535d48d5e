// The GIF options of the output step. The process-wide copy is g_gif* (engine/GifOptions.h), which
// the GIF options dialog edits. Plain values: a copy can go to any thread.
#pragma once

#include <windows.h>

struct GifSettings {
    bool noTransparency = true;                      // no transparent colour
    COLORREF transparentColor = RGB(100, 100, 100);  // pixels of exactly this colour become transparent
    bool interlace = false;                          // interlaced rows
    bool reduceColors = false;                       // reduce to 256 colours before the write
};
