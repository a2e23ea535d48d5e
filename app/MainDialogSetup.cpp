// The main window's set-up when it opens: icons, the splitter with the folder tree and the file
// list, the option controls and their buttons, the view read back and the settings file loaded;
// the view buttons' command and the two listeners of the shell browser.
#include "app/MainDialog.h"

#include "app/ProgramPath.h"
#include "app/ViewValue.h"
#include "framework/Module.h"

#include <commctrl.h>

#include <cstring>

namespace {

// Ties a flat button member, reached through a member pointer, to its dialog control, its bitmap
// resource and its tooltip text, so that InitControls can set up a whole table of buttons in one
// loop.
struct CommandButtonArt {
    CFlatButton CMainDialog::*button;
    int id;
    WORD bitmap;
    const char* tooltip;
};

// The GIF Settings button names the format it sets up.
const CommandButtonArt kCommandButtons[] = {
    {&CMainDialog::m_saveButton, IDC_SAVE_SETTINGS, IDB_CMD_SAVE, "Save settings"},
    {&CMainDialog::m_loadButton, IDC_LOAD_SETTINGS, IDB_CMD_LOAD, "Load settings"},
    {&CMainDialog::m_resetButton, IDC_RESET_SETTINGS, IDB_CMD_RESET, "Reset settings"},
    {&CMainDialog::m_gifSettingsButton, IDC_GIF_SETTINGS, IDB_CMD_GIFSETTINGS, "GIF settings"},
    {&CMainDialog::m_helpButton, IDC_HELP_BUTTON, IDB_CMD_HELP, "Help"},
    {&CMainDialog::m_aboutButton, IDC_ABOUT_BUTTON, IDB_CMD_ABOUT, "About"},
    {&CMainDialog::m_exitButton, IDCANCEL, IDB_CMD_EXIT, "Exit"},
};

// The ids of these four are the ones OnViewMode switches on; they get the view style and a plain
// bitmap instead of the text-beside-image strip the command buttons use.
const CommandButtonArt kViewButtons[] = {
    {&CMainDialog::m_listButton, IDC_VIEW_LIST, IDB_VIEW_LIST, "List"},
    {&CMainDialog::m_detailsButton, IDC_VIEW_DETAILS, IDB_VIEW_DETAILS, "Details"},
    {&CMainDialog::m_smallIconsButton, IDC_VIEW_SMALLICONS, IDB_VIEW_SMALLICONS, "Small Icons"},
    {&CMainDialog::m_largeIconsButton, IDC_VIEW_LARGEICONS, IDB_VIEW_LARGEICONS, "Large Icons"},
};

// One column of the file list's report view; InitControls inserts the columns in table order, and
// each column's index is both its position and its subitem.
struct ListColumn {
    const char* text;
    int width;
    int format;
};

// Only Size is right-aligned; widths are in pixels.
const ListColumn kColumns[] = {
    {"Name", 200, LVCFMT_LEFT},
    {"Size", 100, LVCFMT_RIGHT},
    {"Type", 100, LVCFMT_LEFT},
    {"Modified", 100, LVCFMT_LEFT},
};

// Appends the texts in the order given, then selects the zero-based index; for the anchor list,
// selection 1 picks "Center".
void AddStrings(HWND dialog, int id, std::initializer_list<const char*> texts, int selection)
{
    for (const char* text : texts)
        ::SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    ::SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
}

// Copies at most kPathCapacity - 1 characters and always ends the copy with a terminator, so a
// longer path is cut short rather than overrunning; a null source gives an empty string.
void CopyPath(char (&to)[kPathCapacity], const char* from)
{
    if (!from)
        from = "";
    std::strncpy(to, from, kPathCapacity - 1);
    to[kPathCapacity - 1] = '\0';
}

// Asks for the icon resource at the size the given system metrics report, so the big and the small
// window icon are loaded separately.
HICON LoadProgramIcon(int widthMetric, int heightMetric)
{
    return static_cast<HICON>(::LoadImageA(g_module.GetResourceInstance(), MAKEINTRESOURCEA(IDI_OMBRIX), IMAGE_ICON,
                                           ::GetSystemMetrics(widthMetric), ::GetSystemMetrics(heightMetric), 0));
}

} // namespace

// The order matters: the list is subclassed and moved into the splitter before InitControls adds
// its columns, the listeners are set before the tree's first selection calls back, and the
// settings file is loaded last so its values replace the defaults that InitControls applies.
LRESULT CMainDialog::OnInitDialog(UINT, WPARAM, LPARAM, BOOL&)
{
    CenterWindow();
    m_bigIcon.reset(LoadProgramIcon(SM_CXICON, SM_CYICON));
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon.get()));
    m_smallIcon.reset(LoadProgramIcon(SM_CXSMICON, SM_CYSMICON));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.get()));

    // The splitter takes the place of the hidden group box.
    RECT place = {};
    ::GetWindowRect(::GetDlgItem(m_hWnd, IDC_SPLITTER_PLACE), &place);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    // Control parents, so that Tab reaches the tree and the list inside them.
    m_splitter.Create(m_hWnd, place, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                      WS_EX_CONTROLPARENT, 0);
    // The splitter's layout moves the pane into place.
    m_folderTree.Create(m_splitter.m_hWnd, place, nullptr, WS_CHILD | WS_VISIBLE,
                        WS_EX_APPWINDOW | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT, 0);

    // The image lists are set up only if subclassing succeeded, but the list is moved into the
    // splitter either way.
    HWND list = ::GetDlgItem(m_hWnd, IDC_FILE_LIST);
    if (m_fileList.SubclassWindow(list))
        m_fileList.InitImageLists();
    // From here on the list's notifications come through the splitter and are reflected back.
    ::SetParent(list, m_splitter.m_hWnd);
    // Tab order as the window reads: the view buttons, the tree, the list, then the options below.
    ::SetWindowPos(m_splitter.m_hWnd, ::GetDlgItem(m_hWnd, IDC_VIEW_LARGEICONS), 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowPos(list, m_folderTree.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_splitter.SetSplitterPanes(m_folderTree.m_hWnd, list);
    m_splitter.UpdateSplitterLayout();
    m_splitter.SetSplitterPos(-1, true);
    // Set before InitFolderTree, whose first selection reaches OnFolderSelected through this
    // listener.
    m_folderTree.m_listener = this;
    m_fileList.m_listener = this;

    // Its selection of the first folder lists that folder and makes it the current one.
    InitFolderTree();
    InitControls();

    // Details stays the view when ReadViewValue supplies nothing; OnViewMode also treats any id it
    // does not know as Details.
    DWORD view = IDC_VIEW_DETAILS;
    ReadViewValue(view);
    BOOL handled = TRUE;
    OnViewMode(0, static_cast<WORD>(view), nullptr, handled);

    // When the program's path cannot be built in full, no settings are loaded and the reset values
    // stay.
    char settings[kPathCapacity];
    if (SettingsFileBesideProgram(settings, sizeof(settings)))
        LoadSettings(settings);
    // The dialog manager gives the focus to the first tab stop, the output folder.
    return TRUE;
}

void CMainDialog::InitFolderTree()
{
    m_folderTree.InitFolderTree();
}

LRESULT CMainDialog::InitControls()
{
    HWND list = m_fileList.m_hWnd;
    // The loop index serves as both the insertion position and the subitem, so the columns keep
    // the table's order.
    for (int i = 0; i < static_cast<int>(sizeof(kColumns) / sizeof(kColumns[0])); ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = kColumns[i].format;
        column.cx = kColumns[i].width;
        column.pszText = const_cast<char*>(kColumns[i].text);
        column.iSubItem = i;
        ::SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }

    // Each trackbar spans 0 to 200 with a tick every 10; the paired edit shows the position minus
    // 100, so position 100 reads 0 and the ends read -100 and 100, matching the limits set on the
    // edits below.
    for (int id : {IDC_HUE, IDC_SATURATION, IDC_LIGHTNESS}) {
        SendDlgItemMessage(id, TBM_SETRANGE, TRUE, MAKELPARAM(0, 200));
        SendDlgItemMessage(id, TBM_SETTICFREQ, 10, 0);
    }
    AddStrings(m_hWnd, IDC_ROTATION, {"0", "90", "180", "270"}, 0);

    if (m_borderWidthEdit.SubclassWindow(::GetDlgItem(m_hWnd, IDC_BORDER_WIDTH)))
        m_borderWidthEdit.OnCreate();
    m_borderWidthEdit.m_wheelStep = 1;
    SetDlgItemInt(IDC_BORDER_WIDTH, 0, FALSE);
    // A size edit's member, control id and starting number: 800 for the width, 600 for the height.
    struct SizeEdit {
        CSpinEdit CMainDialog::*edit;
        int id;
        UINT text;
    };
    for (const SizeEdit& size : {SizeEdit{&CMainDialog::m_widthEdit, IDC_WIDTH, 800},
                                 SizeEdit{&CMainDialog::m_heightEdit, IDC_HEIGHT, 600}}) {
        CSpinEdit& edit = this->*size.edit;
        if (edit.SubclassWindow(::GetDlgItem(m_hWnd, size.id)))
            edit.OnCreate();
        edit.m_max = 10000;
        edit.m_min = 0;
        edit.m_percentMin = 0;
        edit.m_percentMax = 100;
        SetDlgItemInt(size.id, size.text, FALSE);
    }
    for (auto pair : {std::make_pair(&CMainDialog::m_hueEdit, IDC_HUE_VALUE),
                      std::make_pair(&CMainDialog::m_saturationEdit, IDC_SATURATION_VALUE),
                      std::make_pair(&CMainDialog::m_lightnessEdit, IDC_LIGHTNESS_VALUE)}) {
        CSpinEdit& edit = this->*pair.first;
        if (edit.SubclassWindow(::GetDlgItem(m_hWnd, pair.second)))
            edit.OnCreate();
        edit.m_min = -100;
        edit.m_max = 100;
        edit.m_percentMin = 0;
        edit.m_percentMax = 100;
    }

    // ResetSettings below sets the colour to black and rebuilds the button face, so this grey does
    // not last.
    m_borderColor = RGB(100, 100, 100);
    m_borderColorButton.AttachColor(m_hWnd, IDC_BORDER_COLOR, &m_borderColor);

    const HINSTANCE instance = g_module.GetResourceInstance();
    // The drop-down menu chooses the Convert command; the starting text is the same one
    // ConvertCommandText gives for the default command.
    m_convertButton.AttachDlgItem(m_hWnd, IDC_CONVERT, kPlainButtonStyle);
    m_convertButton.SetMenu(instance, IDM_CONVERT, 0, -1);
    ::SetWindowTextA(::GetDlgItem(m_hWnd, IDC_CONVERT), "Convert Selection");

    for (const CommandButtonArt& art : kCommandButtons) {
        CFlatButton& button = this->*art.button;
        button.AttachDlgItem(m_hWnd, art.id, kCommandButtonStyle);
        button.SetImageStrip(instance, art.bitmap, FbsTextRight, RecolorTint);
        button.SetTooltip(instance, art.tooltip);
    }
    m_browseButton.AttachDlgItem(m_hWnd, IDC_BROWSE_FOLDER, kPlainButtonStyle);

    AddStrings(m_hWnd, IDC_NAME_PATTERN, {"filename", "filename & _ & fileindex", "fileindex & _ & filename"}, 0);

    for (const CommandButtonArt& art : kViewButtons) {
        CFlatButton& button = this->*art.button;
        button.AttachDlgItem(m_hWnd, art.id, kViewButtonStyle);
        button.SetBitmap(instance, art.bitmap, 0, RecolorSysColors);
        button.SetTooltip(instance, art.tooltip);
    }
    // OnViewMode in OnInitDialog first clears every view button, then presses the one for the
    // stored view.
    m_largeIconsButton.SetStyleFlags(FbsChecked, TRUE);

    CheckDlgButton(IDC_FIT_NOTHING, BST_CHECKED);
    AddStrings(m_hWnd, IDC_CROP_ANCHOR, {"Left Top", "Center", "Right Bottom"}, 1);

    // Runs with m_updating set, so the option handlers ignore the changes it makes; afterwards it
    // reruns the chain from the resize stage.
    ResetSettings();
    UpdateOptionStates();
    return 0;
}

// Keeps exactly one view button pressed and switches the list's view to match; for example,
// IDC_VIEW_LIST presses m_listButton and sets LVS_LIST.
LRESULT CMainDialog::OnViewMode(WORD, WORD wID, HWND, BOOL&)
{
    for (CFlatButton* button : {&m_listButton, &m_detailsButton, &m_smallIconsButton, &m_largeIconsButton})
        button->SetStyleFlags(FbsChecked, FALSE);

    DWORD view = LVS_REPORT;
    CFlatButton* pressed = &m_detailsButton;
    switch (wID) {
    case IDC_VIEW_LIST:
        view = LVS_LIST;
        pressed = &m_listButton;
        break;
    case IDC_VIEW_SMALLICONS:
        view = LVS_SMALLICON;
        pressed = &m_smallIconsButton;
        break;
    case IDC_VIEW_LARGEICONS:
        view = LVS_ICON;
        pressed = &m_largeIconsButton;
        break;
    default:
        break;
    }
    HWND list = m_fileList.m_hWnd;
    // Only the LVS_TYPEMASK bits are replaced, so the list's other style bits stay; the style is
    // written only when a list exists and the value actually changes.
    const LONG_PTR style = ::GetWindowLongPtrA(list, GWL_STYLE);
    const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(LVS_TYPEMASK)) | static_cast<LONG_PTR>(view);
    if (list && wanted != style)
        ::SetWindowLongPtrA(list, GWL_STYLE, wanted);
    pressed->SetStyleFlags(FbsChecked, TRUE);
    return 0;
}

// The old items are removed before the new folder is shown; the stored folder path may be cut to
// kPathCapacity - 1 characters.
int CMainDialog::OnFolderSelected(HWND, int, LPCITEMIDLIST absPidl, const char* path)
{
    ::SendMessageA(m_fileList.m_hWnd, LVM_DELETEALLITEMS, 0, 0);
    m_fileList.ShowFolder(absPidl);
    CopyPath(m_currentFolder, path);
    return 0;
}

// Returns 1 when the image loaded, or 0 when it failed or threw a standard exception; on failure
// LoadSourceImage has already disabled the image options.
int CMainDialog::OnFileSelected(HWND, int, LPCITEMIDLIST, const char* path)
{
    CopyPath(m_currentFile, path);
    // A failing step ends this run only; the previous preview stays.
    return ReloadSource(m_currentFile);
}
