// The system's file open and save dialogs, centred over their owner.
#pragma once

#include <windows.h>

// Hook of the file dialogs: centres the dialog over its owner when it opens; 0 for every message.
UINT_PTR CALLBACK FileDialogHookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the open (open set) or save dialog. file (size characters) gives the starting name when it
// names an existing file and receives the choice. Nonzero when the user chose a file.
BOOL ChooseFile(HINSTANCE instance, HWND owner, char* file, DWORD size, const char* initialFolder, const char* filter,
                const char* defaultExtension, DWORD filterIndex, bool open, bool multiple);
