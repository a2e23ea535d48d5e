#include "app/MainDialog.h"
#include "engine/ImageLibrary.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    CoInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_COOL_CLASSES};
    InitCommonControlsEx(&controls);
    g_module.Init(nullptr, instance);
    StartImageLibrary();

    INT_PTR result = 0;
    {
        CMainDialog dialog;
        result = dialog.DoModal(GetActiveWindow());
        g_module.Term();
        CoUninitialize();
    }
    return static_cast<int>(result);
}
