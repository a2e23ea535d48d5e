// Timing of the folder tree's first expansion of a folder with many sub-folders.
#include "base/CodePage.h"
#include "bench/Bench.h"

#include "shellbrowser/ComRef.h"
#include "shellbrowser/FolderTreePane.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

namespace {

// Called by nftw for each entry; failures of remove are ignored and 0 lets the walk go on.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

std::string DosName(const std::string& unixPath)
{
    // Under Wine, maps the Unix path to a DOS path; the result is heap memory that must go back
    // through HeapFree.
    WCHAR* dos = wine_get_dos_file_name(unixPath.c_str());
    if (!dos)
        return "";
    std::string ansi;
    codepage::FromWide(dos, ansi);
    HeapFree(GetProcessHeap(), 0, dos);
    return ansi;
}

// The folder named by a Windows path, bound from the desktop, with its absolute list.
bool BindPath(const std::string& path, ComRef<IShellFolder>& folder, LPITEMIDLIST& absPidl)
{
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.put())) || !desktop)
        return false;
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH);
    // The absolute list belongs to the caller, who frees it with CoTaskMemFree.
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide, nullptr, &absPidl, nullptr)))
        return false;
    return SUCCEEDED(desktop->BindToObject(absPidl, nullptr, IID_IShellFolder, folder.put_void())) && folder;
}

// Usage: tree-expand [rounds] [folders]
int TreeExpandCommand(const std::vector<std::string>& args)
{
    // Defaults 9 rounds and 2000 folders; zero, negative or unreadable counts become 1.
    const int rounds = args.size() > 0 ? std::max(1, std::atoi(args[0].c_str())) : 9;
    const int folders = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 2000;
    CoInitialize(nullptr);
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_TREEVIEW_CLASSES};
    InitCommonControlsEx(&icc);

    // mkdtemp replaces the XXXXXX in place, so unixRoot holds the real folder name afterwards.
    char unixRoot[] = "/tmp/ombrix-bench.XXXXXX";
    if (!mkdtemp(unixRoot)) {
        std::fprintf(stderr, "cannot make a temporary folder\n");
        return 1;
    }
    const std::string big = std::string(unixRoot) + "/big";
    mkdir(big.c_str(), 0777);
    for (int i = 0; i < folders; ++i)
        mkdir((big + "/folder" + std::to_string(i)).c_str(), 0777);

    int result = 0;
    ComRef<IShellFolder> root;
    LPITEMIDLIST rootPidl = nullptr;
    // A visible popup that only serves as parent for each round's pane.
    HWND host = CreateWindowExA(0, "STATIC", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    // On failure the rounds are skipped, but the clean-up below still runs.
    if (!host || !BindPath(DosName(unixRoot), root, rootPidl)) {
        std::fprintf(stderr, "cannot reach the temporary folder through the shell\n");
        result = 1;
    }
    std::vector<double> samples;
    for (int r = 0; r < rounds && result == 0; ++r) {
        // A new pane each round, so every timed expansion is a first one with nothing kept from
        // earlier.
        CFolderTreePane pane;
        const RECT rect = {0, 0, 400, 600};
        pane.Create(host, rect, nullptr, WS_CHILD | WS_VISIBLE);
        // The temporary root holds only big, so the tree gets one top item.
        pane.AddChildFolders(root.get(), rootPidl, TVI_ROOT);
        auto item = reinterpret_cast<HTREEITEM>(SendMessageA(pane.m_tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        const double start = bench::NowMs();
        SendMessageA(pane.m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        samples.push_back(bench::NowMs() - start);
        // The count includes big itself, hence the minus one; all folders listed gives exactly
        // folders.
        const int shown = static_cast<int>(SendMessageA(pane.m_tree, TVM_GETCOUNT, 0, 0)) - 1;
        if (shown != folders) {
            std::fprintf(stderr, "expected %d children, the tree shows %d\n", folders, shown);
            result = 1;
        }
        pane.DestroyWindow();
    }
    if (result == 0) {
        const double ms = bench::Median(samples);
        // For example 50 ms over 2000 folders is 25 us per folder.
        std::printf("first expansion of a folder with %d sub-folders: %.1f ms (median of %d), %.1f us per folder\n",
                    folders, ms, rounds, ms * 1000.0 / folders);
    }
    if (host)
        DestroyWindow(host);
    // Freed only after every pane is gone; CoTaskMemFree accepts null when binding failed.
    CoTaskMemFree(rootPidl);
    // Released before CoUninitialize, which must come after the last COM reference.
    root.reset();
    // FTW_DEPTH visits contents before their folder, so each folder is empty when removed;
    // FTW_PHYS leaves links unfollowed.
    nftw(unixRoot, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    CoUninitialize();
    return result;
}

bench::Registration tree("tree-expand", "[rounds] [folders]  first expansion of a folder of 2000 sub-folders",
                         TreeExpandCommand);

} // namespace
