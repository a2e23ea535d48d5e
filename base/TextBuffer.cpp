/*
 * Bounded writes into fixed char buffers. Formatting and copying both report whether the whole
 * text fitted, and lower-casing changes only ASCII capitals.
 */
#include "base/TextBuffer.h"

#include <cstdio>
#include <cstring>

bool FormatBoundedV(char* out, size_t capacity, const char* format, va_list args)
{
    if (!out || capacity == 0)
        return false;
    int n = std::vsnprintf(out, capacity, format, args);
    // vsnprintf returns the length the full result would need. Example: with capacity 8 and a
    // 10-character result, n = 10 >= 8, so the cut text is wiped instead of kept.
    if (n < 0 || static_cast<size_t>(n) >= capacity) {
        out[0] = '\0';
        return false;
    }
    return true;
}

bool FormatBounded(char* out, size_t capacity, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    bool ok = FormatBoundedV(out, capacity, format, args);
    va_end(args);
    return ok;
}

bool CopyBounded(char* out, size_t capacity, const char* src)
{
    if (!out || capacity == 0)
        return false;
    size_t n = src ? std::strlen(src) : 0;
    // Unlike formatting, a copy that does not fit keeps its first capacity - 1 characters. A null
    // src gives an empty text and true.
    bool fits = n < capacity;
    if (!fits)
        n = capacity - 1;
    if (n)
        std::memcpy(out, src, n);
    out[n] = '\0';
    return fits;
}

void LowerCaseInPlace(char* text)
{
    if (!text)
        return;
    size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i) {
        if (text[i] >= 'A' && text[i] <= 'Z')
            text[i] = static_cast<char>(text[i] + 0x20);
    }
}
