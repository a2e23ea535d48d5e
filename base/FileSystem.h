// The program's one way to the file system. Paths are the ANSI texts its buffers hold (up to 2079
// characters); the ANSI file calls stop at MAX_PATH, so each path is converted with the system code
// page and handed to the wide calls, with the long-path prefix once it is too long for them.
#pragma once

#include "base/Handles.h"

#include <windows.h>

#include <string>

namespace filesystem {

// UTF-16 text: WCHAR is no character type of the C++ library under Winelib.
using WideText = std::u16string;

inline LPCWSTR Wide(const WideText& text)
{
    return reinterpret_cast<LPCWSTR>(text.c_str());
}

// The path as the wide calls take it: converted with the system code page; from kPlainPathLimit
// characters on made absolute and normalised, with "\\?\" (or "\\?\UNC\" for \\server\share) in
// front. False for a path that does not convert (or is null or empty).
bool ToSystemPath(const char* path, WideText& out);
// The wide text in the system code page; false when a character has no exact counterpart there.
bool ToAnsi(LPCWSTR text, std::string& out);

// Below this length a path goes to the wide calls as it is (the folder-creation limit of the
// plain form is MAX_PATH - 12).
constexpr size_t kPlainPathLimit = MAX_PATH - 12;

// INVALID_FILE_ATTRIBUTES when nothing is there.
DWORD Attributes(const char* path);
bool SetCurrentFolder(const char* path);
bool SetCurrentFolder(const WideText& path);
// The current folder in UTF-16 (it may be longer than the ANSI calls could report).
bool GetCurrentFolder(WideText& out);
bool CreateFolder(const char* path);

// The Unix identity of what path leads to, links followed: device and inode tell folders on
// different mounts apart, which volume serial and file index under Wine do not.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool known = false;
};
FileIdentity IdentityOf(const char* path);

// One entry of a folder search, its name in the system code page.
struct FolderEntry {
    std::string name;
    DWORD attributes = 0;
};

// A search of the entries of one folder. Names that have no exact counterpart in the system
// code page are skipped: a garbled name would lead to another file or to none.
class FolderSearch {
public:
    // Starts the search of folder ("." and ".." included, as the system lists them).
    explicit FolderSearch(const char* folder);
    bool ok() const { return m_ok; }
    // The next entry; false when there are no more.
    bool Next(FolderEntry& entry);

private:
    bool Take(const WIN32_FIND_DATAW& data, FolderEntry& entry) const;

    FindHandle m_handle;
    WIN32_FIND_DATAW m_first = {};
    bool m_firstPending = false;
    bool m_ok = false;
};

KernelHandle OpenForReading(const char* path);
// Creates a file that did not exist (CREATE_NEW) for writing.
KernelHandle CreateNewFile(const char* path);
// Puts the finished file from in place of to, replacing what is there.
bool MoveOver(const char* from, const char* to);
bool RemoveFile(const char* path);

} // namespace filesystem
