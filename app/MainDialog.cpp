// The main dialog's construction and the Exit command, which keeps the view and the options.
#include "app/MainDialog.h"

#include "app/ProgramPath.h"
#include "app/ViewValue.h"
#include "engine/GifOptions.h"

CMainDialog::CMainDialog()
{
    // The tree hands the notifications it leaves alone to this dialog's map.
    m_folderTree.m_owner = this;
    // Every start begins with these GIF options, whatever the settings file holds.
    g_gifInterlace = 0;
    g_gifReduceColors = 0;
    g_gifNoTransparency = 1;
    g_gifTransparentColor = RGB(100, 100, 100);
}

// The members go in reverse order: the colour button, the buttons from the last back, the edits
// (each its down arrow before its up arrow). Their windows went with the dialog.
CMainDialog::~CMainDialog() = default;

// The view button whose view the list shows.
static DWORD ViewButtonOfStyle(DWORD style)
{
    switch (style & LVS_TYPEMASK) {
    case LVS_ICON:
        return IDC_VIEW_LARGEICONS;
    case LVS_REPORT:
        return IDC_VIEW_DETAILS;
    case LVS_SMALLICON:
        return IDC_VIEW_SMALLICONS;
    default:
        return IDC_VIEW_LIST;
    }
}

LRESULT CMainDialog::OnExit(WORD, WORD wID, HWND, BOOL&)
{
    // The list lives in the splitter, so its style comes through its own window, not the dialog's item.
    WriteViewValue(ViewButtonOfStyle(static_cast<DWORD>(::GetWindowLongPtrA(m_fileList.m_hWnd, GWL_STYLE))));
    char settings[kPathCapacity];
    if (SettingsFileBesideProgram(settings, sizeof(settings)))
        SaveSettings(settings);
    EndDialog(wID);
    return 0;
}
