// Text between UTF-16 and the ANSI code page. A name that the other side cannot hold exactly is
// refused, never replaced by a look-alike or a default character: the replacement would name
// another file.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace codepage {

// The code page that CP_ACP stands for (the program declares UTF-8 in its manifest).
UINT Resolve(UINT codePage);

// The first length units of wide (all of it up to its terminator when length is -1) in codePage.
// False, with out empty, when a character has no exact counterpart there (for UTF-8: a lone
// surrogate) or the conversion fails.
bool FromWide(const WCHAR* wide, int length, std::string& out, UINT codePage = CP_ACP);
inline bool FromWide(const WCHAR* wide, std::string& out, UINT codePage = CP_ACP)
{
    return FromWide(wide, -1, out, codePage);
}

// text in codePage as UTF-16 (no terminator in out). False, with out empty, for bytes that are no
// valid text of the code page.
bool ToWide(const char* text, int length, std::u16string& out, UINT codePage = CP_ACP);
inline bool ToWide(const char* text, std::u16string& out, UINT codePage = CP_ACP)
{
    return ToWide(text, -1, out, codePage);
}

// The longest start of the length bytes of text that has at most limit bytes and splits no
// character of codePage (a double-byte character or a UTF-8 sequence is kept or dropped whole).
size_t WholeCharacters(const char* text, size_t length, size_t limit, UINT codePage = CP_ACP);

} // namespace codepage
