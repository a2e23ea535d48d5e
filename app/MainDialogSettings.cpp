// The main dialog's options and the settings file: save, load and reset, and the Save, Load and
// Reset commands.
#include "app/MainDialog.h"

#include "app/ProgramPath.h"
#include "app/SettingsFile.h"
#include "base/PathHelpers.h"
#include "controls/FileDialog.h"

#include <commctrl.h>

namespace {

// How a settings value reaches its control and comes back.
enum class Bind {
    Check,      // check box or radio button: 0/1 written, any non-zero number checks
    Number,     // numeric edit, read without sign; shown signed when extra is 1
    CropChoice, // radio 1013 with its anchor list (extra): 0, or 1 plus the anchor's index
    ColorByte,  // one byte of m_borderColor, extra its shift
    Slider,     // trackbar position; extra is its edit, which shows the position minus 100
    List,       // a drop-down list's selected index
    Text,       // an edit's whole text
};

struct Binding {
    Bind kind;
    int id;
    int extra;
    int SettingsValues::*number;
    std::string SettingsValues::*text;
};

// In the order of the settings file's keys.
const Binding kBindings[] = {
    {Bind::Check, IDC_RESIZE, 0, &SettingsValues::enableResize, nullptr},
    {Bind::Check, IDC_WIDTH_ON, 0, &SettingsValues::enableWidth, nullptr},
    {Bind::Number, IDC_WIDTH, 0, &SettingsValues::width, nullptr},
    {Bind::Check, IDC_HEIGHT_ON, 0, &SettingsValues::enableHeight, nullptr},
    {Bind::Number, IDC_HEIGHT, 0, &SettingsValues::height, nullptr},
    {Bind::Check, IDC_FIT_NOTHING, 0, &SettingsValues::doNothing, nullptr},
    {Bind::CropChoice, IDC_FIT_CROP, IDC_CROP_ANCHOR, &SettingsValues::doCrop, nullptr},
    {Bind::Check, IDC_FIT_STRETCH, 0, &SettingsValues::doStretch, nullptr},
    {Bind::Check, IDC_BORDER, 0, &SettingsValues::enableBorder, nullptr},
    {Bind::Number, IDC_BORDER_WIDTH, 1, &SettingsValues::borderWidth, nullptr},
    {Bind::ColorByte, 0, 0, &SettingsValues::colorR, nullptr},
    {Bind::ColorByte, 0, 8, &SettingsValues::colorG, nullptr},
    {Bind::ColorByte, 0, 16, &SettingsValues::colorB, nullptr},
    {Bind::Check, IDC_BORDER_3D, 0, &SettingsValues::border3d, nullptr},
    {Bind::Slider, IDC_HUE, IDC_HUE_VALUE, &SettingsValues::hue, nullptr},
    {Bind::Slider, IDC_SATURATION, IDC_SATURATION_VALUE, &SettingsValues::saturation, nullptr},
    {Bind::Slider, IDC_LIGHTNESS, IDC_LIGHTNESS_VALUE, &SettingsValues::lightness, nullptr},
    {Bind::List, IDC_ROTATION, 0, &SettingsValues::rotate, nullptr},
    {Bind::Text, IDC_PREFIX, 0, nullptr, &SettingsValues::prefix},
    {Bind::List, IDC_NAME_PATTERN, 0, &SettingsValues::name, nullptr},
    {Bind::Text, IDC_SUFFIX, 0, nullptr, &SettingsValues::suffix},
    {Bind::Text, IDC_OUTPUT_FOLDER, 0, nullptr, &SettingsValues::folder},
    {Bind::Check, IDC_EXPLORE_FILES, 0, &SettingsValues::exploreFiles, nullptr},
};

constexpr char kSettingsFilter[] = "Ombrix settings (*.oxs)\0*.oxs\0";
constexpr char kSaveTitle[] = "Select file"; // the title the save dialog shows

LRESULT SendItem(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return ::SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

bool Checked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void SetChecked(HWND dialog, int id, bool on)
{
    ::CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

void SetSigned(HWND dialog, int id, long long value)
{
    ::SetDlgItemInt(dialog, id, static_cast<UINT>(value), TRUE);
}

// The colour button shows m_borderColor; its face is rebuilt for a colour set from here.
void RefreshBorderColorFace(CMainDialog& dlg)
{
    dlg.m_borderColorButton.UpdateFace();
    dlg.m_borderColorButton.Redraw(false);
}

SettingsValues ReadControls(const CMainDialog& dlg)
{
    HWND dialog = dlg.m_hWnd;
    SettingsValues values;
    for (const Binding& b : kBindings) {
        int value = 0;
        switch (b.kind) {
        case Bind::Check:
            value = Checked(dialog, b.id) ? 1 : 0;
            break;
        case Bind::Number: {
            char text[kPathCapacity] = "";
            ::GetDlgItemTextA(dialog, b.id, text, sizeof(text));
            value = static_cast<int>(ParseLeadingUnsigned(text));
            break;
        }
        case Bind::CropChoice:
            value = Checked(dialog, b.id) ? 1 + static_cast<int>(SendItem(dialog, b.extra, CB_GETCURSEL)) : 0;
            break;
        case Bind::ColorByte:
            value = static_cast<int>((dlg.m_borderColor >> b.extra) & 0xFF);
            break;
        case Bind::Slider:
            value = static_cast<int>(SendItem(dialog, b.id, TBM_GETPOS));
            break;
        case Bind::List:
            value = static_cast<int>(SendItem(dialog, b.id, CB_GETCURSEL));
            // A list left without a selection (by an index outside it) is saved as its first entry.
            if (value < 0)
                value = 0;
            break;
        case Bind::Text: {
            char text[kPathCapacity] = "";
            ::GetDlgItemTextA(dialog, b.id, text, sizeof(text));
            values.*b.text = text;
            continue;
        }
        }
        values.*b.number = value;
    }
    return values;
}

void ApplyToControls(CMainDialog& dlg, const SettingsValues& values)
{
    HWND dialog = dlg.m_hWnd;
    COLORREF color = 0;
    for (const Binding& b : kBindings) {
        const int value = b.number ? values.*b.number : 0;
        switch (b.kind) {
        case Bind::Check:
            SetChecked(dialog, b.id, value != 0);
            break;
        case Bind::Number:
            ::SetDlgItemInt(dialog, b.id, static_cast<UINT>(value), b.extra ? TRUE : FALSE);
            break;
        case Bind::CropChoice:
            // Only 0 to 3 mean something; any other number leaves the choice and the anchor alone.
            if (value == 0) {
                SetChecked(dialog, b.id, false);
            } else if (value >= 1 && value <= 3) {
                SetChecked(dialog, b.id, true);
                SendItem(dialog, b.extra, CB_SETCURSEL, static_cast<WPARAM>(value - 1));
            }
            break;
        case Bind::ColorByte:
            color |= static_cast<COLORREF>(value & 0xFF) << b.extra;
            if (b.extra == 16) {
                dlg.m_borderColor = color;
                RefreshBorderColorFace(dlg);
            }
            break;
        case Bind::Slider:
            // The slider keeps its range; the edit shows the number as read.
            SendItem(dialog, b.id, TBM_SETPOS, TRUE, value);
            SetSigned(dialog, b.extra, static_cast<long long>(value) - 100);
            break;
        case Bind::List: {
            // An index outside the list leaves it without a selection (Wine's list would keep its old one).
            const LRESULT count = SendItem(dialog, b.id, CB_GETCOUNT);
            const int index = value >= 0 && value < count ? value : -1;
            SendItem(dialog, b.id, CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)));
            break;
        }
        case Bind::Text:
            ::SetDlgItemTextA(dialog, b.id, (values.*b.text).c_str());
            break;
        }
    }
}

// Asks the standard question before a save over an existing file replaces it.
bool ConfirmReplace(HWND owner, const char* path)
{
    if (ProbePath(path) != kProbeFile)
        return true;
    char question[kPathCapacity + 64];
    if (!FormatBounded(question, sizeof(question), "%s already exists.\nDo you want to replace it?", path))
        return false;
    return ::MessageBoxA(owner, question, kSaveTitle, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The file dialog over the folder "Settings" beside the program; false when nothing was chosen or
// the program's folder is not known whole. A save over an existing file asks first, and "No"
// goes back to the dialog.
bool ChooseSettingsFile(HWND owner, char* file, bool open)
{
    char folder[kPathCapacity];
    if (!PathBesideProgram("Settings", folder, sizeof(folder)))
        return false;
    file[0] = '\0';
    for (;;) {
        if (!ChooseFile(::GetModuleHandleA(nullptr), owner, file, kPathCapacity, folder, kSettingsFilter, "oxs", 0,
                        open, false))
            return false;
        if (open || ConfirmReplace(owner, file))
            return true;
    }
}

} // namespace

void CMainDialog::SaveSettings(const char* path)
{
    WriteMainSettings(path, ReadControls(*this));
}

void CMainDialog::LoadSettings(const char* path)
{
    const BOOL wasUpdating = m_updating;
    m_updating = 1;
    SettingsValues values;
    if (!ReadMainSettings(path, values)) {
        // A file without settings changes nothing, the option handlers' state included.
        m_updating = wasUpdating;
        return;
    }
    ApplyToControls(*this, values);
    m_updating = 0;
    UpdateOptionStates();
    RerunChain(StageResize);
}

void CMainDialog::ResetSettings()
{
    m_updating = 1;
    CheckDlgButton(IDC_RESIZE, BST_UNCHECKED);
    CheckDlgButton(IDC_WIDTH_ON, BST_UNCHECKED);
    SetDlgItemInt(IDC_WIDTH, 800, FALSE);
    CheckDlgButton(IDC_HEIGHT_ON, BST_CHECKED);
    SetDlgItemInt(IDC_HEIGHT, 600, FALSE);
    CheckDlgButton(IDC_FIT_NOTHING, BST_CHECKED);
    CheckDlgButton(IDC_FIT_CROP, BST_UNCHECKED);
    SendDlgItemMessage(IDC_CROP_ANCHOR, CB_SETCURSEL, 0);
    CheckDlgButton(IDC_FIT_STRETCH, BST_UNCHECKED);

    CheckDlgButton(IDC_BORDER, BST_UNCHECKED);
    SetDlgItemInt(IDC_BORDER_WIDTH, 0, TRUE);
    m_borderColor = RGB(0, 0, 0);
    RefreshBorderColorFace(*this);
    CheckDlgButton(IDC_BORDER_3D, BST_UNCHECKED);

    SendDlgItemMessage(IDC_ROTATION, CB_SETCURSEL, 0);
    SetDlgItemText(IDC_PREFIX, "");
    SendDlgItemMessage(IDC_NAME_PATTERN, CB_SETCURSEL, 0);
    SetDlgItemText(IDC_SUFFIX, "");

    const int sliders[][2] = {{IDC_HUE, IDC_HUE_VALUE}, {IDC_SATURATION, IDC_SATURATION_VALUE},
                              {IDC_LIGHTNESS, IDC_LIGHTNESS_VALUE}};
    for (const auto& pair : sliders) {
        SendDlgItemMessage(pair[0], TBM_SETPOS, TRUE, 100);
        SetSigned(m_hWnd, pair[1], SendDlgItemMessage(pair[0], TBM_GETPOS) - 100);
    }
    m_updating = 0;
    UpdateOptionStates();
    RerunChain(StageResize);
}

LRESULT CMainDialog::OnSaveSettings(WORD, WORD, HWND, BOOL&)
{
    char file[kPathCapacity];
    if (ChooseSettingsFile(m_hWnd, file, false))
        SaveSettings(file);
    return 0;
}

LRESULT CMainDialog::OnLoadSettings(WORD, WORD, HWND, BOOL&)
{
    char file[kPathCapacity];
    if (ChooseSettingsFile(m_hWnd, file, true))
        LoadSettings(file);
    return 0;
}

LRESULT CMainDialog::OnReset(WORD, WORD, HWND, BOOL&)
{
    ResetSettings();
    return 0;
}
