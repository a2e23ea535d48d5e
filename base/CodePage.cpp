#include "base/CodePage.h"

#include <vector>

namespace codepage {

UINT Resolve(UINT codePage)
{
    return codePage == CP_ACP ? GetACP() : codePage;
}

bool FromWide(const WCHAR* wide, int length, std::string& out, UINT codePage)
{
    out.clear();
    if (!wide)
        return false;
    if (length == 0)
        return true;
    const UINT page = Resolve(codePage);
    // UTF-8 holds every character, and its only allowed flag refuses lone surrogates; it takes no
    // default-character arguments. Every other code page is told not to map look-alikes and
    // reports whether it put in its default character.
    const bool utf8 = page == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    int needed = WideCharToMultiByte(page, flags, wide, length, nullptr, 0, nullptr, utf8 ? nullptr : &usedDefault);
    if (needed <= 0 || usedDefault)
        return false;
    std::vector<char> bytes(static_cast<size_t>(needed));
    if (WideCharToMultiByte(page, flags, wide, length, bytes.data(), needed, nullptr,
                            utf8 ? nullptr : &usedDefault) != needed ||
        usedDefault)
        return false;
    if (length < 0)
        --needed; // the terminator the count included
    std::string text(bytes.data(), static_cast<size_t>(needed));
    if (!utf8) {
        // A code page may still map a character to another one without using its default:
        // only a text that converts back unchanged names the same file.
        std::u16string back;
        const size_t units = length < 0 ? std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(wide))
                                        : static_cast<size_t>(length);
        if (!ToWide(text.data(), static_cast<int>(text.size()), back, page) ||
            back.compare(0, std::u16string::npos, reinterpret_cast<const char16_t*>(wide), units) != 0)
            return false;
    }
    out = std::move(text);
    return true;
}

bool ToWide(const char* text, int length, std::u16string& out, UINT codePage)
{
    out.clear();
    if (!text)
        return false;
    if (length == 0)
        return true;
    const UINT page = Resolve(codePage);
    int needed = MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, text, length, nullptr, 0);
    if (needed <= 0)
        return false;
    std::u16string wide(static_cast<size_t>(needed), u'\0');
    if (MultiByteToWideChar(page, MB_ERR_INVALID_CHARS, text, length, reinterpret_cast<LPWSTR>(&wide[0]), needed) !=
        needed)
        return false;
    if (length < 0)
        wide.pop_back(); // the terminator the count included
    out = std::move(wide);
    return true;
}

size_t WholeCharacters(const char* text, size_t length, size_t limit, UINT codePage)
{
    if (!text || length <= limit)
        return text ? length : 0;
    const UINT page = Resolve(codePage);
    if (page == CP_UTF8) {
        // Back from the limit over continuation bytes (10xxxxxx) to the start of a sequence.
        size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        return cut;
    }
    size_t kept = 0;
    while (kept < length) {
        size_t step = IsDBCSLeadByteEx(page, static_cast<BYTE>(text[kept])) && kept + 1 < length ? 2 : 1;
        if (kept + step > limit)
            break;
        kept += step;
    }
    return kept;
}

} // namespace codepage
