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

    // Runs the browser modally. True when a folder was chosen and its path written into path (of
    // capacity bytes); false otherwise, path then holding an empty text. A path that does not fit
    // or does not convert to the code page is no choice: a cut path would name another folder.
    bool Browse(char* path, size_t capacity = MAX_PATH);

    // The browser's callback; data is the start folder or null. Always 0.
    static int CALLBACK BrowseCallbackProc(HWND browser, UINT message, LPARAM param, LPARAM data);

    HWND m_owner = nullptr;
    char* m_initialFolder = nullptr; // owned; released with free
    const char* m_title = nullptr;   // not owned
    UINT m_flags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
};
