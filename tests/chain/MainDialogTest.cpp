// Template 129 as the engine and the main window rely on it, and the dialog's modal run.
#include "tests/chain/ChainFixture.h"
#include "tests/support/WindowTest.h"

#include "app/ProgramPath.h"
#include "engine/GifOptions.h"

#include <commctrl.h>

namespace chaintest {
namespace {

using MainTemplate = ChainTest;

// For each control id, checks the window class (ignoring case), the text when one is given, and
// that the listed style bits are set; other bits may be set as well.
TEST_F(MainTemplate, ControlsHaveTheirClassesTextsAndStyles)
{
    const struct {
        int id;
        const char* className;
        const char* text;
        DWORD style; // bits that must be set
    } cases[] = {
        {IDC_OUTPUT_FOLDER, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP},
        {IDC_FILE_LIST, "SysListView32", "", LVS_ICON},
        {IDC_RESIZE, "Button", "Resize images", BS_AUTOCHECKBOX},
        {IDC_FIT_NOTHING, "Button", "Nothing", BS_AUTORADIOBUTTON | WS_GROUP},
        {IDC_FIT_CROP, "Button", "Crop image to fit :", BS_AUTORADIOBUTTON},
        {IDC_FIT_STRETCH, "Button", "Stretch image", BS_AUTORADIOBUTTON},
        {IDC_CROP_ANCHOR, "ComboBox", nullptr, CBS_DROPDOWNLIST},
        {IDC_BORDER, "Button", "Border", BS_AUTOCHECKBOX},
        {IDC_BORDER_3D, "Button", "3d border", BS_AUTOCHECKBOX},
        {IDC_HUE, "msctls_trackbar32", "", TBS_BOTH | TBS_NOTICKS},
        {IDC_SATURATION, "msctls_trackbar32", "", TBS_BOTH | TBS_NOTICKS},
        {IDC_LIGHTNESS, "msctls_trackbar32", "", TBS_BOTH | TBS_NOTICKS},
        {IDC_PREFIX, "Edit", "", ES_RIGHT | ES_AUTOHSCROLL},
        {IDC_NAME_PATTERN, "ComboBox", nullptr, CBS_DROPDOWNLIST},
        {IDC_ROTATION, "ComboBox", nullptr, CBS_DROPDOWNLIST},
        {IDC_EXPLORE_FILES, "Button", "Explore files", BS_AUTOCHECKBOX},
        {IDCANCEL, "Button", "&Exit      ", 0},
        {IDC_GIF_SETTINGS, "Button", "&GIF Settings      ", 0},
        {IDC_CONVERT, "Button", "", BS_DEFPUSHBUTTON},
        {IDC_PREVIEW, "Static", "", SS_BITMAP | SS_CENTERIMAGE},
        {IDC_NAMES_GROUP, "Button", "File names", BS_GROUPBOX},
        {IDC_ROTATE_GROUP, "Button", "Rotate", BS_GROUPBOX},
        {IDC_OUTPUT_LABEL, "Static", "Output Folder", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        HWND control = GetDlgItem(hwnd, c.id);
        ASSERT_NE(nullptr, control);
        // Texts longer than 63 characters would be cut short, and every expected text is shorter.
        char className[64] = "", text[64] = "";
        GetClassNameA(control, className, sizeof(className));
        GetWindowTextA(control, text, sizeof(text));
        EXPECT_EQ(0, lstrcmpiA(c.className, className)) << className;
        if (c.text) { // a list's text is its selection
            EXPECT_STREQ(c.text, text);
        }
        DWORD style = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE));
        // Masking with the expected bits means a style of 0 places no demand on the control.
        EXPECT_EQ(c.style, style & c.style);
    }
    // The splitter place control is kept hidden.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd, IDC_SPLITTER_PLACE)));
    // The check boxes on the group frames are opaque and the frames clip them out, or a frame
    // painted after its check box would draw through the label.
    EXPECT_FALSE(GetWindowLongPtrA(GetDlgItem(hwnd, IDC_RESIZE), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_FALSE(GetWindowLongPtrA(GetDlgItem(hwnd, IDC_BORDER), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    EXPECT_TRUE(GetWindowLongPtrA(GetDlgItem(hwnd, IDC_RESIZE_GROUP), GWL_STYLE) & WS_CLIPSIBLINGS);
    // Tab order starts at the output folder edit.
    EXPECT_EQ(GetDlgItem(hwnd, IDC_OUTPUT_FOLDER), GetNextDlgTabItem(hwnd, nullptr, FALSE));

    DWORD style = static_cast<DWORD>(GetWindowLongPtrA(hwnd, GWL_STYLE));
    // The window has a caption, system menu and minimize box, but no sizing frame or maximize box,
    // so it cannot be resized.
    EXPECT_EQ(static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
              style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX));
    EXPECT_EQ(0u, style & (WS_THICKFRAME | WS_MAXIMIZEBOX));
    char caption[32] = "";
    GetWindowTextA(hwnd, caption, sizeof(caption));
    EXPECT_STREQ("Ombrix", caption);
}

TEST(MainDialogRun, ConstructionSetsTheGifOptionsAndExitEndsTheDialog)
{
    // The globals are first set to values other than those the constructor gives, so each
    // expectation below shows an assignment made by the constructor.
    g_gifNoTransparency = 0;
    g_gifInterlace = 1;
    g_gifTransparentColor = RGB(1, 2, 3);
    CMainDialog dialog;
    EXPECT_EQ(1, g_gifNoTransparency);
    EXPECT_EQ(0, g_gifInterlace);
    EXPECT_EQ(0, g_gifReduceColors);
    EXPECT_EQ(RGB(100, 100, 100), g_gifTransparentColor);
    // A new dialog starts with m_updating set and the preview enabled.
    EXPECT_EQ(1, dialog.m_updating);
    EXPECT_EQ(1, dialog.m_previewEnabled);

    // The answerer posts IDCANCEL as soon as the modal dialog appears, so DoModal returns IDCANCEL
    // and exactly one dialog is answered.
    testutil::ModalAnswerer answer([](HWND dlg) { PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(IDCANCEL, dialog.DoModal(nullptr));
    EXPECT_EQ(1, answer.answered());
    // Exit kept the options beside the program.
    char settings[kPathCapacity];
    // DeleteFileA succeeds only if Exit wrote the settings file beside the program. Deleting it
    // also keeps later runs from starting with it.
    ASSERT_TRUE(PathBesideProgram("settings.oxs", settings, sizeof(settings)));
    EXPECT_TRUE(DeleteFileA(settings));

    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDM_CONVERT));
    ASSERT_NE(nullptr, menu);
    HMENU convert = GetSubMenu(menu, 0);
    // The first popup of the Convert menu holds, in order: selection, all, and all recursively.
    EXPECT_EQ(ID_CONVERT_SELECTION, static_cast<int>(GetMenuItemID(convert, 0)));
    EXPECT_EQ(ID_CONVERT_ALL, static_cast<int>(GetMenuItemID(convert, 1)));
    EXPECT_EQ(ID_CONVERT_ALL_RECURSIVELY, static_cast<int>(GetMenuItemID(convert, 2)));
    DestroyMenu(menu);
}

} // namespace
} // namespace chaintest
