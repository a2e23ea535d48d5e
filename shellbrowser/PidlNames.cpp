// Display names of shell items as ANSI text, from whichever of the three STRRET kinds the folder gives.
#include "shellbrowser/Pidl.h"

#include "base/CodePage.h"

#include <cstring>
#include <string>

namespace {

bool IsParsingName(DWORD flags)
{
    return (flags & SHGDN_FORPARSING) != 0;
}

// Copies a name of length bytes into text: whole when it fits; otherwise a parsing name is refused
// and any other name is cut before the last character that would not fit (a character of the code
// page is never split).
bool StoreName(const char* name, size_t length, DWORD flags, char* text)
{
    if (length < kDisplayNameCapacity) {
        std::memcpy(text, name, length);
        text[length] = '\0';
        return true;
    }
    if (IsParsingName(flags))
        return false;
    const size_t kept = codepage::WholeCharacters(name, length, kDisplayNameCapacity - 1);
    std::memcpy(text, name, kept);
    text[kept] = '\0';
    return true;
}

bool StoreWideName(const WCHAR* wide, DWORD flags, char* text)
{
    // Converted aside, so that a refused conversion leaves text untouched. A name the code page
    // cannot hold is no name: a look-alike would show, open and convert another file.
    std::string name;
    if (!codepage::FromWide(wide, name))
        return false;
    return StoreName(name.data(), name.size(), flags, text);
}

void FreeShellText(LPWSTR wide)
{
    if (g_shellMalloc)
        g_shellMalloc->Free(wide);
    else
        CoTaskMemFree(wide); // the same allocator, reached without start-up's pointer
}

} // namespace

bool GetItemDisplayName(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, char* text)
{
    if (!folder || !text)
        return false;
    STRRET name = {};
    if (folder->GetDisplayNameOf(item, flags, &name) != S_OK)
        return false;
    switch (name.uType) {
    case STRRET_WSTR: {
        if (!name.pOleStr)
            return false;
        bool stored = StoreWideName(name.pOleStr, flags, text);
        FreeShellText(name.pOleStr);
        return stored;
    }
    case STRRET_OFFSET: {
        // The text lies inside item itself: it must start and end within the list's bytes.
        const size_t size = GetPidlSize(item);
        if (name.uOffset >= size)
            return false;
        const char* start = reinterpret_cast<const char*>(item) + name.uOffset;
        const size_t length = strnlen(start, size - name.uOffset);
        if (length == size - name.uOffset)
            return false;
        return StoreName(start, length, flags, text);
    }
    case STRRET_CSTR:
        return StoreName(name.cStr, strnlen(name.cStr, sizeof(name.cStr)), flags, text);
    default:
        return false;
    }
}
