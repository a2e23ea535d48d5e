// The lists and ranges of the main dialog's option controls, as the main window sets them up
// before any value is read, reset or loaded.
#pragma once

#include <windows.h>

// Gives the Hue, Saturation and Lightness sliders their range (0..200), and fills the rotation,
// crop anchor and file name lists, selecting "0", "Center" and "filename".
void FillOptionLists(HWND dialog);
