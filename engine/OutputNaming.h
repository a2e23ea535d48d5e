// The output path of a converted file: the output folder joined to the output base name and ".gif".
#pragma once

#include <cstddef>

// "%s\%s.gif" of folder and baseName into out (capacity kPathCapacity); false, out empty, when it
// would not fit.
bool FormatOutputPath(char* out, size_t capacity, const char* folder, const char* baseName);
