// ombrix-bench file-list: showing a folder of many supported files in the file list, as the main
// window does it (delete all, ShowFolder), and painting the first screen, whose every cell and icon
// is asked of the list's callbacks.
#include "base/CodePage.h"
#include "bench/Bench.h"

#include "framework/Framework.h"
#include "shellbrowser/ComRef.h"
#include "shellbrowser/FileListView.h"

#include <commctrl.h>
#include <objbase.h>

#include <fcntl.h>
#include <ftw.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A top-level window holding the list view; it reflects the list's notifications back to it and
// counts the requests for cell texts and icons.
class ListHost : public CWindowImpl<ListHost, CWindow, CFrameWinTraits> {
public:
    // Counts the LVN_GETDISPINFOA notifications that reach the host; FileListCommand resets it
    // before each paint.
    int requests = 0;
    BEGIN_MSG_MAP(ListHost)
        MESSAGE_HANDLER(WM_NOTIFY, OnNotify)
    END_MSG_MAP()
    LRESULT OnNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
    {
        // Only ANSI display-info requests are counted. Every notification is then reflected so
        // that the subclassed list handles its own.
        if (reinterpret_cast<NMHDR*>(lParam)->code == LVN_GETDISPINFOA)
            ++requests;
        return AtlReflectNotifications(m_hWnd, uMsg, wParam, lParam, bHandled);
    }
};

// nftw callback. Errors are ignored and 0 is returned so that the walk goes on.
int RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
    ::remove(path);
    return 0;
}

// A folder of count empty ".gif" files, removed when it goes.
class BenchFolder {
public:
    // If mkdtemp fails, both paths stay empty and FileListCommand treats that as a setup failure.
    // Five-digit names such as picture00042.gif keep up to 99999 files in numeric order.
    explicit BenchFolder(int count)
    {
        char unixRoot[] = "/tmp/ombrix-bench.XXXXXX";
        if (!mkdtemp(unixRoot))
            return;
        m_unix = unixRoot;
        for (int i = 0; i < count; ++i) {
            char name[64];
            std::snprintf(name, sizeof(name), "/picture%05d.gif", i);
            int fd = ::open((m_unix + name).c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd >= 0)
                ::close(fd);
        }
        // Wine maps the Unix folder to a DOS path, which is converted to narrow text. The returned
        // buffer is freed from the process heap. If the mapping fails, path() stays empty but the
        // folder is still removed.
        if (WCHAR* dos = wine_get_dos_file_name(unixRoot)) {
            codepage::FromWide(dos, m_path);
            HeapFree(GetProcessHeap(), 0, dos);
        }
    }
    ~BenchFolder()
    {
        // FTW_DEPTH removes the contents before the folder itself, and FTW_PHYS does not follow
        // links.
        if (!m_unix.empty())
            nftw(m_unix.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_unix, m_path;
};

// Turns a path into an absolute item id list through the desktop folder; nullptr on any failure.
// The caller owns the result.
LPITEMIDLIST ParseAbsolute(const std::string& path)
{
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.put())))
        return nullptr;
    std::vector<WCHAR> wide(path.size() + 1);
    // path.size()+1 wide characters is enough, since each byte yields at most one.
    MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    LPITEMIDLIST parsed = nullptr;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide.data(), nullptr, &parsed, nullptr)))
        return nullptr;
    return parsed;
}

// The file list names a file through its record's folder and item; the desktop with the absolute
// list gives the same name. Both routes side by side, interleaved, on the list's first record.
void NameRoutes(CFileListView& list)
{
    LVITEMA row = {};
    row.mask = LVIF_PARAM;
    // The first row's lParam holds its record. If there are no rows or the lParam is zero, nothing
    // is measured.
    if (!list.SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&row)) || !row.lParam)
        return;
    const auto* record = reinterpret_cast<const ListItemData*>(row.lParam);
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.put())))
        return;
    char name[kDisplayNameCapacity];
    std::vector<double> viaDesktop, viaFolder;
    // Nine rounds of 20 calls each. The per-call average of each round goes into the median, and
    // the routes alternate so that drift affects both alike.
    for (int round = 0; round < 9; ++round) {
        double start = bench::NowMs();
        for (int i = 0; i < 20; ++i)
            GetItemDisplayName(desktop.get(), record->m_absPidl.get(), SHGDN_FORPARSING, name);
        viaDesktop.push_back((bench::NowMs() - start) / 20);
        start = bench::NowMs();
        for (int i = 0; i < 20; ++i)
            GetItemDisplayName(record->m_parentFolder, record->m_relPidl.get(), SHGDN_FORPARSING, name);
        viaFolder.push_back((bench::NowMs() - start) / 20);
    }
    // What one cell request costs, part by part.
    std::vector<double> normal, attributes, shellAttributes;
    for (int round = 0; round < 9; ++round) {
        double start = bench::NowMs();
        for (int i = 0; i < 20; ++i)
            GetItemDisplayName(record->m_parentFolder, record->m_relPidl.get(), SHGDN_NORMAL, name);
        normal.push_back((bench::NowMs() - start) / 20);
        // Fills name with the parsing path used for the file-attribute timing.
        GetItemDisplayName(record->m_parentFolder, record->m_relPidl.get(), SHGDN_FORPARSING, name);
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        start = bench::NowMs();
        for (int i = 0; i < 20; ++i)
            GetFileAttributesExA(name, GetFileExInfoStandard, &data);
        attributes.push_back((bench::NowMs() - start) / 20);
        LPCITEMIDLIST item = record->m_relPidl.get();
        start = bench::NowMs();
        for (int i = 0; i < 20; ++i) {
            // asked is reset on each call because GetAttributesOf both reads and overwrites it.
            ULONG asked = SFGAO_LINK | SFGAO_SHARE | SFGAO_READONLY | SFGAO_HIDDEN | SFGAO_FOLDER | SFGAO_FILESYSTEM |
                          SFGAO_FILESYSANCESTOR;
            record->m_parentFolder->GetAttributesOf(1, &item, &asked);
        }
        shellAttributes.push_back((bench::NowMs() - start) / 20);
    }
    std::printf("per-file calls, median ms: display-name=%.4f file-attributes=%.4f shell-attributes=%.4f\n",
                bench::Median(normal), bench::Median(attributes), bench::Median(shellAttributes));
    const double desktopMs = bench::Median(viaDesktop), folderMs = bench::Median(viaFolder);
    // ratio prints 0 when the folder route measured 0 ms.
    std::printf("parsing name, median ms per call: desktop+absolute=%.4f folder+item=%.4f ratio=%.0f\n", desktopMs,
                folderMs, folderMs > 0 ? desktopMs / folderMs : 0.0);
}

// Four report columns; only Size is right-aligned.
void AddColumns(HWND list)
{
    const char* names[] = {"Name", "Size", "Type", "Modified"};
    const int widths[] = {200, 100, 100, 100};
    for (int i = 0; i < 4; ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = i == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT;
        column.cx = widths[i];
        column.pszText = const_cast<char*>(names[i]);
        column.iSubItem = i;
        SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

int FileListCommand(const std::vector<std::string>& args)
{
    // Defaults are 10000 files and 7 rounds; values below 1 become 1.
    const int files = args.size() > 0 ? std::max(1, std::atoi(args[0].c_str())) : 10000;
    const int rounds = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 7;
    CoInitialize(nullptr);
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    SHGetMalloc(&g_shellMalloc);
    int result = 1;
    {
        BenchFolder folder(files);
        CPidl absolute(ParseAbsolute(folder.path()));
        ListHost host;
        RECT frame = {0, 0, 640, 480};
        CFileListView list;
        if (folder.path().empty() || !absolute || !host.Create(nullptr, frame, "file-list bench")) {
            std::fprintf(stderr, "file-list: cannot set up the folder or the window\n");
        } else {
            RECT client;
            host.GetClientRect(&client);
            HWND view = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0,
                                        client.right, client.bottom, host, reinterpret_cast<HMENU>(1031),
                                        GetModuleHandleA(nullptr), nullptr);
            // Subclassing routes the list's messages, including the reflected notifications, to
            // CFileListView.
            list.SubclassWindow(view);
            list.InitImageLists();
            AddColumns(view);
            host.ShowWindow(SW_SHOWNOACTIVATE);
            std::vector<double> clear, show, paint, total;
            int shown = 0, requests = 0;
            for (int round = 0; round < rounds; ++round) {
                const double start = bench::NowMs();
                list.SendMessage(LVM_DELETEALLITEMS);
                const double cleared = bench::NowMs();
                list.ShowFolder(absolute.get());
                const double listed = bench::NowMs();
                // Reset after ShowFolder, so only the requests made while painting are counted.
                host.requests = 0;
                list.UpdateWindow();
                const double painted = bench::NowMs();
                clear.push_back(cleared - start);
                show.push_back(listed - cleared);
                paint.push_back(painted - listed);
                total.push_back(painted - start);
                // Both figures come from the last round.
                shown = static_cast<int>(list.SendMessage(LVM_GETITEMCOUNT));
                requests = host.requests;
            }
            std::printf("file-list: %d supported files, %d listed, %d requests on the first screen, %d rounds\n",
                        files, shown, requests, rounds);
            std::printf("median ms: delete=%.1f show=%.1f first-screen=%.1f total=%.1f\n", bench::Median(clear),
                        bench::Median(show), bench::Median(paint), bench::Median(total));
            if (requests)
                std::printf("per request: %.3f ms\n", bench::Median(paint) / requests);
            NameRoutes(list);
            // 0 if every file was listed, 2 otherwise; a setup failure keeps 1.
            result = shown == files ? 0 : 2;
            host.DestroyWindow();
        }
    }
    g_shellMalloc->Release();
    g_shellMalloc = nullptr;
    CoUninitialize();
    return result;
}

bench::Registration fileListReg("file-list", "[FILES] [ROUNDS]  show a folder of FILES supported files (10000) and paint the first screen",
                                FileListCommand);

} // namespace
