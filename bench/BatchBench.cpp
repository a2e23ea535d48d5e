// ombrix-bench batch: the real Convert command (Convert All, or Convert All Recursively) on the
// hidden main dialog over a folder, its questions answered from the arguments, with the figures of
// the batch and of the process.
#include "testkit/ProcessFigures.h"
#include "base/CodePage.h"
#include "bench/Bench.h"
#include "bench/BatchDriver.h"
#include "bench/ChainArgs.h"

#include "app/MainDialog.h"
#include "base/Handles.h"
#include "base/PathHelpers.h"
#include "engine/FolderWalk.h"
#include "engine/Overwrite.h"
#include "engine/PixelMemory.h"
#include "engine/WorkerBudget.h"
#include "testkit/BareMainDialog.h"


#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace bench;

// Printed after the command name when an argument is missing or wrong.
const char* kBatchUsage =
    "--folder DIR --out DIR [--recursive] [--workers N] [--answer yes|yesall|no|noall|cancel] [--cancel-after N] "
    "[--start-gate NAME] "
    "[--set ID=VALUE]... [--border-color RRGGBB] [--gif-transparent RRGGBB|none] [--gif-interlace] [--gif-reduce]";

// Cancel is clicked this long after the chosen file's report, while files are being converted.
constexpr UINT kCancelDelayMs = 300;

// The button posted to every overwrite question; --answer changes it through ParseAnswer.
int g_answer = kAnswerYes;
HHOOK g_hook = nullptr;
// g_pending holds the dialogs waiting for the answer timer. g_seen holds every dialog ever queued,
// so a dialog activated again is not answered twice.
std::vector<HWND> g_pending, g_seen;
// 0 means no cancel; otherwise the report after which Cancel is clicked.
int g_cancelAfter = 0;
int g_reports = 0;
HWND g_progress = nullptr;
// NowMs times in milliseconds: when the click is due, the due time recorded once the click is
// sent, and when the progress dialog is destroyed. 0 means not yet.
double g_dueMs = 0;
double g_clickMs = 0;
double g_goneMs = 0;
HHOOK g_reportHook = nullptr;

// Runs from a one-shot thread timer, so answers are posted from the message loop after the hook
// has returned. The pending list is taken whole and emptied before any answer goes out.
void CALLBACK AnswerPending(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    std::vector<HWND> pending;
    pending.swap(g_pending);
    for (HWND dialog : pending) {
        if (!IsWindow(dialog))
            continue;
        // A dialog with the overwrite path field is the overwrite question and gets the chosen
        // button. Any other dialog is taken as a message box: its text is printed on one line,
        // with line breaks turned into spaces, and OK is posted.
        if (GetDlgItem(dialog, IDC_OVERWRITE_PATH)) {
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(g_answer, BN_CLICKED), 0);
            continue;
        }
        // A message box: its text is the static 0xFFFF.
        char text[4096] = "";
        GetDlgItemTextA(dialog, 0xFFFF, text, sizeof(text));
        for (char* p = text; *p; ++p)
            if (*p == '\r' || *p == '\n')
                *p = ' ';
        std::printf("message: %s\n", text);
        std::fflush(stdout);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
}

// One-shot: the timer is killed first, and nothing is clicked if the progress dialog is already
// gone.
void CALLBACK ClickCancel(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    if (!g_progress || !IsWindow(g_progress))
        return;
    // The due time is recorded, not the current time, so the timer's own lateness counts as the
    // queued click's wait.
    g_clickMs = g_dueMs;
    // Sent rather than posted, so the dialog's cancel handler runs before this returns.
    SendMessageA(g_progress, WM_COMMAND, MAKEWPARAM(IDC_PROGRESS_CANCEL, BN_CLICKED), 0);
}

// Counts the reports (each sets the "From" text) and schedules the click after the chosen one.
LRESULT CALLBACK ReportHook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // Each WM_SETTEXT to the From control counts as one report. Only the report whose count equals
    // g_cancelAfter schedules a click, so at most one click is made. Example: --cancel-after 3
    // clicks 300 ms after the third report.
    if (code == HC_ACTION && call->message == WM_SETTEXT && GetDlgCtrlID(call->hwnd) == IDC_PROGRESS_FROM &&
        ++g_reports == g_cancelAfter) {
        g_progress = GetParent(call->hwnd);
        // A real click waits in the queue from this moment until the batch takes it.
        g_dueMs = NowMs() + kCancelDelayMs;
        SetTimer(nullptr, 0, kCancelDelayMs, ClickCancel);
    }
    // The call is always passed on, whatever happened above.
    return CallNextHookEx(g_reportHook, code, wParam, lParam);
}

// Dialog boxes other than the progress dialog and the main dialog are answered once they are up.
LRESULT CALLBACK CbtHook(int code, WPARAM wParam, LPARAM lParam)
{
    // Only the first destruction of the recorded progress window is timed.
    if (code == HCBT_DESTROYWND && g_progress && reinterpret_cast<HWND>(wParam) == g_progress && !g_goneMs)
        g_goneMs = NowMs();
    if (code == HCBT_ACTIVATE) {
        HWND hwnd = reinterpret_cast<HWND>(wParam);
        char cls[16] = "";
        // A longer class name is cut to 15 characters and cannot match the dialog class.
        GetClassNameA(hwnd, cls, sizeof(cls));
        bool seen = false;
        for (HWND h : g_seen)
            seen = seen || h == hwnd;
        // Dialogs with the progress bar or the output-folder field are the progress and main
        // dialogs and are left alone. Every other standard dialog is queued once.
        if (!lstrcmpA(cls, "#32770") && !seen && !GetDlgItem(hwnd, IDC_PROGRESS_BAR) &&
            !GetDlgItem(hwnd, IDC_OUTPUT_FOLDER)) {
            g_seen.push_back(hwnd);
            g_pending.push_back(hwnd);
            // A 1 ms thread timer defers the answer until the hook has returned and the dialog is
            // running.
            SetTimer(nullptr, 0, 1, AnswerPending);
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// On a known name, sets g_answer and returns true. Any other text returns false and leaves
// g_answer as it was.
bool ParseAnswer(const std::string& text)
{
    const struct {
        const char* name;
        int answer;
    } answers[] = {{"yes", kAnswerYes}, {"yesall", kAnswerYesToAll}, {"no", kAnswerNo},
                   {"noall", kAnswerNoToAll}, {"cancel", kAnswerCancel}};
    for (const auto& a : answers)
        if (text == a.name) {
            g_answer = a.answer;
            return true;
        }
    return false;
}

// Ignores the folder it is given; it is set as the dialog's m_openFolder below.
void NoExplorer(const char*) {}

} // namespace

namespace bench {

// Only a text starting with "/" is taken as a host path and mapped to its DOS form. Other texts,
// and host paths that cannot be mapped, come back unchanged. A DOS name with no exact counterpart
// in the code page gives an empty text.
std::string WindowsPath(const std::string& path)
{
    if (path.empty() || path[0] != '/')
        return path;
    WCHAR* dos = wine_get_dos_file_name(path.c_str());
    if (!dos)
        return path;
    std::string text;
    codepage::FromWide(dos, text);
    HeapFree(GetProcessHeap(), 0, dos);
    return text;
}

// OnConvert is called directly on the hidden dialog. The time is measured around that call, and
// the results are read from the dialog once it returns.
bool RunDialogBatch(const std::string& folder, const std::string& out, bool recursive, int workers,
                    const ChainArgs& a, BatchFigures& figures, const std::function<void()>& beforeStart)
{
    BareMainDialog dlg;
    HWND hwnd = dlg.Create(nullptr);
    if (!hwnd) {
        std::fprintf(stderr, "the main dialog could not be created\n");
        return false;
    }
    // Bad chain arguments destroy the dialog and fail before any hook is set.
    if (!ApplyChainArgs(hwnd, a, dlg.m_borderColor)) {
        dlg.DestroyWindow();
        return false;
    }
    const std::string outFolder = WindowsPath(out);
    // Both folders are given to the dialog in Windows form, so a host path such as /tmp/in is
    // mapped first.
    CopyBounded(dlg.m_currentFolder, sizeof(dlg.m_currentFolder), WindowsPath(folder).c_str());
    SetDlgItemTextA(hwnd, IDC_OUTPUT_FOLDER, outFolder.c_str());
    // The output folder is made here, so the batch does not ask for it.
    CreateFolderTree(outFolder.c_str());
    dlg.m_convertCommand = recursive ? ID_CONVERT_ALL_RECURSIVELY : ID_CONVERT_ALL;
    dlg.m_batchWorkers = workers;
    dlg.m_openFolder = NoExplorer;
    // -1 means no batch has run. figures.ran below counts the batch as started only when the
    // dialog has set this to 0 or more.
    dlg.m_lastBatchWorkers = -1;

    std::vector<std::string> listed;
    // The files figure comes from this separate listing before the batch starts, not from the
    // batch itself.
    CollectImageFilesInto(listed, dlg.m_currentFolder, recursive);
    // Both hooks watch only this thread, the one that runs the dialog and the questions it raises.
    g_hook = SetWindowsHookExA(WH_CBT, CbtHook, nullptr, GetCurrentThreadId());
    if (g_cancelAfter)
        g_reportHook = SetWindowsHookExA(WH_CALLWNDPROC, ReportHook, nullptr, GetCurrentThreadId());
    // beforeStart runs after the hooks are set and before the clock starts, so waiting at a gate
    // is not timed.
    if (beforeStart)
        beforeStart();
    const double start = NowMs();
    BOOL handled = TRUE;
    dlg.OnConvert(BN_CLICKED, IDC_CONVERT, nullptr, handled);
    figures.seconds = (NowMs() - start) / 1000.0;
    UnhookWindowsHookEx(g_hook);
    if (g_reportHook)
        UnhookWindowsHookEx(g_reportHook);
    g_reportHook = nullptr;
    // The hooks are removed before the figures are read, so the dialog's destruction is no longer
    // watched.
    figures.ran = dlg.m_lastBatchWorkers >= 0;
    figures.result = dlg.m_lastBatch;
    figures.workers = dlg.m_lastBatchWorkers;
    figures.files = static_cast<int>(listed.size());
    dlg.DestroyWindow();
    return true;
}

long PeakMiB()
{
    return processfigures::PeakMiB();
}

// Turns the parsed chain arguments back into command-line form. Example: a border colour
// RGB(255,128,0) becomes --border-color FF8000. A transparent value below 0 adds nothing, 0 adds
// "none", and above 0 adds the colour.
std::vector<std::string> ChainArgsText(const ChainArgs& a)
{
    auto hex = [](COLORREF color) {
        char text[8];
        std::snprintf(text, sizeof(text), "%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
        return std::string(text);
    };
    std::vector<std::string> text;
    for (const auto& set : a.sets)
        text.insert(text.end(), {"--set", std::to_string(set.first) + "=" + set.second});
    if (a.borderColorGiven)
        text.insert(text.end(), {"--border-color", hex(a.borderColor)});
    if (a.transparent >= 0)
        text.insert(text.end(), {"--gif-transparent", a.transparent ? hex(a.transparentColor) : "none"});
    if (a.interlace)
        text.push_back("--gif-interlace");
    if (a.reduce)
        text.push_back("--gif-reduce");
    return text;
}

} // namespace bench

namespace {

// Options this command knows are taken here. Everything else goes, after a leading "-", to
// ParseChainArgs.
int RunBatchBench(const std::vector<std::string>& args)
{
    std::string folder, out, gate;
    bool recursive = false;
    // -1 when --workers is not given; any lower value leads to the usage message.
    int workers = -1;
    // The batch's own arguments; the rest are the chain's.
    std::vector<std::string> chainArgs{"-"};
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--folder" && hasValue)
            folder = args[++i];
        else if (args[i] == "--out" && hasValue)
            out = args[++i];
        else if (args[i] == "--recursive")
            recursive = true;
        else if (args[i] == "--start-gate" && hasValue)
            gate = args[++i];
        else if (args[i] == "--workers" && hasValue)
            workers = std::atoi(args[++i].c_str());
        else if (args[i] == "--cancel-after" && hasValue) {
            g_cancelAfter = std::atoi(args[++i].c_str());
            // A count below 1, like an unknown answer, empties the folder, which then leads to the
            // usage message.
            if (g_cancelAfter < 1)
                folder.clear();
        } else if (args[i] == "--answer" && hasValue) {
            if (!ParseAnswer(args[++i]))
                folder.clear();
        } else
            chainArgs.push_back(args[i]);
    }
    ChainArgs a;
    if (folder.empty() || out.empty() || !ParseChainArgs(chainArgs, a) || workers < -1) {
        std::fprintf(stderr, "usage: ombrix-bench batch %s\n", kBatchUsage);
        return 1;
    }
    StartProcess();
    BatchFigures f;
    // Side by side with other processes: each says it is ready, then all start at one signal.
    auto waitAtGate = [&] {
        // A missing semaphore or event is skipped, so without a gate the run starts at once. The
        // wait gives up after 120 s.
        KernelHandle ready(OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, (gate + "-ready").c_str()));
        KernelHandle go(OpenEventA(SYNCHRONIZE, FALSE, (gate + "-go").c_str()));
        if (ready.valid())
            ReleaseSemaphore(ready.get(), 1, nullptr);
        if (go.valid())
            WaitForSingleObject(go.get(), 120000);
    };
    // Exit codes: 1 for usage errors or a dialog that failed, 4 when no batch started, and 0 after
    // the figures are printed.
    if (!RunDialogBatch(folder, out, recursive, workers, a, f, gate.empty() ? std::function<void()>() : waitAtGate))
        return 1;
    if (!f.ran) {
        std::printf("the batch did not start\n");
        return 4;
    }
    const BatchResult& r = f.result;
    const PixelMemoryStats blocks = GetPixelMemoryStats();
    // files_per_s is written / seconds; for example, 50 files written in 12.5 s gives 4.000.
    // budget_mb is the library limit in bytes shifted down by 20.
    std::printf("files=%d written=%d skipped=%d failed=%d seconds=%.2f files_per_s=%.3f workers=%d peak_mb=%ld "
                "budget_mb=%llu blocks_mapped=%llu blocks_reused=%llu blocks_fitted=%llu",
                f.files, r.written, r.skipped, r.failed, f.seconds, f.seconds > 0 ? r.written / f.seconds : 0.0,
                f.workers, PeakMiB(), static_cast<unsigned long long>(ImageLibraryMemoryLimit() >> 20),
                static_cast<unsigned long long>(blocks.mapped), static_cast<unsigned long long>(blocks.reused),
                static_cast<unsigned long long>(blocks.fitted));
    // The click to the progress dialog's destruction; -1 when no click came.
    if (g_cancelAfter)
        std::printf(" reported=%d cancel_to_gone_ms=%.0f", r.reported, g_clickMs && g_goneMs ? g_goneMs - g_clickMs : -1.0);
    // The cancel figures, when present, stay on the same line as the batch figures.
    std::printf("\n");
    return 0;
}

bench::Registration batchReg("batch", kBatchUsage, RunBatchBench);

} // namespace
