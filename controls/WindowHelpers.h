// Small window and text helpers shared by the dialogs and the file lists.
#pragma once

#include <windows.h>

// Folds the capital letters A to Z to lower case in place; every other byte stays as it is, so the
// result never depends on a locale or code page.
void LowerCaseInPlace(char* text);

// Centres window over other (or over the work area when other is null, unreadable or all zero),
// kept inside the work area. Returns 0 when the window already stands there, else the move's result.
BOOL CenterWindowOver(HWND window, HWND other);
