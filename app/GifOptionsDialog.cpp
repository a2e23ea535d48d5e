// The GIF options dialog: its set-up, the "GIF" section into the controls and the process's GIF
// options, and back on Ok.
#include "app/GifOptionsDialog.h"

#include "app/ProgramPath.h"
#include "app/SettingsFile.h"
#include "engine/GifOptions.h"

namespace {

constexpr COLORREF kDefaultTransparentColor = RGB(100, 100, 100);

SettingsPathFunction g_settingsPathSource = SettingsFileBesideProgram;

// Any number but 0 checks: a button is never given a state it does not have.
UINT CheckState(int number)
{
    return number != 0 ? BST_CHECKED : BST_UNCHECKED;
}

int Checked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
}

} // namespace

SettingsPathFunction CGifOptionsDialog::SetSettingsPathSource(SettingsPathFunction source)
{
    SettingsPathFunction old = g_settingsPathSource;
    g_settingsPathSource = source ? source : SettingsFileBesideProgram;
    return old;
}

LRESULT CGifOptionsDialog::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    CenterWindow();
    m_okButton.AttachDlgItem(m_hWnd, IDC_GIF_OK, kPlainButtonStyle);
    m_cancelButton.AttachDlgItem(m_hWnd, IDC_GIF_CANCEL, kPlainButtonStyle);
    m_transparentColor = kDefaultTransparentColor;
    m_colorButton.AttachColor(m_hWnd, IDC_GIF_TRANSPARENT_COLOR, &m_transparentColor);
    // A program path that cannot be read whole names no file at all.
    if (!g_settingsPathSource(m_settingsPath, sizeof(m_settingsPath)))
        m_settingsPath[0] = '\0';
    LoadGifOptions(m_settingsPath);
    return 0;
}

void CGifOptionsDialog::ShowDefaults()
{
    CheckDlgButton(IDC_GIF_NO_TRANSPARENCY, BST_CHECKED);
    CheckDlgButton(IDC_GIF_COLOR_TRANSPARENCY, BST_UNCHECKED);
    m_transparentColor = kDefaultTransparentColor;
    m_colorButton.UpdateFace();
    m_colorButton.Redraw(false);
    CheckDlgButton(IDC_GIF_INTERLACE, BST_UNCHECKED);
    CheckDlgButton(IDC_GIF_REDUCE_COLORS, BST_UNCHECKED);
    ::EnableWindow(GetDlgItem(IDC_GIF_TRANSPARENT_COLOR), FALSE);
}

void CGifOptionsDialog::LoadGifOptions(const char* path)
{
    GifSettingsValues values;
    if (!path || !path[0] || !ReadGifSettings(path, values)) {
        // No GIF options stored: the process's options keep their values.
        ShowDefaults();
        return;
    }
    CheckDlgButton(IDC_GIF_NO_TRANSPARENCY, CheckState(values.noTransparency));
    g_gifNoTransparency = values.noTransparency;

    CheckDlgButton(IDC_GIF_COLOR_TRANSPARENCY, CheckState(values.colorTransparency));
    ::EnableWindow(GetDlgItem(IDC_GIF_TRANSPARENT_COLOR), values.colorTransparency != 0);

    m_transparentColor = RGB(values.colorR & 0xFF, values.colorG & 0xFF, values.colorB & 0xFF);
    g_gifTransparentColor = m_transparentColor;
    m_colorButton.UpdateFace();
    m_colorButton.Redraw(false);

    CheckDlgButton(IDC_GIF_INTERLACE, CheckState(values.interlace));
    g_gifInterlace = values.interlace;
    CheckDlgButton(IDC_GIF_REDUCE_COLORS, CheckState(values.reduceColors));
    g_gifReduceColors = values.reduceColors;
}

void CGifOptionsDialog::SaveGifOptions(const char* path)
{
    GifSettingsValues values;
    values.noTransparency = Checked(m_hWnd, IDC_GIF_NO_TRANSPARENCY);
    values.colorTransparency = Checked(m_hWnd, IDC_GIF_COLOR_TRANSPARENCY);
    values.colorR = GetRValue(m_transparentColor);
    values.colorG = GetGValue(m_transparentColor);
    values.colorB = GetBValue(m_transparentColor);
    values.interlace = Checked(m_hWnd, IDC_GIF_INTERLACE);
    values.reduceColors = Checked(m_hWnd, IDC_GIF_REDUCE_COLORS);
    // A file that cannot be written keeps its old section; the options take the dialog's values.
    if (path && path[0])
        WriteGifSettings(path, values);
    g_gifNoTransparency = values.noTransparency;
    g_gifTransparentColor = m_transparentColor;
    g_gifInterlace = values.interlace;
    g_gifReduceColors = values.reduceColors;
}

LRESULT CGifOptionsDialog::OnOK(WORD, WORD, HWND, BOOL&)
{
    SaveGifOptions(m_settingsPath);
    EndDialog(IDOK);
    return 0;
}

LRESULT CGifOptionsDialog::OnTransparencyNone(WORD, WORD, HWND, BOOL&)
{
    ::EnableWindow(GetDlgItem(IDC_GIF_TRANSPARENT_COLOR), FALSE);
    return 0;
}

LRESULT CGifOptionsDialog::OnTransparencyColor(WORD, WORD, HWND, BOOL&)
{
    ::EnableWindow(GetDlgItem(IDC_GIF_TRANSPARENT_COLOR), TRUE);
    return 0;
}
