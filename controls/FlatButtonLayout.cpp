// Where a flat button's parts, text and image go, and which border and image composition its
// state shows; pure arithmetic, so every case is testable without a window.
#include "controls/FlatButtonDraw.h"

#include <algorithm>
#include <utility>

// Trims l, the free area (exclusive), for the default frame, then the drop part, then the text;
// the image is centred in what remains. Example: 60 x 20 with a drop-down gives dropPart
// {47,0,59,19}, content {0,0,46,19}, glyph (49,6) and l.right 46.
ButtonLayout LayoutButton(const ButtonLayoutInput& input)
{
    const DWORD style = input.style;
    int width = input.width;
    int height = input.height;
    if (style & FbsVertical)
        std::swap(width, height);

    ButtonLayout out;
    RECT l = {0, 0, width, height}; // right and bottom exclusive
    if (input.defaultFramed)
        InflateRect(&l, -1, -1);

    if (style & FbsDropDown) {
        const int r = l.right;
        out.dropPart = RECT{r - 13, l.top, r - 1, l.bottom - 1};
        l.right = r - 14;
        out.glyph = POINT{r - 11, (l.bottom - 1 - 6) / 2};
        out.content = RECT{l.left, l.top, r - 14, l.bottom - 1};
    } else {
        out.content = RECT{l.left, l.top, l.right - 1, l.bottom - 1};
    }

    if (style & FbsText) {
        const int cx = input.text.cx;
        const int cy = input.text.cy;
        const int w = l.right - l.left;
        const int h = l.bottom - l.top;
        // Only a single edge bit counts. No bits, or several at once, centre the text. Text at an
        // edge moves l past it, so the image sits in the rest.
        const DWORD bits = style & (FbsTextLeft | FbsTextTop | FbsTextRight | FbsTextBottom);
        const RECT room = {l.left + 3, l.top, l.right - 3, l.bottom};
        if (bits == FbsTextLeft) {
            out.text = POINT{3, l.top + h / 2 - cy / 2};
            l.left = cx + 3;
        } else if (bits == FbsTextTop) {
            out.text = POINT{l.left + w / 2 - cx / 2, 3};
            l.top = cy + 3;
        } else if (bits == FbsTextRight) {
            out.text = POINT{l.right - cx - 3, l.top + h / 2 - cy / 2};
            l.right = out.text.x - 1;
        } else if (bits == FbsTextBottom) {
            out.text = POINT{l.left + w / 2 - cx / 2, l.bottom - cy - 3};
            l.bottom = out.text.y - 1;
        } else {
            out.text = POINT{l.left + w / 2 - cx / 2, l.top + h / 2 - cy / 2};
        }
        if (cx > room.right - room.left) {
            // Never cut at the left: the start of a text says what the button does.
            out.text.x = room.left;
            out.textCut = true;
        }
        // The right edge is never left of text.x, so the room rectangle cannot come out reversed.
        out.textRoom = RECT{out.text.x, out.text.y, std::max(room.right, out.text.x), out.text.y + cy};
    }

    // The image is centred in l. For l from 0 to 46 and a 16-wide image, x = (0 - 16 + 46) / 2 =
    // 15.
    if (style & FbsImage)
        out.image = POINT{(l.left - input.image.cx + l.right) / 2, (l.top - input.image.cy + l.bottom) / 2};

    // A checked button or pressed body shifts the image and text one pixel down and right. A
    // pressed arrow shifts only the glyph down.
    if (input.checked || input.pressed == PartBody) {
        ++out.image.x;
        ++out.image.y;
        ++out.text.x;
        ++out.text.y;
        OffsetRect(&out.textRoom, 1, 1);
    }
    if (input.pressed == PartArrow)
        ++out.glyph.y;

    out.paint = RECT{0, 0, width - 1, height - 1};
    if (input.defaultFramed)
        InflateRect(&out.paint, -1, -1);
    return out;
}

// Pressing outranks the check. A disabled, checked button shows no border whether it is raised or
// not.
BorderLook ChooseBodyBorder(bool raised, bool pressedBody, bool checked, bool enabled)
{
    if (raised) {
        if (pressedBody)
            return BorderSunken;
        if (checked)
            return enabled ? BorderSunken : BorderNone;
        return BorderRaised;
    }
    return checked && enabled ? BorderSunken : BorderNone;
}

// The first match wins. FbsNoColorKey outranks the strip and the keyed plans, and a strip ignores
// FbsGrayWhenCold. The fade flag only matters while hot.
ImagePlan ChooseImagePlan(DWORD style, bool hot)
{
    const bool fade = (style & FbsFade) != 0;
    if ((style & FbsNoColorKey) && (style & FbsGrayWhenCold))
        return !hot ? PlanAltOpaque : fade ? PlanAltOpaqueBlendImage : PlanImageOpaque;
    if (style & FbsNoColorKey)
        return PlanImageOpaque;
    if (style & FbsImageStrip)
        return hot && fade ? PlanStripTopBlendBottom : PlanStripTop;
    if (style & FbsGrayWhenCold)
        return !hot ? PlanAltKeyed : fade ? PlanAltKeyedBlendImageKeyed : PlanImageKeyed;
    return PlanImageKeyed;
}
