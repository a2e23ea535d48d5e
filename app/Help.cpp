// The help route: viewer, then browser, through a replaceable set of system calls.
#include "app/Help.h"

#include "base/TextBuffer.h"

#include <objbase.h>
#include <shellapi.h>

const char kHelpTopicTarget[] = "Ombrix.chm::\\welcome_to_Lintavo.htm";
const char kHelpPagePath[] = "help\\welcome_to_Lintavo.htm";

namespace {

constexpr UINT kDisplayTopic = 0x0000; // HH_DISPLAY_TOPIC
constexpr UINT kCloseAll = 0x0012;     // HH_CLOSE_ALL

// The help viewer shows its topics in an HTML document object; without one it shows an empty window.
const CLSID kHtmlDocument = {0x25336920, 0x03F9, 0x11CF, {0x8F, 0xD0, 0x00, 0xAA, 0x00, 0x68, 0x6F, 0x13}};

using HtmlHelpFunction = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

// The viewer's library, from the system folder only: a copy planted beside the program or in the
// current folder is never loaded. Loaded on first use and kept for the rest of the run.
HMODULE g_helpLibrary = nullptr;
HtmlHelpFunction g_htmlHelp = nullptr;

HtmlHelpFunction HtmlHelpEntry()
{
    if (g_htmlHelp)
        return g_htmlHelp;
    char path[kPathCapacity];
    UINT length = GetSystemDirectoryA(path, sizeof(path));
    if (length == 0 || length >= sizeof(path))
        return nullptr;
    char library[kPathCapacity];
    if (!FormatBounded(library, sizeof(library), "%s\\hhctrl.ocx", path))
        return nullptr;
    if (!g_helpLibrary)
        g_helpLibrary = LoadLibraryExA(library, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (g_helpLibrary)
        g_htmlHelp = reinterpret_cast<HtmlHelpFunction>(GetProcAddress(g_helpLibrary, "HtmlHelpA"));
    return g_htmlHelp;
}

bool SystemHtmlEngineAvailable()
{
    // Asked once: the answer does not change during a run.
    static const bool available = [] {
        IUnknown* document = nullptr;
        HRESULT hr = CoCreateInstance(kHtmlDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                      reinterpret_cast<void**>(&document));
        if (SUCCEEDED(hr) && document)
            document->Release();
        return SUCCEEDED(hr);
    }();
    return available;
}

HWND SystemDisplayTopic(const char* target)
{
    HtmlHelpFunction htmlHelp = HtmlHelpEntry();
    return htmlHelp ? htmlHelp(nullptr, target, kDisplayTopic, 0) : nullptr;
}

bool SystemOpenPage(const char* path)
{
    HINSTANCE result = ShellExecuteA(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

void SystemCloseAll()
{
    // Only a library already loaded has windows to close.
    if (g_htmlHelp)
        g_htmlHelp(nullptr, nullptr, kCloseAll, 0);
}

const HelpSystem kSystemHelp = {SystemHtmlEngineAvailable, SystemDisplayTopic, SystemOpenPage, SystemCloseAll};

const HelpSystem* g_helpSystem = &kSystemHelp;
// Set once the viewer was asked to open a topic, so that shut-down closes its windows.
bool g_viewerUsed = false;

} // namespace

void SetHelpSystem(const HelpSystem* system)
{
    g_helpSystem = system ? system : &kSystemHelp;
    g_viewerUsed = false;
}

void ShowHelp(HWND owner, const char* programFolder)
{
    if (!programFolder || !*programFolder)
        return;
    char target[kPathCapacity], page[kPathCapacity];
    if (!FormatBounded(target, sizeof(target), "%s%s", programFolder, kHelpTopicTarget) ||
        !FormatBounded(page, sizeof(page), "%s%s", programFolder, kHelpPagePath))
        return;
    if (g_helpSystem->htmlEngineAvailable()) {
        g_viewerUsed = true;
        if (g_helpSystem->displayTopic(target))
            return;
    }
    if (g_helpSystem->openPage(page))
        return;
    // Nothing here opens the page (no browser, no program for ".htm"): say so, and where it is,
    // so that the user can open it by hand.
    char text[kPathCapacity + 128];
    if (FormatBounded(text, sizeof(text), "The help could not be opened: no program on this system opens its page.\n\n"
                                          "The help page is %s",
                      page))
        MessageBoxA(owner, text, "Ombrix", MB_OK | MB_ICONEXCLAMATION);
}

void CloseHelpWindows()
{
    if (!g_viewerUsed)
        return;
    g_helpSystem->closeAll();
    g_viewerUsed = false;
}
