// The file list's view mode kept per user: the registry value "View" under the program's key,
// holding the id of the view button in force (1037 to 1040).
#pragma once

#include <windows.h>

extern const char kViewKeyPath[]; // under HKEY_CURRENT_USER

// 1 when "View" was read into value; 0, value unchanged, when it is missing or not a 4-byte REG_DWORD.
int ReadViewValue(DWORD& value);
// 1 when value was stored as "View" (the key and its parents are created as needed).
int WriteViewValue(DWORD value);
