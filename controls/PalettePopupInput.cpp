// The palette popup's input: the grid's mouse and keys, the right click's colour chooser, the
// system colour list, and the loss of the activation that cancels the popup.
#include "controls/PalettePopup.h"

#include <commctrl.h>

namespace {

// The mouse handlers read the position as two unsigned 16-bit values.
int MouseX(LPARAM lParam)
{
    return LOWORD(lParam);
}
int MouseY(LPARAM lParam)
{
    return HIWORD(lParam);
}

} // namespace

bool AskForColor(ChooseColorFunction chooser, HWND owner, COLORREF start, COLORREF* chosen)
{
    COLORREF custom[16];
    for (COLORREF& color : custom)
        color = RGB(255, 255, 255);
    CHOOSECOLORA choose = {};
    choose.lStructSize = sizeof(choose);
    choose.hwndOwner = owner;
    choose.rgbResult = start;
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
    if (!chooser(&choose))
        return false;
    *chosen = choose.rgbResult;
    return true;
}

LRESULT CPalettePopup::OnGridLButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    m_tracking = false;
    int cell = GridHitTest(MouseX(lParam), MouseY(lParam));
    m_curCell = cell;
    if (cell >= 0) {
        SetCapture(m_grid);
        m_tracking = true;
        m_color = g_paletteColors[cell];
        m_grid.InvalidateRect(nullptr, TRUE);
    }
    return 0;
}

LRESULT CPalettePopup::OnGridMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (!m_tracking)
        return 0;
    int cell = GridHitTest(MouseX(lParam), MouseY(lParam));
    if (cell >= 0 && cell != m_curCell) {
        m_curCell = cell;
        m_color = g_paletteColors[cell];
        m_grid.InvalidateRect(nullptr, TRUE);
    } else {
        m_curCell = cell; // outside the cells the last cell's colour stays
    }
    return 0;
}

LRESULT CPalettePopup::OnGridLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    if (GetCapture() == m_grid)
        ReleaseCapture();
    int cell = GridHitTest(MouseX(lParam), MouseY(lParam));
    if (m_tracking && cell >= 0) {
        m_color = g_paletteColors[cell];
        EndPopup(1);
    }
    m_tracking = false;
    return 0;
}

LRESULT CPalettePopup::OnGridRButtonDown(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    int cell = GridHitTest(MouseX(lParam), MouseY(lParam));
    // No cell under the mouse: the chooser starts from the popup's own colour.
    COLORREF start = cell >= 0 ? g_paletteColors[cell] : m_color;
    if (GetCapture() == m_grid)
        ReleaseCapture();
    m_tracking = false;

    // The chooser takes the activation, which cancels the popup; the popup steps aside and ends
    // with the chooser's answer, and a confirmed colour still wins (the first acceptance stands).
    ShowWindow(SW_HIDE);
    COLORREF chosen = start;
    if (AskForColor(m_chooser, GetParent(), start, &chosen)) {
        m_color = chosen;
        EndPopup(1);
    } else {
        EndPopup(0);
    }
    return 0;
}

LRESULT CPalettePopup::OnGridKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE; // the button's own procedure sees every key too
    switch (wParam) {
    case VK_TAB:
        SelectPage(1);
        break;
    case VK_RETURN:
        if (m_curCell >= 0 && m_curCell < kPaletteCellCount)
            m_color = g_paletteColors[m_curCell];
        EndPopup(1);
        break;
    case VK_ESCAPE:
        EndPopup(0);
        break;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        m_curCell = MovePaletteCell(m_curCell, static_cast<UINT>(wParam));
        m_grid.InvalidateRect(nullptr, TRUE);
        break;
    default:
        break;
    }
    return 0;
}

void CPalettePopup::AcceptListSelection()
{
    LRESULT selected = m_list.SendMessage(LB_GETCURSEL);
    if (selected >= 0 && selected < kSystemColorCount)
        m_color = SystemColorRgb(g_systemColors[selected].value);
    EndPopup(1);
}

LRESULT CPalettePopup::OnListKeyDown(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    bHandled = FALSE; // the list moves its own selection
    switch (wParam) {
    case VK_RETURN:
        AcceptListSelection();
        break;
    case VK_ESCAPE:
        EndPopup(0);
        break;
    case VK_TAB:
        SelectPage(0);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CPalettePopup::OnListLButtonUp(UINT, WPARAM, LPARAM lParam, BOOL& bHandled)
{
    bHandled = FALSE;
    // The list holds the mouse while the button is down: only a release over it accepts.
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    RECT client = {};
    m_list.GetClientRect(&client);
    if (PtInRect(&client, point))
        AcceptListSelection();
    return 0;
}

LRESULT CPalettePopup::OnActivate(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    if (LOWORD(wParam) == WA_INACTIVE) {
        ShowWindow(SW_HIDE);
        EndPopup(0);
    }
    return 0;
}
