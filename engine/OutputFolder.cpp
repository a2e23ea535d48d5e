/*
 * Decides by the text's own form: drive-plus-separator or double-separator paths stand, others
 * join the current folder; GetFullPathNameA then normalises the result and trailing separators are
 * trimmed.
 */
#include "engine/OutputFolder.h"

#include "base/TextBuffer.h"

#include <windows.h>

#include <cctype>

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool HasDrive(const std::string& path)
{
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool IsAbsolute(const std::string& path)
{
    return (HasDrive(path) && path.size() >= 3 && IsSeparator(path[2])) ||
           (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]));
}

} // namespace

bool ResolveOutputFolder(const char* text, const char* currentFolder, std::string& folder)
{
    std::string path = text ? text : "";
    if (!IsAbsolute(path)) {
        const std::string base = currentFolder ? currentFolder : "";
        if (HasDrive(path)) {
            // "C:out" becomes "C:\out", the drive's root, whatever the current folder is.
            path = path.substr(0, 2) + "\\" + path.substr(2);
        } else {
            if (!IsAbsolute(base))
                return false;
            // A leading separator takes only the base's drive: "\out" against "D:\work" gives
            // "D:\out"; against a "\\server" base it stays "\out" and fails the check below.
            if (!path.empty() && IsSeparator(path[0]))
                path = (HasDrive(base) ? base.substr(0, 2) : std::string()) + path;
            else
                path = base + (IsSeparator(base.back()) ? "" : "\\") + path;
            if (!IsAbsolute(path))
                return false;
        }
    }
    char full[kPathCapacity];
    const DWORD n = GetFullPathNameA(path.c_str(), sizeof(full), full, nullptr);
    // Zero means failure; a count not below the buffer size is the length GetFullPathNameA needed,
    // so the path did not fit.
    if (n == 0 || n >= sizeof(full))
        return false;
    folder.assign(full, n);
    // A folder keeps no trailing separator, except a drive's root.
    while (folder.size() > 3 && IsSeparator(folder.back()))
        folder.pop_back();
    return true;
}
