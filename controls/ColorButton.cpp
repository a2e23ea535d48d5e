// Colour buttons: the swatch face, the chooser on the body, the palette popup on the arrow part,
// and the posted click that follows a confirmed choice only.
#include "controls/ColorButton.h"

#include "bitmaps/DibFill.h"
#include "bitmaps/DibSurface.h"

#include <commctrl.h>
#include <commdlg.h>

// Registration is done by the first palette popup in the process; later drop-downs skip it.
bool g_needTabControlInit = true;

namespace {

constexpr COLORREF kFaceFrame = RGB(64, 64, 64);

// One chooser is shared by every colour button and by the palette popups they open.
ChooseColorFunction g_chooser = ChooseColorA;

} // namespace

SIZE ColorFaceSize(int width, int height, bool dropDown)
{
    // For example, a 60 x 24 client with the drop-down part gives a 35 x 16 swatch.
    return SIZE{width - (dropDown ? 25 : 13), height - 8};
}

ChooseColorFunction CColorButton::SetChooser(ChooseColorFunction chooser)
{
    ChooseColorFunction old = g_chooser;
    // Passing null restores ChooseColorA.
    g_chooser = chooser ? chooser : ChooseColorA;
    return old;
}

CColorButton::~CColorButton() = default;

int CColorButton::AttachColor(HWND dialog, int id, COLORREF* color)
{
    if (!color || !AttachDlgItem(dialog, id, kColorButtonStyle))
        return 0;
    m_color = color;
    UpdateFace();
    return 1;
}

void CColorButton::UpdateFace()
{
    // The old image is dropped first, so any early return below leaves no image rather than a
    // stale swatch.
    ReplaceImage(nullptr);
    if (!m_hwnd || !m_color)
        return;
    RECT client = {};
    GetClientRect(m_hwnd, &client);
    const SIZE face = ColorFaceSize(client.right, client.bottom, HasStyleFlag(FbsDropDown) != 0);
    if (face.cx <= 0 || face.cy <= 0)
        return;
    HBITMAP swatch = CreateDib24(nullptr, face.cx, face.cy);
    if (!swatch)
        return;
    const RECT whole = {0, 0, face.cx - 1, face.cy - 1};
    // The swatch is filled with the colour inside a 1-pixel dark grey frame.
    DrawDibFrame(swatch, whole, *m_color, kFaceFrame, kFaceFrame, 1);
    ReplaceImage(swatch);
}

void CColorButton::DeliverColor(COLORREF chosen)
{
    *m_color = chosen;
    UpdateFace();
    Redraw(false);
    // The click is posted only after the new colour is stored and shown, so the dialog reads the
    // new value.
    CFlatButton::OnClick();
}

void CColorButton::OnClick()
{
    if (!m_color)
        return;
    // The chooser starts from the current colour, and chosen keeps it unless a colour is
    // confirmed.
    COLORREF chosen = *m_color;
    if (AskForColor(g_chooser, m_hwnd, *m_color, &chosen))
        DeliverColor(chosen);
}

CDropDownColorButton::~CDropDownColorButton() = default;

int CDropDownColorButton::AttachColor(HWND dialog, int id, COLORREF* color)
{
    if (!CColorButton::AttachColor(dialog, id, color))
        return 0;
    // The style flags change after the base attach, so the face is rebuilt with the narrower
    // drop-down width.
    SetStyleFlags(FbsNoMenu, FALSE);
    SetStyleFlags(FbsDropDown | FbsMenuLeftAlign, TRUE);
    UpdateFace(); // the arrow part narrows the face
    return 1;
}

void CDropDownColorButton::OnDropDown()
{
    if (!m_color)
        return;
    if (m_openPopup) {
        // A second press on the arrow closes the popup instead of opening one inside it.
        m_openPopup->EndPopup(0);
        return;
    }
    COLORREF chosen = *m_color;
    if (GetCapture() == m_hwnd)
        ReleaseCapture(); // the popup needs the mouse
    // The arrow part stays drawn hovered and pressed for as long as the popup runs.
    m_hoverPart = PartArrow;
    m_pressedPart = PartArrow;
    Redraw(false);

    RECT window = {};
    GetWindowRect(m_hwnd, &window);
    CPalettePopup popup;
    popup.SetChooser(g_chooser);
    if (g_needTabControlInit) {
        INITCOMMONCONTROLSEX init = {sizeof(init), ICC_TAB_CLASSES};
        InitCommonControlsEx(&init);
        g_needTabControlInit = false;
    }
    // The pointer refers to a stack object and is set only while Run executes, so a press after
    // Run returns cannot reach a destroyed popup.
    m_openPopup = &popup;
    // The popup opens one pixel left of the button's left edge, directly below its bottom; a
    // nonzero result means a colour was accepted.
    const int accepted = popup.Run(GetParent(m_hwnd), window.left - 1, window.bottom, *m_color, &chosen);
    m_openPopup = nullptr;

    // The parts are reset on both paths. A cancel only repaints, so no click is posted.
    m_hoverPart = PartNone;
    m_pressedPart = PartNone;
    if (accepted)
        DeliverColor(chosen);
    else
        Redraw(false);
}
