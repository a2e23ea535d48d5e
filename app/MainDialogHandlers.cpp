// The main dialog's option handlers, which keep the enable rules current and run the chain again
// from the stage an option belongs to, the trackbars kept in step with their edits, the Convert
// menu, Help, About, GIF Settings, the output folder's browser and the translucency while moving.
#include "app/MainDialog.h"

#include "app/AboutDialog.h"
#include "app/GifOptionsDialog.h"
#include "app/Help.h"
#include "app/MoveTranslucency.h"
#include "app/ProgramPath.h"
#include "controls/FolderBrowseDialog.h"

#include <commctrl.h>

#include <exception>

namespace {

// Trackbar, edit.
const int kAdjustPairs[][2] = {
    {IDC_HUE, IDC_HUE_VALUE},
    {IDC_SATURATION, IDC_SATURATION_VALUE},
    {IDC_LIGHTNESS, IDC_LIGHTNESS_VALUE},
};

// Holds the sync guard for one handler, also when its chain run fails.
class SyncGuardScope {
public:
    explicit SyncGuardScope(BOOL& guard) : m_guard(guard) { m_guard = 1; }
    ~SyncGuardScope() { m_guard = 0; }
    SyncGuardScope(const SyncGuardScope&) = delete;
    SyncGuardScope& operator=(const SyncGuardScope&) = delete;

private:
    BOOL& m_guard;
};

const char* ConvertCommandText(WORD id)
{
    switch (id) {
    case ID_CONVERT_ALL:
        return "Convert All";
    case ID_CONVERT_ALL_RECURSIVELY:
        return "Convert All Recursively";
    default:
        return "Convert Selection";
    }
}

} // namespace

bool CMainDialog::RerunChain(int from)
{
    try {
        RunPipeline(from);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int CMainDialog::ReloadSource(const char* path)
{
    try {
        return LoadSourceImage(path);
    } catch (const std::exception&) {
        return 0;
    }
}

LRESULT CMainDialog::OnNoOp(WORD, WORD, HWND, BOOL&)
{
    return 0;
}

LRESULT CMainDialog::OnResizeChanged(WORD, WORD, HWND, BOOL&)
{
    if (m_updating)
        return 0;
    UpdateOptionStates();
    RerunChain(StageResize);
    return 0;
}

LRESULT CMainDialog::OnBorderChanged(WORD, WORD, HWND, BOOL&)
{
    if (m_updating)
        return 0;
    UpdateOptionStates();
    // The colour button stored its new colour before it posted the click.
    RerunChain(StageBorder);
    return 0;
}

LRESULT CMainDialog::OnRotateChanged(WORD, WORD, HWND, BOOL&)
{
    RerunChain(StageAdjust);
    return 0;
}

LRESULT CMainDialog::OnHScroll(UINT, WPARAM, LPARAM, BOOL&)
{
    if (m_updating || m_syncGuard)
        return 0;
    SyncGuardScope guard(m_syncGuard);
    // Every edit is rewritten, whichever trackbar moved; their EN_CHANGE meets the guard.
    for (const auto& pair : kAdjustPairs) {
        const int position = static_cast<int>(SendDlgItemMessage(pair[0], TBM_GETPOS));
        SetDlgItemInt(pair[1], static_cast<UINT>(position - 100), TRUE);
    }
    RerunChain(StageAdjust);
    return 0;
}

LRESULT CMainDialog::OnAdjustEditChanged(WORD wNotifyCode, WORD wID, HWND, BOOL&)
{
    if (m_updating || wNotifyCode != EN_CHANGE || !m_sourceImage || m_syncGuard)
        return 0;
    SyncGuardScope guard(m_syncGuard);
    // Text that does not begin with a number counts as 0; the edit keeps what was typed.
    const int value = static_cast<int>(GetDlgItemInt(wID, nullptr, TRUE));
    for (const auto& pair : kAdjustPairs) {
        if (pair[1] == wID)
            SendDlgItemMessage(pair[0], TBM_SETPOS, TRUE, value + 100);
    }
    RerunChain(StageAdjust);
    return 0;
}

LRESULT CMainDialog::OnConvertMenu(WORD wNotifyCode, WORD wID, HWND, BOOL& bHandled)
{
    ::SetWindowTextA(m_convertButton.hwnd(), ConvertCommandText(wID));
    m_convertButton.Redraw(true);
    m_convertCommand = wID;
    return OnConvert(wNotifyCode, IDC_CONVERT, m_convertButton.hwnd(), bHandled);
}

// The help file's first topic, beside the program.
LRESULT CMainDialog::OnHelp(WORD, WORD, HWND, BOOL&)
{
    // Without the program's whole path there is no help file to name.
    char folder[kPathCapacity];
    if (PathBesideProgram("", folder, sizeof(folder)))
        ShowHelp(folder);
    return 0;
}

LRESULT CMainDialog::OnAbout(WORD, WORD, HWND, BOOL&)
{
    CAboutDialog about;
    about.DoModal(::GetActiveWindow());
    return 0;
}

LRESULT CMainDialog::OnGifSettings(WORD, WORD, HWND, BOOL&)
{
    // The dialog stores what it changed itself.
    CGifOptionsDialog options;
    options.DoModal(::GetActiveWindow());
    return 0;
}

LRESULT CMainDialog::OnBrowseOutputFolder(WORD, WORD, HWND, BOOL&)
{
    CFolderBrowseDialog browser;
    browser.m_owner = m_hWnd;
    browser.m_title = "Choose a folder for saved of the transformed files";
    char path[kPathCapacity] = "";
    if (!browser.Browse(path))
        return 0;
    SetDlgItemText(IDC_OUTPUT_FOLDER, path);
    return 1;
}

LRESULT CMainDialog::OnEnterSizeMove(UINT, WPARAM, LPARAM, BOOL&)
{
    BeginTranslucentMove(m_hWnd);
    return 0;
}

LRESULT CMainDialog::OnExitSizeMove(UINT, WPARAM, LPARAM, BOOL&)
{
    EndTranslucentMove(m_hWnd);
    return 0;
}
