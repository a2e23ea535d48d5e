// The flat button's paint: every layer composed in the canvas, then one copy to the window or
// the embossed disabled look.
#include "controls/FlatButtonDraw.h"

#include "bitmaps/ColorSpace.h"
#include "bitmaps/DibBlit.h"
#include "bitmaps/DibFill.h"
#include "bitmaps/DibRotate.h"
#include "bitmaps/DibSurface.h"
#include "controls/ButtonGlyphs.h"

namespace {

// Light grey that the keyed copy of the grey picture treats as see-through. The coloured image is
// keyed on the live face colour instead.
constexpr COLORREF kStoredGrey = RGB(192, 192, 192);

// Every plan makes one first copy at at; the two blend plans add a second pass at opacity alpha.
// top is the shown picture and bottom the lower half of a strip, both inclusive. For size.cy 16,
// top covers rows 0..15 and bottom rows 16..31.
void DrawImage(HBITMAP canvas, ImagePlan plan, HBITMAP image, HBITMAP alt, POINT at, SIZE size, BYTE alpha,
               COLORREF face)
{
    const RECT top = {0, 0, size.cx - 1, size.cy - 1};
    const RECT bottom = {0, size.cy, size.cx - 1, 2 * size.cy - 1};
    switch (plan) {
    case PlanAltOpaque: BlitDib(canvas, at.x, at.y, alt, top); break;
    case PlanAltOpaqueBlendImage:
        BlitDib(canvas, at.x, at.y, alt, top);
        BlendDib(canvas, at.x, at.y, image, top, alpha);
        break;
    case PlanImageOpaque:
    // A strip's top half goes on exactly like a plain image. The plans only differ once the bottom
    // half is blended in.
    case PlanStripTop: BlitDib(canvas, at.x, at.y, image, top); break;
    case PlanStripTopBlendBottom:
        BlitDib(canvas, at.x, at.y, image, top);
        BlendDib(canvas, at.x, at.y, image, bottom, alpha);
        break;
    // The grey copy is made from the stored colours, so it is keyed on the stored grey rather than
    // on face.
    case PlanAltKeyed: BlitDibKeyed(canvas, at.x, at.y, alt, top, kStoredGrey); break;
    case PlanAltKeyedBlendImageKeyed:
        BlitDibKeyed(canvas, at.x, at.y, alt, top, kStoredGrey);
        BlendDibKeyed(canvas, at.x, at.y, image, top, alpha, face);
        break;
    case PlanImageKeyed: BlitDibKeyed(canvas, at.x, at.y, image, top, face); break;
    }
}

// Raised puts highlight on the first edge argument and shadow on the second; sunken swaps them.
// BorderNone draws nothing.
void DrawBorder(HBITMAP canvas, const RECT& rect, BorderLook look, COLORREF highlight, COLORREF shadow)
{
    if (look == BorderRaised)
        DrawDibFrame(canvas, rect, kNoColor, highlight, shadow, 1);
    else if (look == BorderSunken)
        DrawDibFrame(canvas, rect, kNoColor, shadow, highlight, 1);
}

} // namespace

// The rect is inclusive, so the outline and the focus rectangle both reach one past right and
// bottom. The pen, brush and text colour are put back before returning.
int DrawFocusFrame(HDC dc, const RECT& rect, COLORREF xorColor, COLORREF background)
{
    // XOR with 0x00FFFFFF flips all three channels, so a face of 0xC0C0C0 gives an outline of
    // 0x3F3F3F.
    const COLORREF inverse = background ^ 0x00FFFFFF;
    UniquePen pen(CreatePen(PS_SOLID, 1, inverse));
    HGDIOBJ oldPen = SelectObject(dc, pen.get());
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const COLORREF oldText = SetTextColor(dc, inverse ^ xorColor);
    // The null brush leaves the inside unpainted, so only the outline appears.
    Rectangle(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
    const RECT outer = {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    DrawFocusRect(dc, &outer);
    SetTextColor(dc, oldText);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    return 1;
}

// Builds the whole picture in m_canvas (made by MakeCanvas on WM_SIZE) through a memory DC and the
// Dib routines, then puts it on dc in one copy. Layers go in this order: face or default frame,
// shading, checked pattern, text, image, drop arrow, body border, focus frame. Later layers cover
// earlier ones.
void CFlatButton::Draw(HDC dc)
{
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    const int W = client.right;
    const int H = client.bottom;
    // A 0 x 0 window has no canvas: there is nothing to paint.
    if (!m_canvas || W <= 0 || H <= 0)
        return;
    CButtonGlyphs& glyphs = ButtonGlyphs();

    const bool hot = m_hoverPart != PartNone;
    // FbsAlwaysEnabled makes a disabled window paint as if enabled.
    const bool enabled = IsWindowEnabled(m_hwnd) || (m_style & FbsAlwaysEnabled);
    // FbsChecked shows only on check-box or toggle buttons.
    const bool checked = (m_style & (FbsCheckBox | FbsToggle)) && (m_style & FbsChecked);
    const bool raised = hot || (m_style & FbsAlwaysRaised);
    const LONG_PTR windowStyle = GetWindowLongPtrA(m_hwnd, GWL_STYLE);
    // A default frame needs the style flag, a BS_DEFPUSHBUTTON window and an enabled button. The
    // layout then shrinks everything by one pixel for the black frame.
    const bool defaultFramed =
        (m_style & FbsDefaultFrame) && (windowStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON && enabled;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);

    ButtonLayoutInput input;
    input.width = W;
    input.height = H;
    input.style = m_style;
    input.defaultFramed = defaultFramed;
    input.checked = checked;
    input.pressed = m_pressedPart;
    if (m_style & FbsText)
        input.text = GetTextExtent();
    SIZE imageSize = {0, 0};
    if (m_style & FbsImage) {
        imageSize = GetBitmapSize(m_image.get());
        // A strip stacks two pictures, so a 32-pixel-high strip shows 16 pixels.
        if (m_style & FbsImageStrip)
            imageSize.cy /= 2;
    }
    input.image = imageSize;
    const ButtonLayout layout = LayoutButton(input);
    const RECT& C = layout.content;
    const RECT& P = layout.paint;
    // A vertical button is drawn with width and height exchanged and rotated at the end. The
    // layout uses these canvas coordinates too.
    const int canvasW = (m_style & FbsVertical) ? H : W;
    const int canvasH = (m_style & FbsVertical) ? W : H;

    MemoryDc memory(dc);
    HBITMAP canvas = m_canvas.get();
    HGDIOBJ previous = SelectObject(memory.get(), canvas);
    // If the canvas cannot be selected, the window is left unpainted.
    if (!previous)
        return;

    // A default-framed button gets a black one-pixel frame around the whole canvas, filled with
    // face. Otherwise only the paint rectangle is filled.
    if (defaultFramed)
        DrawDibFrame(canvas, RECT{0, 0, canvasW - 1, canvasH - 1}, face, RGB(0, 0, 0), RGB(0, 0, 0), 1);
    else
        FillDibRect(canvas, &P, face);

    // Shading is two 6-pixel gradient bands: face lightened down to face at the top, face down to
    // darkened at the bottom. It shows only while raised, enabled and with the body not pressed.
    if ((m_style & FbsGradient) && raised && m_pressedPart != PartBody && enabled) {
        FillDibGradient(canvas, RECT{P.left, P.top, P.right, P.top + 6}, AdjustLightness(80, face), face);
        FillDibGradient(canvas, RECT{P.left, P.bottom - 6, P.right, P.bottom}, face, AdjustLightness(-80, face));
    }

    if (enabled && checked && !hot) {
        HGDIOBJ oldBrush = SelectObject(memory.get(), glyphs.m_checkedBrush.get());
        // C is inclusive, so this covers C.left+2 to C.right-2. For C from 0 to 49 it paints
        // columns 2 to 47, inside the border.
        PatBlt(memory.get(), C.left + 2, C.top + 2, C.right - C.left - 3, C.bottom - C.top - 3, PATCOPY);
        SelectObject(memory.get(), oldBrush);
    }

    if (m_style & FbsText) {
        char text[1024] = {};
        GetWindowTextA(m_hwnd, text, sizeof(text));
        // WM_GETFONT through WindowProc would end in DefWindowProcA, so the font is asked of the
        // original button procedure directly.
        HFONT font = reinterpret_cast<HFONT>(CallWindowProcA(m_oldProc, m_hwnd, WM_GETFONT, 0, 0));
        HGDIOBJ oldFont = font ? SelectObject(memory.get(), font) : nullptr;
        SetBkMode(memory.get(), TRANSPARENT);
        // Cut text goes through DrawTextA with an end ellipsis inside textRoom. Other text goes
        // through DrawStateA, which shows ampersand mnemonics.
        if (layout.textCut) {
            RECT room = layout.textRoom;
            DrawTextA(memory.get(), text, -1, &room, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS);
        } else {
            DrawStateA(memory.get(), nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, layout.text.x,
                       layout.text.y, 0, 0, DST_PREFIXTEXT);
        }
        if (oldFont)
            SelectObject(memory.get(), oldFont);
    }
    // Pending GDI output is flushed so the text is in the bitmap before the Dib routines write to
    // it directly.
    GdiFlush();

    if (m_style & FbsImage)
        DrawImage(canvas, ChooseImagePlan(m_style, hot), m_image.get(), m_altImage.get(), layout.image, imageSize,
                  m_alpha, face);

    if (m_style & FbsDropDown) {
        BlitDibKeyed(canvas, layout.glyph.x, layout.glyph.y, glyphs.m_dropArrow.get(), RECT{0, 0, 8, 5}, face);
        // The arrow part's border shows only while raised, and is sunken while the arrow is
        // pressed.
        if (raised)
            DrawBorder(canvas, layout.dropPart, m_pressedPart == PartArrow ? BorderSunken : BorderRaised, highlight,
                       shadow);
    }

    DrawBorder(canvas, C, ChooseBodyBorder(raised, m_pressedPart == PartBody, checked, enabled), highlight, shadow);

    // The focus frame sits 3 pixels inside the content rectangle and appears only while the window
    // has the focus.
    if ((m_style & FbsFocusFrame) && GetFocus() == m_hwnd)
        DrawFocusFrame(memory.get(), RECT{C.left + 3, C.top + 3, C.right - 3, C.bottom - 3}, 0, face);

    // The rotated copy is selected into the memory DC so the final copy reads it. previous is
    // selected back before turned is deleted on return. If rotation fails, the unrotated canvas is
    // copied.
    UniqueBitmap turned;
    if (m_style & FbsVertical) {
        // The focus frame was drawn through the DC, so it is flushed before the rotation reads the
        // bits.
        GdiFlush();
        turned.reset(RotateDib(canvas, 4.712389f));
        if (turned)
            SelectObject(memory.get(), turned.get());
    }

    if (enabled) {
        BitBlt(dc, 0, 0, W, H, memory.get(), 0, 0, SRCCOPY);
    } else {
        // For a disabled button, the canvas is first copied into a bitmap made for m_monoDc.
        UniqueBitmap mono(CreateCompatibleBitmap(glyphs.m_monoDc.get(), W, H));
        {
            ScopedSelection selected(glyphs.m_monoDc.get(), mono.get());
            // In a colour-to-monochrome copy, pixels equal to the source background colour (face)
            // become the background. All other pixels become the foreground, which DrawStateA then
            // embosses.
            SetBkColor(memory.get(), face);
            SetTextColor(memory.get(), shadow);
            BitBlt(glyphs.m_monoDc.get(), 0, 0, W, H, memory.get(), 0, 0, SRCCOPY);
        }
        // The DC state is saved and restored so the clip rectangle does not outlive this paint.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, 0, 0, W, H);
        const RECT all = {0, 0, W, H};
        // COLOR_BTNFACE + 1 is the system-colour form that FillRect accepts in place of a brush.
        FillRect(dc, &all, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(mono.get()), 0, 0, 0, W, H,
                   DST_BITMAP | DSS_DISABLED);
        RestoreDC(dc, saved);
    }

    SelectObject(memory.get(), previous);
}
