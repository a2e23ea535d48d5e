// ombrix-bench main-window: the main window as the program opens it, through its real set-up and
// message path: start-up to the first listed folder, a focused file to its preview, and a hue
// slider move to its new preview. Medians in milliseconds.
// ombrix-bench arrow-keys: arrow presses queued in the file list, as a held key gives them, and the
// time from the first until the last preview is drawn, with the number of previews drawn.
#include "bench/Bench.h"
#include "bench/ChainArgs.h"

#include "app/MainDialog.h"
#include "app/ProgramPath.h"
#include "controls/FlatButton.h"
#include "engine/PixelMemory.h"
#include "shellbrowser/Pidl.h"

#include <commctrl.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The folder of a Windows path, with its trailing separator.
std::string FolderOf(const std::string& path)
{
    const size_t cut = path.find_last_of('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// Lists folder as the tree's selection does.
void SelectFolder(CMainDialog& dlg, const std::string& folder)
{
    LPITEMIDLIST list = ILCreateFromPathA(folder.c_str());
    dlg.OnFolderSelected(nullptr, 1, list, folder.c_str());
    if (list)
        ILFree(list);
}

void FocusItem(CMainDialog& dlg, int index)
{
    LVITEMA item = {};
    item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    item.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(dlg.m_fileList.m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

int RunMainWindow(const std::vector<std::string>& args)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: ombrix-bench main-window IMAGE_A IMAGE_B [ROUNDS]\n");
        return 1;
    }
    const int rounds = args.size() > 2 ? std::max(1, std::atoi(args[2].c_str())) : 9;
    InstallPixelMemory();
    CoInitialize(nullptr);
    bench::StartProcess();
    SHGetMalloc(&g_shellMalloc);
    StartFlatButtons();
    char full[2][MAX_PATH];
    for (int i = 0; i < 2; ++i)
        GetFullPathNameA(args[i].c_str(), MAX_PATH, full[i], nullptr);
    const std::string folder = FolderOf(full[0]);

    std::vector<double> startup, focus, slider;
    for (int round = 0; round < rounds; ++round) {
        CMainDialog dlg;
        const double t0 = bench::NowMs();
        if (!dlg.Create(nullptr)) {
            std::fprintf(stderr, "the main dialog could not be created\n");
            return 1;
        }
        // The tree lists its first folder while the window opens; without one the image folder stands in.
        if (!dlg.m_currentFolder[0])
            SelectFolder(dlg, folder);
        startup.push_back(bench::NowMs() - t0);
        ShowWindow(dlg.m_hWnd, SW_SHOW);
        Pump();

        SelectFolder(dlg, folder);
        const int count = static_cast<int>(SendMessageA(dlg.m_fileList.m_hWnd, LVM_GETITEMCOUNT, 0, 0));
        if (count < 2) {
            std::fprintf(stderr, "the folder %s lists %d images, not 2\n", folder.c_str(), count);
            return 1;
        }
        for (int i = 0; i < 2; ++i) {
            const double t = bench::NowMs();
            FocusItem(dlg, (round + i) % 2);
            // A focus report may leave the load to a posted message.
            Pump();
            focus.push_back(bench::NowMs() - t);
        }
        if (!dlg.m_previewBitmap) {
            std::fprintf(stderr, "no preview\n");
            return 1;
        }
        HWND hue = GetDlgItem(dlg.m_hWnd, IDC_HUE);
        for (int i = 0; i < 4; ++i) {
            const double t = bench::NowMs();
            SendMessageA(hue, TBM_SETPOS, TRUE, i % 2 ? 80 : 120);
            SendMessageA(dlg.m_hWnd, WM_HSCROLL, SB_THUMBTRACK, reinterpret_cast<LPARAM>(hue));
            slider.push_back(bench::NowMs() - t);
        }
        dlg.DestroyWindow();
        Pump();
    }
    // The window's Exit was never pressed, so nothing was written beside the program.
    std::printf("rounds=%d startup=%.1f focus=%.1f slider=%.1f\n", rounds, bench::Median(startup),
                bench::Median(focus), bench::Median(slider));
    CoUninitialize();
    return 0;
}

// Counts the previews handed to the preview box and notes when the last one came.
struct PreviewWatch {
    static WNDPROC s_original;
    static int s_count;
    static double s_last;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == STM_SETIMAGE) {
            ++s_count;
            s_last = bench::NowMs();
        }
        return CallWindowProcA(s_original, hwnd, msg, wParam, lParam);
    }
};
WNDPROC PreviewWatch::s_original = nullptr;
int PreviewWatch::s_count = 0;
double PreviewWatch::s_last = 0;

// Pumps until no message has come for quietMs.
void PumpUntilQuiet(DWORD quietMs)
{
    for (;;) {
        Pump();
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, quietMs, QS_ALLINPUT) == WAIT_TIMEOUT)
            return;
    }
}

int RunArrowKeys(const std::vector<std::string>& args)
{
    if (args.empty()) {
        std::fprintf(stderr, "usage: ombrix-bench arrow-keys IMAGE.jpg [PRESSES] [ROUNDS]\n");
        return 1;
    }
    const int presses = args.size() > 1 ? std::max(1, std::atoi(args[1].c_str())) : 10;
    const int rounds = args.size() > 2 ? std::max(1, std::atoi(args[2].c_str())) : 5;
    char image[MAX_PATH];
    GetFullPathNameA(args[0].c_str(), MAX_PATH, image, nullptr);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "ombrix-arrow-keys-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::vector<std::string> files;
    for (int i = 0; i <= presses; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "f%03d.jpg", i);
        files.push_back(folder + name);
        if (!CopyFileA(image, files.back().c_str(), FALSE)) {
            std::fprintf(stderr, "cannot copy %s to %s\n", image, files.back().c_str());
            return 1;
        }
    }
    InstallPixelMemory();
    CoInitialize(nullptr);
    bench::StartProcess();
    SHGetMalloc(&g_shellMalloc);
    StartFlatButtons();

    std::vector<double> last, drawn;
    int result = 0;
    for (int round = 0; round < rounds && result == 0; ++round) {
        CMainDialog dlg;
        if (!dlg.Create(nullptr)) {
            std::fprintf(stderr, "the main dialog could not be created\n");
            result = 1;
            break;
        }
        ShowWindow(dlg.m_hWnd, SW_SHOW);
        Pump();
        SelectFolder(dlg, folder);
        HWND list = dlg.m_fileList.m_hWnd;
        FocusItem(dlg, 0);
        PumpUntilQuiet(200);
        HWND preview = GetDlgItem(dlg.m_hWnd, IDC_PREVIEW);
        PreviewWatch::s_original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(preview, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PreviewWatch::Proc)));
        PreviewWatch::s_count = 0;
        const double t0 = bench::NowMs();
        for (int i = 0; i < presses; ++i) {
            PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1);
            PostMessageA(list, WM_KEYUP, VK_DOWN, 0xC0000001);
        }
        PumpUntilQuiet(300);
        const int focused = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        SetWindowLongPtrA(preview, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PreviewWatch::s_original));
        if (focused != presses || PreviewWatch::s_count == 0) {
            std::fprintf(stderr, "focus ended on item %d with %d previews, not on item %d\n", focused,
                         PreviewWatch::s_count, presses);
            result = 1;
        }
        last.push_back(PreviewWatch::s_last - t0);
        drawn.push_back(PreviewWatch::s_count);
        dlg.DestroyWindow();
        Pump();
    }
    for (const std::string& file : files)
        DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
    if (result == 0)
        std::printf("rounds=%d presses=%d last_preview=%.1f previews=%.0f\n", rounds, presses, bench::Median(last),
                    bench::Median(drawn));
    CoUninitialize();
    return result;
}

bench::Registration arrowReg("arrow-keys", "IMAGE.jpg [PRESSES] [ROUNDS] (arrow presses queued in the file list)",
                             RunArrowKeys);

bench::Registration reg("main-window", "IMAGE_A IMAGE_B [ROUNDS] (two images alone in one folder)", RunMainWindow);

} // namespace
