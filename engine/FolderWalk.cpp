#include "engine/FolderWalk.h"

#include "engine/PathHelpers.h"
#include "engine/SupportedExtensions.h"
#include "base/TextBuffer.h"

#include <windows.h>

#include <cstring>

namespace {

// A folder's identity: what any link to it resolves to.
struct FolderId {
    DWORD volume = 0;
    unsigned long long index = 0;
    bool known = false;

    bool Same(const FolderId& other) const { return known && other.known && volume == other.volume && index == other.index; }
};

// One open directory search; closed when it goes out of scope.
class FindSearch {
public:
    FindSearch(HANDLE handle, std::string folder, FolderId id) : m_handle(handle), m_folder(std::move(folder)), m_id(id)
    {
    }
    ~FindSearch()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            FindClose(m_handle);
    }
    FindSearch(FindSearch&& other) noexcept
        : m_handle(other.m_handle), m_folder(std::move(other.m_folder)), m_id(other.m_id)
    {
        other.m_handle = INVALID_HANDLE_VALUE;
    }
    FindSearch(const FindSearch&) = delete;
    FindSearch& operator=(const FindSearch&) = delete;
    FindSearch& operator=(FindSearch&&) = delete;

    HANDLE handle() const { return m_handle; }
    const std::string& folder() const { return m_folder; }
    const FolderId& id() const { return m_id; }

private:
    HANDLE m_handle;
    std::string m_folder;
    FolderId m_id;
};

FolderId IdentityOf(const char* folder)
{
    FolderId id;
    HANDLE handle = CreateFileA(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return id;
    BY_HANDLE_FILE_INFORMATION info = {};
    if (GetFileInformationByHandle(handle, &info)) {
        id.volume = info.dwVolumeSerialNumber;
        id.index = static_cast<unsigned long long>(info.nFileIndexHigh) << 32 | info.nFileIndexLow;
        id.known = true;
    }
    CloseHandle(handle);
    return id;
}

// Starts the search of folder; false when it cannot be searched or its pattern does not fit.
bool StartSearch(const std::string& folder, WIN32_FIND_DATAA& data, std::vector<FindSearch>& open)
{
    char pattern[kPathCapacity];
    if (!FormatBounded(pattern, sizeof(pattern), "%s%s", folder.c_str(), "\\*.*"))
        return false;
    FolderId id = IdentityOf(folder.c_str());
    HANDLE handle = FindFirstFileA(pattern, &data);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    FindSearch search(handle, folder, id); // owns the handle even if the push fails
    open.push_back(std::move(search));
    return true;
}

bool LeadsToOpenFolder(const std::vector<FindSearch>& open, const char* folder)
{
    FolderId id = IdentityOf(folder);
    for (const FindSearch& search : open) {
        if (search.id().Same(id))
            return true;
    }
    return false;
}

} // namespace

void CollectImageFilesInto(std::vector<std::string>& list, const char* folder, bool recursive)
{
    if (!folder)
        return;
    // An explicit stack of open searches, one per level: deep trees cost no call stack.
    std::vector<FindSearch> open;
    WIN32_FIND_DATAA data;
    bool pending = StartSearch(folder, data, open); // data holds an entry not yet looked at
    while (!open.empty()) {
        if (!pending && !FindNextFileA(open.back().handle(), &data)) {
            open.pop_back();
            continue;
        }
        pending = false;
        if (std::strcmp(data.cFileName, ".") == 0 || std::strcmp(data.cFileName, "..") == 0)
            continue;
        char path[kPathCapacity];
        if (!FormatBounded(path, sizeof(path), "%s%s%s", open.back().folder().c_str(), "\\", data.cFileName))
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (recursive && !LeadsToOpenFolder(open, path))
                pending = StartSearch(path, data, open);
            continue;
        }
        if (IsSupportedExtension(SplitPath(data.cFileName).ext.c_str()))
            list.push_back(path);
    }
}
