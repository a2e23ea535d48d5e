// The cell texts of the file list that do not come from the shell: size, modification time and the
// cut into the list's text buffer.
#pragma once

#include <windows.h>

#include <cstddef>

// The size in bytes, decimal, no grouping and no unit; the full 64-bit value.
void FormatSizeText(ULONGLONG size, char* out, size_t capacity);

// A file time (UTC, as the file system keeps it) as local date and time in the user's locale:
// the long date, a blank and the time in 24-hour form. False, with out empty, when it cannot be formed.
bool FormatModifiedText(const FILETIME& lastWrite, char* out, size_t capacity);

// Copies text into the list's buffer of capacity characters, cut to fit and always terminated;
// nothing is written when capacity is 0 or out is null.
void CopyCellText(char* out, int capacity, const char* text);
