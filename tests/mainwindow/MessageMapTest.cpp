// The main dialog's message map as a table: each message goes to the handler its entry names,
// messages no entry takes go back to the control that sent them, and a handled one does not.
#include "tests/mainwindow/MainWindowFixture.h"

#include "app/Help.h"
#include "app/MoveTranslucency.h"
#include "framework/MessageMap.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace mainwindow;

namespace {

// What the subclassed controls received: window and message.
std::vector<std::pair<HWND, UINT>> g_received;
// Each subclassed window with the procedure it had before: RecordingProc forwards to it and
// StopRecording puts it back.
std::vector<std::pair<HWND, WNDPROC>> g_kept;

// Logs every message, then passes it to the window's kept procedure so the control still behaves
// as before; a window not found in g_kept falls to DefWindowProcA.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_received.emplace_back(window, message);
    for (const auto& kept : g_kept)
        if (kept.first == window)
            return CallWindowProcA(kept.second, window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

void Record(HWND window)
{
    // SetWindowLongPtrA returns the previous procedure, which is kept; each window must be
    // recorded once, since a second call would keep RecordingProc as the one to forward to.
    g_kept.emplace_back(window, reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
                                    window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProc))));
}

void StopRecording()
{
    // Both lists are emptied, so nothing recorded here reaches a later test.
    for (const auto& kept : g_kept)
        SetWindowLongPtrA(kept.first, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(kept.second));
    g_kept.clear();
    g_received.clear();
}

bool Received(HWND window, UINT message)
{
    // Only whether the pair was ever received; order and count are not checked.
    for (const auto& got : g_received)
        if (got.first == window && got.second == message)
            return true;
    return false;
}

std::string g_helpTarget;
// Every function reports success; the second records the target it is given, for the OnHelp row,
// and returns an existing window.
const HelpSystem kRecordingHelp = {
    [] { return true; },
    [](const char* target) -> HWND {
        g_helpTarget = target;
        return GetDesktopWindow();
    },
    [](const char*) { return true; },
    [] {},
};

std::string DialogCaption(HWND dialog)
{
    char text[256] = "";
    GetWindowTextA(dialog, text, sizeof(text));
    return text;
}

} // namespace

// Rows run in order and share the window's state: the second resize row relies on the first having
// enabled IDC_WIDTH_ON, and the IDCANCEL row ends the window, so it comes last.
TEST_F(MainWindowTest, MessageMapRoutesEachEntryAndReflectsTheRest)
{
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    HWND dialog = dlg.m_hWnd;
    HWND suffix = Item(IDC_SUFFIX);
    HWND resize = Item(IDC_RESIZE);
    HWND hue = Item(IDC_HUE);
    HWND label = Item(IDC_HUE_LABEL);
    // Resize and hue have entries for what they are sent here, suffix and label do not, so both
    // the reflected and the handled cases can be seen.
    Record(suffix);
    Record(resize);
    Record(hue);
    Record(label);
    SetHelpSystem(&kRecordingHelp);
    std::string modalCaption;
    // The answerer sees the windows that come up; posting each one its closing command ends the
    // modal loops of About, the GIF options and the folder browser, so the sending row can return.
    testutil::ModalAnswerer answerer([&](HWND modal) {
        if (modal == dialog)
            return; // activated again when a dialog over it ends
        modalCaption = DialogCaption(modal);
        // The GIF options and the About box end through their own buttons.
        const int close = GetDlgItem(modal, IDC_GIF_CANCEL) && modalCaption.find("Gif") != std::string::npos
                              ? IDC_GIF_CANCEL
                              : (modalCaption == "About Ombrix" ? IDOK : IDCANCEL);
        PostMessageA(modal, WM_COMMAND, MAKEWPARAM(close, BN_CLICKED), 0);
    });

    struct Row {
        const char* entry;
        std::function<void()> send;
        std::function<bool()> saw;
    };
    // Returns a closure, so a row can hold its send and run it later; from becomes the lParam.
    auto command = [&](int id, WORD code, HWND from) {
        return [=] { SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from)); };
    };
    const Row rows[] = {
        {"WM_HSCROLL: OnHScroll, not reflected",
         [&] {
             // The edit is set to 77 first: only OnHScroll rewriting it from the trackbar's
             // position turns it back to "0".
             SetWindowTextA(Item(IDC_HUE_VALUE), "77");
             SendMessageA(dialog, WM_HSCROLL, SB_ENDSCROLL, reinterpret_cast<LPARAM>(hue));
         },
         [&] { return Text(IDC_HUE_VALUE) == "0" && !Received(hue, OCM_HSCROLL); }},
        {"WM_ENTERSIZEMOVE: translucent", [&] { SendMessageA(dialog, WM_ENTERSIZEMOVE, 0, 0); },
         [&] {
             BYTE alpha = 0;
             DWORD flags = 0;
             return (GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_LAYERED) &&
                    GetLayeredWindowAttributes(dialog, nullptr, &alpha, &flags) && alpha == kMovingOpacity;
         }},
        {"WM_EXITSIZEMOVE: opaque", [&] { SendMessageA(dialog, WM_EXITSIZEMOVE, 0, 0); },
         [&] { return !(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_LAYERED); }},
        {"IDOK: nothing", command(IDOK, BN_CLICKED, nullptr), [&] { return IsWindowVisible(dialog) != 0; }},
        {"32773 from the menu: OnConvertMenu", command(ID_CONVERT_ALL, 0, nullptr),
         [&] { return Text(IDC_CONVERT) == "Convert All" && dlg.m_convertCommand == ID_CONVERT_ALL; }},
        {"1053: OnHelp", command(IDC_HELP_BUTTON, BN_CLICKED, Item(IDC_HELP_BUTTON)),
         [&] { return g_helpTarget.find(kHelpTopicTarget) != std::string::npos; }},
        {"1054: OnAbout", command(IDC_ABOUT_BUTTON, BN_CLICKED, Item(IDC_ABOUT_BUTTON)),
         [&] { return modalCaption == "About Ombrix"; }},
        {"1060: OnGifSettings", command(IDC_GIF_SETTINGS, BN_CLICKED, Item(IDC_GIF_SETTINGS)),
         [&] { return modalCaption.find("Gif") != std::string::npos; }},
        {"1007 clicked: OnResizeChanged, not reflected",
         [&] {
             CheckDlgButton(dialog, IDC_RESIZE, BST_CHECKED);
             command(IDC_RESIZE, BN_CLICKED, resize)();
         },
         [&] { return IsWindowEnabled(Item(IDC_WIDTH_ON)) && !Received(resize, OCM_COMMAND); }},
        {"1007 with another code: reflected only",
         [&] {
             // Unchecked, yet IDC_WIDTH_ON must stay enabled: with BN_SETFOCUS the handler does
             // not run, and the control gets the reflected command instead.
             CheckDlgButton(dialog, IDC_RESIZE, BST_UNCHECKED);
             command(IDC_RESIZE, BN_SETFOCUS, resize)();
         },
         [&] { return IsWindowEnabled(Item(IDC_WIDTH_ON)) && Received(resize, OCM_COMMAND); }},
        {"1039 with any code: OnViewMode", command(IDC_VIEW_SMALLICONS, 7, nullptr),
         [&] { return (GetWindowLongPtrA(dlg.m_fileList.m_hWnd, GWL_STYLE) & LVS_TYPEMASK) == LVS_SMALLICON; }},
        {"1056: OnReset",
         [&] {
             SetWindowTextA(Item(IDC_PREFIX), "x");
             command(IDC_RESET_SETTINGS, BN_CLICKED, Item(IDC_RESET_SETTINGS))();
         },
         [&] { return Text(IDC_PREFIX).empty() && IsDlgButtonChecked(dialog, IDC_RESIZE) == BST_UNCHECKED; }},
        {"1042 then Cancel: OnBrowseOutputFolder keeps the folder",
         [&] {
             // The caption is cleared so the check proves the browse dialog came up; the answerer
             // cancels it, and the folder text must survive.
             SetWindowTextA(Item(IDC_OUTPUT_FOLDER), "C:\\kept");
             modalCaption.clear();
             command(IDC_BROWSE_FOLDER, BN_CLICKED, Item(IDC_BROWSE_FOLDER))();
         },
         [&] { return !modalCaption.empty() && Text(IDC_OUTPUT_FOLDER) == "C:\\kept"; }},
        {"1029 changed (no entry): reflected", command(IDC_SUFFIX, EN_CHANGE, suffix),
         [&] { return Received(suffix, OCM_COMMAND); }},
        {"WM_CTLCOLORSTATIC: reflected",
         [&] { SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(GetDC(label)), reinterpret_cast<LPARAM>(label)); },
         [&] { return Received(label, OCM_CTLCOLORSTATIC); }},
        {"IDCANCEL with any code: OnExit", command(IDCANCEL, 1, nullptr),
         [&] { return !IsWindowVisible(dialog) && GetFileAttributesA(m_settingsPath.c_str()) != INVALID_FILE_ATTRIBUTES; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.entry);
        row.send();
        // The pump lets the posted closes and the reflected messages finish before the check reads
        // the result.
        testutil::PumpMessages();
        EXPECT_TRUE(row.saw()) << "last modal: \"" << modalCaption << "\"";
    }
    // The original procedures go back before TearDown destroys the controls.
    StopRecording();
    SetHelpSystem(nullptr);
}

// With no function to call, or one that fails, entering a move must leave WS_EX_LAYERED off; the
// exit message is sent as well, so each case starts from the same state.
TEST_F(MainWindowTest, TranslucencyNeedsItsCallAndUndoesAFailedOne)
{
    ASSERT_TRUE(Open());
    HWND dialog = m_dialog->m_hWnd;
    struct Case {
        const char* name;
        LayeredAttributesLookup lookup;
    };
    const Case cases[] = {
        {"no such call", [] { return SetLayeredAttributesFunction(nullptr); }},
        {"the call fails",
         [] { return SetLayeredAttributesFunction([](HWND, COLORREF, BYTE, DWORD) WINAPI -> BOOL { return FALSE; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLayeredAttributesLookup(c.lookup);
        SendMessageA(dialog, WM_ENTERSIZEMOVE, 0, 0);
        EXPECT_FALSE(GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_LAYERED);
        SendMessageA(dialog, WM_EXITSIZEMOVE, 0, 0);
    }
    // Clears the lookup the cases set, so later tests do not get the failing function.
    SetLayeredAttributesLookup(nullptr);
}
