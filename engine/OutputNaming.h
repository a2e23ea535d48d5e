// Output names of converted files: the base name from the naming options, and the output path of
// the output folder, that name and ".gif". Pure text work; any thread.
#pragma once

#include "engine/ChainOptions.h"

#include <cstddef>

// prefix + middle + suffix, the middle by the pattern: the file name part of sourcePath without
// folder and extension; that, "_" and index; index, "_" and that; nothing for another pattern.
// Written to out (capacity bytes; out may be sourcePath itself) only when it fits; else false, out
// empty.
bool BuildOutputBaseName(char* out, size_t capacity, const char* sourcePath, int index, const NamingOptions& naming);

// "%s\%s.gif" of folder and baseName into out (capacity kPathCapacity); false, out empty, when it
// would not fit.
bool FormatOutputPath(char* out, size_t capacity, const char* folder, const char* baseName);

// True when text can stand inside a file name without leaving the output folder or naming
// something else: no path separator, no "..", no ":", no wildcard, no control character and none
// of the other characters Windows forbids in names (" < > |).
bool IsSafeNameText(const char* text);
