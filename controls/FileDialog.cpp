/*
 * Runs the system open or save dialog in a single call, with a hook that centres the
 * Explorer-style dialog over its owner when it opens.
 */
#include "controls/FileDialog.h"

#include "base/PathHelpers.h"
#include "framework/Window.h"
#include "framework/WindowBinding.h"

#include <commdlg.h>

UINT_PTR CALLBACK FileDialogHookProc(HWND hook, UINT message, WPARAM, LPARAM)
{
    // The second lambda supplies the 0 that is returned when the handler does not complete.
    return framework::Guarded(
        [&]() -> UINT_PTR {
            if (message == WM_INITDIALOG) {
                // The hook's window is a child of the Explorer-style dialog.
                HWND dialog = GetParent(hook);
                // The dialog is centred over its own parent, which is the owner window given to
                // ChooseFile.
                CenterWindowOver(dialog, GetParent(dialog));
            }
            return 0;
        },
        []() -> UINT_PTR { return 0; });
}

BOOL ChooseFile(HINSTANCE instance, HWND owner, char* file, DWORD size, const char* initialFolder, const char* filter,
                const char* defaultExtension, DWORD filterIndex, bool open, bool multiple)
{
    if (!file || size == 0)
        return FALSE;
    // A starting name is kept only when it names an existing file; otherwise the dialog opens with
    // an empty name.
    if (ProbePath(file) != kProbeFile)
        file[0] = '\0';

    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.hInstance = instance;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = filterIndex;
    ofn.lpstrFile = file;
    // nMaxFile is the caller's buffer size, so the dialog writes no more than size characters into
    // file.
    ofn.nMaxFile = size;
    ofn.lpstrInitialDir = initialFolder;
    ofn.lpstrTitle = open ? "Open file" : "Select file";
    ofn.lpstrDefExt = defaultExtension;
    ofn.lpfnHook = FileDialogHookProc;
    ofn.Flags = OFN_ENABLESIZING | OFN_EXPLORER | OFN_EXTENSIONDIFFERENT | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    if (multiple)
        ofn.Flags |= OFN_ALLOWMULTISELECT;
    if (open)
        ofn.Flags |= OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    return open ? GetOpenFileNameA(&ofn) : GetSaveFileNameA(&ofn);
}
