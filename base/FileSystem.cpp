/*
 * Turns the program's ANSI paths into the form the wide file calls take, and runs those calls.
 * Every public function starts with ToSystemPath and returns its failure value, without touching
 * the file system, when the path is refused. Short paths pass through unchanged; longer ones are
 * made absolute and get the long-path prefix. FolderSearch holds the first entry from
 * FindFirstFileW until the first Next, then moves on with FindNextFileW, skipping any name that
 * does not convert exactly to the code page.
 */
#include "base/FileSystem.h"

#include "base/CodePage.h"

#include <sys/stat.h>

namespace filesystem {
namespace {

bool StartsWith(const WideText& text, const char* prefix)
{
    size_t i = 0;
    for (; prefix[i]; ++i) {
        // Each prefix byte is widened to one UTF-16 unit, so this suits only ASCII prefixes; a
        // text shorter than the prefix fails the bound check before it is indexed.
        if (i >= text.size() || text[i] != static_cast<char16_t>(prefix[i]))
            return false;
    }
    return true;
}

bool ToWide(const char* text, WideText& out)
{
    out.clear();
    // Null and empty paths are refused here, because codepage::ToWide reports success for an empty
    // text and would otherwise yield an empty path.
    return text && *text && codepage::ToWide(text, out);
}

// The absolute, normalised form of path; the prefixed form takes the text literally, so "..",
// "/" and doubled separators must be gone first.
bool FullPath(const WideText& path, WideText& out)
{
    // The first call, with no buffer, gives the size including the terminator; the second gives
    // the characters written without it, so written >= needed means the buffer was too small and
    // the result is refused.
    DWORD needed = GetFullPathNameW(Wide(path), 0, nullptr, nullptr);
    if (needed == 0)
        return false;
    out.assign(needed, u'\0');
    DWORD written = GetFullPathNameW(Wide(path), needed, reinterpret_cast<LPWSTR>(&out[0]), nullptr);
    if (written == 0 || written >= needed)
        return false;
    out.resize(written);
    return true;
}

} // namespace

bool ToSystemPath(const char* path, WideText& out)
{
    WideText wide;
    if (!ToWide(path, wide))
        return false;
    // Example: a 100-character path is below kPlainPathLimit (MAX_PATH - 12, that is 248) and
    // passes as it is. A 300-character C:\… path becomes \\?\C:\…, and \\server\share\… becomes
    // \\?\UNC\server\share\… with its own two backslashes dropped. A text that is already prefixed
    // is never normalised again.
    if (wide.size() < kPlainPathLimit || StartsWith(wide, "\\\\?\\") || StartsWith(wide, "\\\\.\\")) {
        out = std::move(wide);
        return true;
    }
    WideText full;
    if (!FullPath(wide, full))
        return false;
    if (StartsWith(full, "\\\\"))
        out = u"\\\\?\\UNC\\" + full.substr(2);
    else
        out = u"\\\\?\\" + full;
    return true;
}

bool ToAnsi(LPCWSTR text, std::string& out)
{
    return codepage::FromWide(text, out);
}

DWORD Attributes(const char* path)
{
    WideText wide;
    if (!ToSystemPath(path, wide))
        return INVALID_FILE_ATTRIBUTES;
    // A path that does not convert gives INVALID_FILE_ATTRIBUTES, the same result as a missing
    // file.
    return GetFileAttributesW(Wide(wide));
}

bool SetCurrentFolder(const char* path)
{
    WideText wide;
    if (!ToSystemPath(path, wide))
        return false;
    return SetCurrentFolder(wide);
}

bool SetCurrentFolder(const WideText& path)
{
    return SetCurrentDirectoryW(Wide(path)) != FALSE;
}

bool GetCurrentFolder(WideText& out)
{
    out.clear();
    // Same two-call sizing as FullPath: needed counts the terminator, written does not.
    DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0)
        return false;
    out.assign(needed, u'\0');
    DWORD written = GetCurrentDirectoryW(needed, reinterpret_cast<LPWSTR>(&out[0]));
    if (written == 0 || written >= needed)
        return false;
    out.resize(written);
    return true;
}

bool CreateFolder(const char* path)
{
    WideText wide;
    return ToSystemPath(path, wide) && CreateDirectoryW(Wide(wide), nullptr) != FALSE;
}

FileIdentity IdentityOf(const char* path)
{
    FileIdentity id;
    WideText wide;
    if (!ToSystemPath(path, wide))
        return id;
    // Under Wine this maps the wide path to the host file name. The string is freed here with
    // HeapFree, whether or not stat succeeds.
    char* unixName = wine_get_unix_file_name(Wide(wide));
    if (!unixName)
        return id;
    struct stat status;
    // stat follows links. When it fails, known stays false and both numbers stay zero.
    if (stat(unixName, &status) == 0) {
        id.device = static_cast<unsigned long long>(status.st_dev);
        id.inode = static_cast<unsigned long long>(status.st_ino);
        id.known = true;
    }
    HeapFree(GetProcessHeap(), 0, unixName);
    return id;
}

FolderSearch::FolderSearch(const char* folder)
{
    WideText wide;
    // On failure m_handle keeps INVALID_HANDLE_VALUE and m_ok stays false, so Next returns false
    // at once.
    if (!folder || !ToSystemPath(folder, wide))
        return;
    // The prefixed form takes no doubled separator: a folder ending in one (a drive root) adds none.
    if (wide.back() != u'\\' && wide.back() != u'/')
        wide += u'\\';
    wide += u'*';
    // FindFirstFileW already fills m_first with the first entry, and the first Next hands it out
    // before any FindNextFileW.
    m_handle.reset(FindFirstFileW(Wide(wide), &m_first));
    m_ok = m_firstPending = m_handle.valid();
}

bool FolderSearch::Take(const WIN32_FIND_DATAW& data, FolderEntry& entry) const
{
    if (!ToAnsi(data.cFileName, entry.name))
        return false;
    entry.attributes = data.dwFileAttributes;
    return true;
}

bool FolderSearch::Next(FolderEntry& entry)
{
    if (!m_handle)
        return false;
    // If the first entry does not convert, the loop below goes on to the next one instead of
    // ending the search.
    if (m_firstPending) {
        m_firstPending = false;
        if (Take(m_first, entry))
            return true;
    }
    WIN32_FIND_DATAW data;
    // The search ends on any FindNextFileW failure, including running out of entries; the two
    // cases are not told apart.
    while (FindNextFileW(m_handle.get(), &data)) {
        if (Take(data, entry))
            return true;
    }
    return false;
}

KernelHandle OpenForReading(const char* path)
{
    WideText wide;
    if (!ToSystemPath(path, wide))
        return KernelHandle();
    // The share flags let other handles go on reading or writing the file while it is read.
    return KernelHandle(CreateFileW(Wide(wide), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

KernelHandle CreateNewFile(const char* path)
{
    WideText wide;
    if (!ToSystemPath(path, wide)) {
        // A last error is set so that a caller checking GetLastError after a refused conversion
        // sees a name error, not a stale code.
        SetLastError(ERROR_INVALID_NAME);
        return KernelHandle();
    }
    // CREATE_NEW fails when the file already exists, and share mode 0 keeps every other opener out
    // while the handle lives.
    return KernelHandle(CreateFileW(Wide(wide), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool MoveOver(const char* from, const char* to)
{
    WideText wideFrom, wideTo;
    // Both paths must convert before anything is moved; an existing target is replaced.
    return ToSystemPath(from, wideFrom) && ToSystemPath(to, wideTo) &&
           MoveFileExW(Wide(wideFrom), Wide(wideTo), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

bool RemoveFile(const char* path)
{
    WideText wide;
    return ToSystemPath(path, wide) && DeleteFileW(Wide(wide)) != FALSE;
}

} // namespace filesystem
