// The shell's folder browser for choosing a file-system folder: a title, the selected folder's path
// as the status line, an optional start folder, and the chosen path handed back.
#pragma once

#include <windows.h>
#include <shlobj.h>

class CFolderBrowseDialog {
public:
    CFolderBrowseDialog() = default;
    virtual ~CFolderBrowseDialog();
    CFolderBrowseDialog(const CFolderBrowseDialog&) = delete;
    CFolderBrowseDialog& operator=(const CFolderBrowseDialog&) = delete;

    // Keeps a heap copy of the folder to preselect (null: none); false when there is no memory.
    bool SetInitialFolder(const char* path);

    // Runs the browser modally. True when a folder was chosen and its path written into path
    // (at least MAX_PATH characters); false otherwise, path then holding an empty text.
    bool Browse(char* path);

    // The browser's callback; data is the start folder or null. Always 0.
    static int CALLBACK BrowseCallbackProc(HWND browser, UINT message, LPARAM param, LPARAM data);

    HWND m_owner = nullptr;
    char* m_initialFolder = nullptr; // owned; released with free
    const char* m_title = nullptr;   // not owned
    UINT m_flags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
};
