// The program's bitmap resources loaded into surfaces, optionally recoloured through their colour
// tables: greys mapped to system colours, or tinted with the hue of the highlight colour.
#pragma once

#include <windows.h>

enum BitmapRecolor {
    RecolorNone = 0,
    RecolorSysColors = 1, // the four standard greys become system colours
    RecolorTint = 2,      // every grey takes the highlight colour's hue and saturation
};

// A colour-table grey and the system colour it becomes.
struct GreySysColor {
    BYTE red;
    BYTE green;
    BYTE blue;
    int sysColor;
};
extern const GreySysColor g_greyToSysColor[4];

// Where system colours come from; GetSysColor unless a caller needs other colours.
using SysColorFunction = DWORD(WINAPI*)(int index);

// Recolours a colour table in place for the mode.
void RecolorColorTable(RGBQUAD* table, int count, BitmapRecolor mode, SysColorFunction sysColor = GetSysColor);

// Checks that size bytes at data hold a packed DIB this loader accepts: a 40-byte header, BI_RGB,
// a colour table within the bit depth and every row inside size. Gives the colour count.
bool IsLoadablePackedDib(const void* data, DWORD size, int* colorCount);

// New surface of bitCount bits (24 or 32; 0 keeps the resource's own when that is 24 or 32) from
// an RT_BITMAP resource of the module, recoloured by the mode; null when the resource is missing or
// refused, or the conversion fails.
HBITMAP LoadBitmapResource(HINSTANCE instance, WORD id, int bitCount, BitmapRecolor mode,
                           SysColorFunction sysColor = GetSysColor);

// New 32-bit surface from a resource whose left half is the picture and right half its mask (the
// mask's blue byte is the alpha); a last odd column is dropped. Null on failure.
HBITMAP LoadMaskedBitmap(HINSTANCE instance, WORD id, BitmapRecolor mode, SysColorFunction sysColor = GetSysColor);
