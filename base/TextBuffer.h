// Fixed-capacity ANSI texts: paths and names live in buffers of this size.
#pragma once

#include <cstdarg>
#include <cstddef>

constexpr size_t kPathCapacity = 2080; // at most 2079 characters and the terminating zero

// printf-style formatting into a fixed buffer. Returns false, leaving the buffer empty, when the
// result would not fit: a path that does not fit must never be cut into another path.
bool FormatBounded(char* out, size_t capacity, const char* format, ...) __attribute__((format(printf, 3, 4)));
bool FormatBoundedV(char* out, size_t capacity, const char* format, va_list args);

// Copies at most capacity - 1 characters and always terminates; returns false when src was cut.
bool CopyBounded(char* out, size_t capacity, const char* src);

// Folds the capital letters A to Z to lower case in place; every other byte stays as it is, so the
// result never depends on a locale or code page.
void LowerCaseInPlace(char* text);
