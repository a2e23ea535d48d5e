// The main window's translucent look while it is moved: a layered window of one constant opacity.
#pragma once

#include <windows.h>

using SetLayeredAttributesFunction = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);

// The opacity (of 255) while moving.
constexpr BYTE kMovingOpacity = 150;

// Where the layered-window call comes from: the system's, looked up in user32 at run time (older
// systems lack it). Tests put their own in place; null restores the system's lookup.
using LayeredAttributesLookup = SetLayeredAttributesFunction (*)();
void SetLayeredAttributesLookup(LayeredAttributesLookup lookup);

// Makes window translucent when the system has layered windows. The layered style is set only
// with the call that gives it its opacity at hand, and taken off again when that call fails, since
// a layered window without attributes is not drawn at all. True when the window became translucent.
bool BeginTranslucentMove(HWND window);
// Opaque again.
void EndTranslucentMove(HWND window);
