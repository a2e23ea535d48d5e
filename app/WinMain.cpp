// The process entry: the platform services, the one main dialog run modally, and the shut-down in
// reverse order.
#include "app/Help.h"
#include "app/MainDialog.h"
#include "controls/ButtonGlyphs.h"
#include "controls/FlatButton.h"
#include "engine/ImageLibrary.h"
#include "engine/PixelMemory.h"
#include "shellbrowser/Pidl.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Before the image library initialises, so that all of its large blocks come from here.
    InstallPixelMemory();
    CoInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    InitCommonControlsEx(&controls);
    g_module.Init(nullptr, instance);
    g_shellMalloc = nullptr;
    SHGetMalloc(&g_shellMalloc);
    StartImageLibrary();
    StartFlatButtons();

    INT_PTR result = 0;
    {
        CMainDialog dialog;
        result = dialog.DoModal(::GetActiveWindow());
        // The help viewer's objects must go while COM is still up.
        CloseHelpWindows();
        g_module.Term();
        CoUninitialize();
    }
    g_buttonGlyphs.reset();
    if (g_shellMalloc) {
        g_shellMalloc->Release();
        g_shellMalloc = nullptr;
    }
    return static_cast<int>(result);
}
