// The folder-browse dialog around SHBrowseForFolderA and its callback.
#include "controls/FolderBrowseDialog.h"

#include "base/PathHelpers.h"
#include "base/TextBuffer.h"
#include "framework/WindowBinding.h"

#include <cstdlib>
#include <cstring>

CFolderBrowseDialog::~CFolderBrowseDialog()
{
    std::free(m_initialFolder);
}

bool CFolderBrowseDialog::SetInitialFolder(const char* path)
{
    std::free(m_initialFolder);
    m_initialFolder = nullptr;
    if (!path)
        return true;
    size_t size = std::strlen(path) + 1;
    m_initialFolder = static_cast<char*>(std::malloc(size));
    if (!m_initialFolder)
        return false;
    std::memcpy(m_initialFolder, path, size);
    return true;
}

// The shell's allocator is a COM object built in C: its table carries no C++ type information
// for the sanitizer's dynamic type check to find.
__attribute__((no_sanitize("vptr"))) bool CFolderBrowseDialog::Browse(char* path)
{
    path[0] = '\0';
    IMalloc* allocator = nullptr;
    if (FAILED(SHGetMalloc(&allocator)) || !allocator)
        return false;

    char displayName[MAX_PATH] = {};
    BROWSEINFOA info = {};
    info.hwndOwner = m_owner;
    info.pidlRoot = nullptr; // the whole namespace from the desktop down
    info.pszDisplayName = displayName;
    info.lpszTitle = m_title;
    info.ulFlags = m_flags;
    info.lpfn = BrowseCallbackProc;
    info.lParam = reinterpret_cast<LPARAM>(m_initialFolder);

    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    if (chosen) {
        if (!SHGetPathFromIDListA(chosen, path))
            path[0] = '\0';
        allocator->Free(chosen);
    }
    allocator->Release();
    return path[0] != '\0';
}

int CALLBACK CFolderBrowseDialog::BrowseCallbackProc(HWND browser, UINT message, LPARAM param, LPARAM data)
{
    return framework::Guarded(
        [&]() -> int {
            if (message == BFFM_INITIALIZED) {
                const char* start = reinterpret_cast<const char*>(data);
                if (start && ProbePath(start) == kProbeFolder)
                    SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
            } else if (message == BFFM_SELCHANGED) {
                char selected[kPathCapacity] = {};
                auto item = reinterpret_cast<LPCITEMIDLIST>(param);
                // Items without a file-system path (the computer, the network) keep the last text.
                if (item && SHGetPathFromIDListA(item, selected) && selected[0])
                    SendMessageA(browser, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(selected));
            }
            return 0;
        },
        [] { return 0; });
}
