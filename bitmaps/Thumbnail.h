// A bitmap fitted into a box on a background of a system colour, for the preview.
#pragma once

#include <windows.h>

// Where a source of sourceWidth x sourceHeight is drawn in a box of width x height: at its own size
// when it fits, else shrunk with its proportions kept until it fits; centred.
struct ThumbnailPlacement {
    int x;
    int y;
    int width;
    int height;
};
ThumbnailPlacement PlaceThumbnail(int sourceWidth, int sourceHeight, int width, int height);

// New 24-bit surface of width x height filled with the system colour, the source drawn on it as
// PlaceThumbnail says (area-averaged when shrunk); null when it cannot be made. The source may be
// any bitmap; it is not changed.
HBITMAP CreateThumbnail(HBITMAP source, int width, int height, int sysColorIndex);
