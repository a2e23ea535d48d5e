// The drop-down colour picker: a topmost tool window with a "Palette" page (8 x 6 fixed colours)
// and a "System" page (the 25 system colours), run modally for its caller by a loop of its own.
#pragma once

#include "base/Handles.h"
#include "controls/PaletteColors.h"
#include "framework/ContainedWindow.h"
#include "framework/DialogImpl.h"
#include "res/resource.h"

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

// How the right click asks for a colour: ChooseColorA's shape, so a test can answer for the user.
using ChooseColorFunction = BOOL(WINAPI*)(LPCHOOSECOLORA);

// Runs chooser from start for owner, fully open, with fresh white custom colours (none are kept
// from one opening to the next); true with *chosen set when the user confirmed a colour.
bool AskForColor(ChooseColorFunction chooser, HWND owner, COLORREF start, COLORREF* chosen);

class CPalettePopup : public CDialogImpl<CPalettePopup> {
public:
    enum { IDD = IDD_PALETTE_POPUP };

    CPalettePopup();

    // Opens the popup with its top-left corner at (x, y) on the screen, owned by parent, and runs
    // it until a colour is accepted (1) or it is cancelled (0). Once it opened, *out receives the
    // popup's colour, also on a cancel; nothing is written when it could not open.
    int Run(HWND parent, int x, int y, COLORREF start, COLORREF* out);
    // Ends the loop; the first acceptance stands against a later cancel.
    void EndPopup(int accepted);
    // Marks the start colour on its page; returns the page to open: 1 (System) or 0 (Palette).
    int SelectInitialColor(COLORREF color);
    // The cell under (x, y) in the grid's client coordinates, or -1.
    int GridHitTest(int x, int y);
    void DrawGrid(const DRAWITEMSTRUCT& item);
    void DrawListItem(const DRAWITEMSTRUCT& item);
    // Puts chooser in place of ChooseColorA for the right click.
    void SetChooser(ChooseColorFunction chooser) { m_chooser = chooser ? chooser : ChooseColorA; }

    BEGIN_MSG_MAP(CPalettePopup)
        MESSAGE_HANDLER(WM_INITDIALOG, OnInitDialog)
        MESSAGE_HANDLER(WM_DRAWITEM, OnDrawItem)
        MESSAGE_HANDLER(WM_ACTIVATE, OnActivate)
        NOTIFY_HANDLER(IDC_PALETTE_TABS, TCN_SELCHANGE, OnTabChanged)
        COMMAND_HANDLER(IDC_PALETTE_LIST, LBN_SELCHANGE, OnListSelChange)
    ALT_MSG_MAP(1)
    ALT_MSG_MAP(2)
        MESSAGE_HANDLER(WM_KEYDOWN, OnListKeyDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnListLButtonUp)
    ALT_MSG_MAP(3)
        MESSAGE_HANDLER(WM_ERASEBKGND, OnGridEraseBackground)
        MESSAGE_HANDLER(WM_LBUTTONDOWN, OnGridLButtonDown)
        MESSAGE_HANDLER(WM_LBUTTONUP, OnGridLButtonUp)
        MESSAGE_HANDLER(WM_MOUSEMOVE, OnGridMouseMove)
        MESSAGE_HANDLER(WM_RBUTTONDOWN, OnGridRButtonDown)
        MESSAGE_HANDLER(WM_KEYDOWN, OnGridKeyDown)
    END_MSG_MAP()

    LRESULT OnInitDialog(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnDrawItem(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnActivate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTabChanged(int, LPNMHDR, BOOL&);
    LRESULT OnListSelChange(WORD, WORD, HWND, BOOL&) { return 0; }
    LRESULT OnListKeyDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnListLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGridEraseBackground(UINT, WPARAM, LPARAM, BOOL&) { return 0; }
    LRESULT OnGridLButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGridLButtonUp(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGridMouseMove(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGridRButtonDown(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnGridKeyDown(UINT, WPARAM, LPARAM, BOOL&);

    int m_cellSize = 0;
    int m_curCell = -1;
    bool m_tracking = false;
    KernelHandle m_event;
    COLORREF m_color = 0;
    HFONT m_font = nullptr; // the stock GUI font: never deleted
    CContainedWindow m_tab;
    CContainedWindow m_list;
    CContainedWindow m_grid;
    int m_result = 0;

private:
    // Shows the page of the selected tab and gives it the keyboard focus.
    void ShowSelectedPage();
    void SelectPage(int tab);
    // Sizes the cells from the font and lays the popup, the tab control and both pages out.
    void LayOut();
    // Dispatches this thread's messages until the popup ends; a quit message is handed back.
    void RunLoop();
    // Accepts the list's selected system colour (the popup's colour unchanged without one).
    void AcceptListSelection();

    ChooseColorFunction m_chooser = ChooseColorA;
};
