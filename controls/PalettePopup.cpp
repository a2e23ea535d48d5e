// The palette popup's life: creation from its template, the two pages, layout, placement on the
// screen and the message loop that makes the modeless popup modal for its caller.
#include "controls/PalettePopup.h"

#include "base/GdiObjects.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

CPalettePopup::CPalettePopup()
    : m_tab(WC_TABCONTROLA, this, 1), m_list("LISTBOX", this, 2), m_grid("BUTTON", this, 3)
{
}

// Blocks until the popup ends and returns its result, which is 0 on failure or cancel. *out is
// written only after the popup has been shown.
int CPalettePopup::Run(HWND parent, int x, int y, COLORREF start, COLORREF* out)
{
    // An auto-reset event: EndPopup sets it, and the wait that sees it also clears it.
    m_event.reset(CreateEventA(nullptr, FALSE, FALSE, nullptr));
    if (!m_event)
        return 0;
    m_tracking = false;
    if (!Create(parent)) {
        // A failed creation releases the event again, so no handle is left open.
        m_event.reset();
        return 0;
    }

    m_color = start;
    // The page follows the colour: a system colour opens the list at its line, and any other
    // colour opens the grid.
    SelectPage(SelectInitialColor(start));
    LayOut();

    RECT window = {};
    GetWindowRect(&window);
    // Only the top is adjusted; x is used as given.
    y = PopupTop(y, window.bottom - window.top, GetSystemMetrics(SM_CYSCREEN));
    SetWindowPos(HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
    ShowWindow(SW_SHOW);
    // Set to 0 just before the loop, so the first nonzero EndPopup decides the result.
    m_result = 0;

    RunLoop();

    DestroyWindow(); // its deactivation cannot undo an accepted colour
    m_event.reset();
    if (out)
        *out = m_color;
    return m_result;
}

void CPalettePopup::RunLoop()
{
    HANDLE event = m_event.get();
    bool quit = false;
    WPARAM quitCode = 0;
    bool ended = false;
    while (!ended) {
        // Input already queued counts too, so a message posted before the wait is not left waiting.
        DWORD wait = MsgWaitForMultipleObjectsEx(1, &event, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (wait != WAIT_OBJECT_0 + 1)
            break; // the popup ended, or the wait failed
        MSG msg;
        // The check after each dispatch stops draining as soon as a handler has ended the popup.
        // Messages left in the queue are for the caller's loop.
        while (!ended && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The caller's loop must still see it; the popup ends as cancelled.
                quit = true;
                quitCode = msg.wParam;
                EndPopup(0);
                ended = true;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            ended = WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
        }
    }
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
}

void CPalettePopup::EndPopup(int accepted)
{
    // With no event, before or after Run, only the result is touched.
    if (m_event)
        SetEvent(m_event.get());
    // The first nonzero answer sticks: a later cancel (0) cannot overwrite an accepted colour.
    if (m_result == 0)
        m_result = accepted;
}

LRESULT CPalettePopup::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    // The grid is created without WS_VISIBLE; ShowSelectedPage shows it when its tab is chosen.
    m_grid.Create(m_hWnd, nullptr, "", WS_CHILD | BS_OWNERDRAW | BS_NOTIFY, 0, IDC_PALETTE_GRID);
    m_tab.SubclassWindow(GetDlgItem(IDC_PALETTE_TABS));
    m_list.SubclassWindow(GetDlgItem(IDC_PALETTE_LIST));

    // Tab 0 is the grid and tab 1 the list, the order that ShowSelectedPage tests.
    const char* names[] = {"Palette", "System"};
    for (int i = 0; i < 2; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(names[i]);
        m_tab.SendMessage(TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    for (int i = 0; i < kSystemColorCount; ++i) {
        // Each line has empty text and carries its position in g_systemColors as item data for the
        // owner drawing. A negative LB_ADDSTRING result means the line was not added, so no data
        // is set.
        LRESULT position = m_list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
        if (position >= 0)
            m_list.SendMessage(LB_SETITEMDATA, position, i);
    }

    // A stock font, so the popup never deletes it.
    m_font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    m_tab.SetFont(m_font, TRUE);
    m_list.SetFont(m_font, TRUE);
    m_grid.SetFont(m_font, TRUE);
    return 0; // the page chosen later takes the focus
}

LRESULT CPalettePopup::OnDrawItem(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    // wParam carries the id of the control whose item is being drawn.
    if (wParam == IDC_PALETTE_GRID)
        DrawGrid(*item);
    else if (wParam == IDC_PALETTE_LIST)
        DrawListItem(*item);
    return 0;
}

LRESULT CPalettePopup::OnTabChanged(int, LPNMHDR, BOOL&)
{
    ShowSelectedPage();
    return 0;
}

void CPalettePopup::SelectPage(int tab)
{
    m_tab.SendMessage(TCM_SETCURSEL, tab);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page is shown here directly.
    ShowSelectedPage();
}

void CPalettePopup::ShowSelectedPage()
{
    // Any tab other than 0 shows the list, including -1 when no tab is selected.
    bool palette = m_tab.SendMessage(TCM_GETCURSEL) == 0;
    CWindow& shown = palette ? static_cast<CWindow&>(m_grid) : m_list;
    CWindow& hidden = palette ? static_cast<CWindow&>(m_list) : m_grid;
    shown.ShowWindow(SW_SHOW);
    hidden.ShowWindow(SW_HIDE);
    shown.SetFocus();
}

int CPalettePopup::SelectInitialColor(COLORREF color)
{
    // System colours are checked first. Otherwise m_curCell becomes the colour's grid cell, or -1
    // when the colour is in neither table.
    int system = FindSystemColor(color);
    if (system >= 0) {
        m_list.SendMessage(LB_SETCURSEL, system);
        return 1;
    }
    m_curCell = FindPaletteCell(color);
    return 0;
}

int CPalettePopup::GridHitTest(int x, int y)
{
    RECT client = {};
    m_grid.GetClientRect(&client);
    return PaletteCellAt(x, y, client, m_cellSize);
}

void CPalettePopup::LayOut()
{
    int widest = 0;
    {
        // The DC and the font selection are scoped to this block, so both are given back before
        // the window is resized.
        WindowDc dc(m_hWnd);
        ScopedSelection font(dc.get(), m_font);
        for (const SystemColorEntry& entry : g_systemColors) {
            SIZE size = {};
            if (GetTextExtentPoint32A(dc.get(), entry.name, static_cast<int>(std::strlen(entry.name)), &size))
                widest = std::max(widest, static_cast<int>(size.cx + size.cy));
        }
    }
    m_cellSize = PaletteCellSize(widest, GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CXBORDER));

    RECT r = {0, 0, kPaletteColumns * m_cellSize, kPaletteRows * m_cellSize};
    // The grid's size serves as the display area; with TRUE, TCM_ADJUSTRECT grows it to the tab
    // control's whole window rectangle.
    m_tab.SendMessage(TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r));
    // Flat buttons only now: the display area above was measured for the plain button tabs.
    DWORD style = m_tab.GetStyle();
    if (!(style & TCS_FLATBUTTONS))
        m_tab.SetWindowLongPtr(GWL_STYLE, style | TCS_FLATBUTTONS);
    r = PopupFrame(r, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    SetWindowPos(nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    RECT client = {};
    GetClientRect(&client);
    m_tab.MoveWindow(&client, FALSE);
    // With FALSE, TCM_ADJUSTRECT shrinks the client rectangle to the tab's display area.
    m_tab.SendMessage(TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&client));
    // Both pages share the display area; only one is visible at a time.
    m_list.MoveWindow(&client, FALSE);
    m_grid.MoveWindow(&client, FALSE);
}
