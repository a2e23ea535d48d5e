// The two interfaces through which the shell browser tells the main window what the user chose.
#pragma once

#include <windows.h>
#include <shlobj.h>

// Told when a folder is selected in the tree. absPidl is lent for the call and may be null; path
// is the folder's parsing name (its full path for a file-system folder).
class IFolderSelectListener {
public:
    virtual int OnFolderSelected(HWND sender, int count, LPCITEMIDLIST absPidl, const char* path) = 0;

protected:
    ~IFolderSelectListener() = default;
};

// Told when a change leaves a file of the list focused: path is the file's full path; the list
// sends count 1 and no item list.
class IFileSelectListener {
public:
    virtual int OnFileSelected(HWND sender, int count, LPCITEMIDLIST pidl, const char* path) = 0;

protected:
    ~IFileSelectListener() = default;
};
