// The flat button's drawing arithmetic as pure functions: where the parts, text and image go,
// which border the body shows and how the image is composed, plus the focus-frame routine.
#pragma once

#include "controls/FlatButton.h"

#include <windows.h>

struct ButtonLayoutInput {
    int width = 0;  // client width and height as the window has them
    int height = 0;
    DWORD style = 0;
    bool defaultFramed = false;
    bool checked = false;
    ButtonPart pressed = PartNone;
    SIZE text = {0, 0};  // measured text (used with FbsText)
    SIZE image = {0, 0}; // shown image, half the bitmap's height for a strip (used with FbsImage)
};

struct ButtonLayout {
    RECT content = {};  // C, inclusive
    RECT dropPart = {}; // A, inclusive; only with FbsDropDown
    RECT paint = {};    // P, inclusive
    POINT text = {};
    // Text wider than the room between the borders starts at the room's left and is cut at its
    // right with an ellipsis (textRoom: left, top, right, bottom, exclusive).
    bool textCut = false;
    RECT textRoom = {};
    POINT image = {};
    POINT glyph = {};
};

// Layout in canvas coordinates (width and height exchanged for a vertical button).
ButtonLayout LayoutButton(const ButtonLayoutInput& input);

enum BorderLook { BorderNone, BorderRaised, BorderSunken };
BorderLook ChooseBodyBorder(bool raised, bool pressedBody, bool checked, bool enabled);

// How the image is put on the canvas: a first copy, then optionally a blend of the hot picture.
enum ImagePlan {
    PlanAltOpaque,              // grey copy, opaque
    PlanAltOpaqueBlendImage,    // grey copy, then the image blended at the fade opacity
    PlanImageOpaque,            // image, opaque
    PlanStripTop,               // top half of the strip
    PlanStripTopBlendBottom,    // top half, then the bottom half blended at the fade opacity
    PlanAltKeyed,               // grey copy keyed on light grey
    PlanAltKeyedBlendImageKeyed, // grey copy keyed, then the image blended keyed on face
    PlanImageKeyed,             // image keyed on face
};
ImagePlan ChooseImagePlan(DWORD style, bool hot);

// Outline in the inverted background colour, then the dotted focus rectangle over it. Always 1.
int DrawFocusFrame(HDC dc, const RECT& rect, COLORREF xorColor, COLORREF background);
