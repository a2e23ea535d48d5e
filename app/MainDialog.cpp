// The main dialog's construction, start-up message, Exit and enable rules.
#include "app/MainDialog.h"

#include "engine/GifOptions.h"

CMainDialog::CMainDialog()
{
    // Every start begins with these GIF options, whatever the settings file holds.
    g_gifNoTransparency = 1;
    g_gifTransparentColor = RGB(100, 100, 100);
    g_gifInterlace = 0;
    g_gifReduceColors = 0;
}

CMainDialog::~CMainDialog() = default;

LRESULT CMainDialog::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    return TRUE;
}

LRESULT CMainDialog::OnExit(WORD, WORD, HWND, BOOL&)
{
    EndDialog(IDCANCEL);
    return 0;
}

