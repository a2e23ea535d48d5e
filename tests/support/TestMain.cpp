// Entry point of every test program: the process is set up the way the program sets itself up.
#include "tests/support/Gtest.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include "engine/ImageLibrary.h"

int main(int argc, char** argv)
{
    CoInitialize(nullptr);
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_BAR_CLASSES | ICC_COOL_CLASSES | ICC_LISTVIEW_CLASSES |
                                                 ICC_TREEVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_TAB_CLASSES};
    InitCommonControlsEx(&icc);
    StartImageLibrary();

    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();

    CoUninitialize();
    return result;
}
