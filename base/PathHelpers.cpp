#include "base/PathHelpers.h"

#include "base/FileSystem.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace {

// The runtime library's limit for the name and the extension (its folder limit is not kept: a cut
// folder names another folder).
constexpr size_t kComponentLimit = 255;

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

std::string DriveAndFolder(const char* path)
{
    PathParts parts = SplitPath(path);
    return parts.drive + parts.folder;
}

} // namespace

PathParts SplitPath(const char* path)
{
    return SplitPath(path, CP_ACP);
}

PathParts SplitPath(const char* path, unsigned codePage)
{
    PathParts parts;
    if (!path)
        return parts;
    const char* rest = path;
    if (rest[0] && rest[1] == ':') {
        parts.drive.assign(rest, 2);
        rest += 2;
    }
    const char* lastSeparator = nullptr;
    const char* lastDot = nullptr;
    const char* end = rest;
    while (*end) {
        if (IsDBCSLeadByteEx(codePage, static_cast<BYTE>(*end)) && end[1]) {
            end += 2;
            continue;
        }
        if (IsSeparator(*end))
            lastSeparator = end;
        else if (*end == '.')
            lastDot = end;
        ++end;
    }
    const char* nameStart = rest;
    if (lastSeparator) {
        parts.folder.assign(rest, lastSeparator + 1);
        nameStart = lastSeparator + 1;
    }
    const char* nameEnd = (lastDot && lastDot >= nameStart) ? lastDot : end;
    parts.name.assign(nameStart, nameEnd);
    parts.ext.assign(nameEnd, end);
    if (parts.name.size() > kComponentLimit)
        parts.name.resize(kComponentLimit);
    if (parts.ext.size() > kComponentLimit)
        parts.ext.resize(kComponentLimit);
    return parts;
}

bool GetPathFolder(const char* path, char* out, size_t capacity)
{
    std::string folder = DriveAndFolder(path);
    if (!CopyBounded(out, capacity, folder.c_str())) {
        if (out && capacity)
            out[0] = '\0';
        return false;
    }
    return true;
}

int ProbePath(const char* path)
{
    if (!path || !*path)
        return kProbeNothing;
    // Attributes rather than a directory search: a search would match "*" and "?" as wildcards.
    // A path ending in a separator is a folder only when it can be entered.
    if (!IsSeparator(path[std::strlen(path) - 1])) {
        DWORD attributes = filesystem::Attributes(path);
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? kProbeFolder : kProbeFile;
    }
    return IsFolder(path) ? kProbeFolder : kProbeNothing;
}

int IsFolder(const char* path)
{
    if (!path || !*path)
        return 0;
    if (std::strlen(path) >= filesystem::kPlainPathLimit) {
        // Wine 8 makes the process fail at its exit once its current folder was set to a long
        // path, even when it was set back: a folder that can be listed is one that could be entered.
        DWORD attributes = filesystem::Attributes(path);
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
                       filesystem::FolderSearch(path).ok()
                   ? 1
                   : 0;
    }
    // Saved in UTF-16: the ANSI calls cannot report a current directory longer than MAX_PATH,
    // which would make every folder look missing.
    filesystem::WideText saved;
    if (!filesystem::GetCurrentFolder(saved) || !filesystem::SetCurrentFolder(path))
        return 0;
    filesystem::SetCurrentFolder(saved);
    return 1;
}

int CreateFolderTree(const char* path)
{
    if (!path || std::strlen(path) >= kPathCapacity)
        return 0;
    // Walk up to the first folder that exists (or the root), then create downwards: a loop, so a
    // path of a thousand components costs no stack.
    std::vector<std::string> missing; // deepest first
    std::string current = path;
    for (;;) {
        // Every trailing separator goes: with one left, the folder would equal its own parent and
        // pass for the root without being created.
        std::string copy = current;
        while (!copy.empty() && IsSeparator(copy.back()))
            copy.pop_back();
        std::string parent = DriveAndFolder(copy.c_str());
        if (lstrcmpiA(parent.c_str(), copy.c_str()) == 0)
            break;
        if (ProbePath(copy.c_str()) == kProbeFolder)
            break;
        missing.push_back(copy);
        current = parent;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (!filesystem::CreateFolder(it->c_str()))
            return 0;
    }
    return 1;
}

void ShortenPath(const char* src, char* dst, size_t max)
{
    size_t capacity = max + 6;
    if (!dst)
        return;
    if (!src) {
        dst[0] = '\0';
        return;
    }
    size_t n = std::strlen(src);
    if (n < max) {
        CopyBounded(dst, capacity, src);
        return;
    }
    size_t cut = n;
    bool stoppedAtSeparator = false;
    for (size_t i = n; i-- > 0;) {
        if (src[i] != '\\')
            continue;
        if (n - i > max) {
            stoppedAtSeparator = true;
            break;
        }
        cut = i;
    }
    size_t prefix = 0;
    if (n >= 2 && src[1] == ':')
        prefix = stoppedAtSeparator ? (n >= 3 ? 3 : n) : 2;
    FormatBounded(dst, capacity, "%.*s..%s", static_cast<int>(prefix), src, src + cut);
}
