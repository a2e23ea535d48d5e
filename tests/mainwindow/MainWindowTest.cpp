// The main window as a user meets it: what it shows when it opens, a folder listed, a file
// focused into the preview, each option group running the chain again from its own stage, the
// trackbars and their edits in step, the view buttons, and Exit keeping the options for the next start.
#include "tests/mainwindow/MainWindowFixture.h"

#include "app/ViewValue.h"
#include "engine/ImageLibrary.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>


using namespace mainwindow;

TEST_F(MainWindowTest, OpensWithResetOptionsDetailsViewAndNoPreview)
{
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    EXPECT_NE(::SendMessageA(dlg.m_hWnd, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(::SendMessageA(dlg.m_hWnd, WM_GETICON, ICON_SMALL, 0), 0);
    // The list moved into the splitter, in the hidden group box's place, and got its columns.
    EXPECT_EQ(::GetParent(dlg.m_fileList.m_hWnd), dlg.m_splitter.m_hWnd);
    HWND header = reinterpret_cast<HWND>(::SendMessageA(dlg.m_fileList.m_hWnd, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 4);
    EXPECT_EQ(::GetWindowLongPtrA(dlg.m_fileList.m_hWnd, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
    EXPECT_TRUE(dlg.m_detailsButton.HasStyleFlag(FbsChecked));
    EXPECT_FALSE(dlg.m_largeIconsButton.HasStyleFlag(FbsChecked));
    EXPECT_EQ(Text(IDC_CONVERT), "Convert Selection");
    EXPECT_EQ(Text(IDC_WIDTH), "800");
    EXPECT_EQ(Text(IDC_HEIGHT), "600");
    EXPECT_EQ(Text(IDC_HUE_VALUE), "0");
    EXPECT_EQ(::SendMessageA(Item(IDC_SATURATION), TBM_GETPOS, 0, 0), 100);
    EXPECT_EQ(::SendMessageA(Item(IDC_ROTATION), CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(::SendMessageA(Item(IDC_NAME_PATTERN), CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(::SendMessageA(Item(IDC_CROP_ANCHOR), CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_HEIGHT_ON), BST_CHECKED);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_WIDTH_ON)));
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_BORDER_WIDTH)));
    EXPECT_EQ(dlg.m_borderColor, RGB(0, 0, 0));
    EXPECT_EQ(::SendMessageA(Item(IDC_PREVIEW), STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_EQ(::GetFocus(), Item(IDC_OUTPUT_FOLDER));
    // A missing settings file leaves the option handlers as the reset left them: live.
    EXPECT_EQ(dlg.m_updating, 0);
    Click(IDC_RESIZE, true);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_WIDTH_ON)));

    // The icons go with the window's object.
    const HICON icons[] = {dlg.m_bigIcon.get(), dlg.m_smallIcon.get()};
    Close();
    for (HICON icon : icons) {
        ICONINFO info = {};
        EXPECT_FALSE(::GetIconInfo(icon, &info));
    }
}

TEST_F(MainWindowTest, FolderListsItsImagesAndFocusFillsThePreview)
{
    MakeImageFolder();
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    EXPECT_EQ(SelectFolder(m_tree->root()), 3); // the text file stays out
    EXPECT_EQ(std::string(dlg.m_currentFolder), m_tree->root());

    FocusItem(0);
    EXPECT_EQ(std::string(dlg.m_currentFile), m_tree->Path("a.png"));
    ASSERT_TRUE(dlg.m_sourceImage);
    EXPECT_EQ(dlg.m_sourceImage->columns(), 64u);
    const LRESULT preview = ::SendMessageA(Item(IDC_PREVIEW), STM_GETIMAGE, IMAGE_BITMAP, 0);
    EXPECT_NE(preview, 0);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(preview), dlg.m_previewBitmap.get());
    EXPECT_EQ(dlg.m_updating, 0);

    // Another folder empties the list; the preview keeps the last image.
    TempTree other;
    EXPECT_EQ(SelectFolder(other.root()), 0);
    EXPECT_EQ(::SendMessageA(Item(IDC_PREVIEW), STM_GETIMAGE, IMAGE_BITMAP, 0), preview);
}

TEST_F(MainWindowTest, EachOptionGroupRunsTheChainFromItsStage)
{
    MakeImageFolder();
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    SelectFolder(m_tree->root());
    FocusItem(0);
    ASSERT_TRUE(dlg.m_finalImage);

    struct Case {
        const char* name;
        std::function<void()> act;
        const char* marks; // from the resize stage: ",,"; border: "R,R,R"; adjustment: "R,B,B"
    };
    const Case cases[] = {
        {"resize check box", [&] { Click(IDC_RESIZE, true); }, ",,"},
        {"width edit", [&] { ::SetWindowTextA(Item(IDC_WIDTH), "30"); }, ",,"},
        {"crop anchor", [&] { Command(IDC_CROP_ANCHOR, CBN_SELCHANGE); }, ",,"},
        {"stretch radio", [&] { Click(IDC_FIT_STRETCH, true); }, ",,"},
        {"border check box", [&] { Click(IDC_BORDER, true); }, "R,R,R"},
        {"border width edit", [&] { ::SetWindowTextA(Item(IDC_BORDER_WIDTH), "5"); }, "R,R,R"},
        {"3d border", [&] { Click(IDC_BORDER_3D, true); }, "R,R,R"},
        {"rotation", [&] {
             ::SendMessageA(Item(IDC_ROTATION), CB_SETCURSEL, 1, 0);
             Command(IDC_ROTATION, CBN_SELCHANGE);
         }, "R,B,B"},
        {"hue trackbar", [&] {
             ::SendMessageA(Item(IDC_HUE), TBM_SETPOS, TRUE, 200);
             ::SendMessageA(dlg.m_hWnd, WM_HSCROLL, SB_THUMBPOSITION, reinterpret_cast<LPARAM>(Item(IDC_HUE)));
         }, "R,B,B"},
        {"saturation edit", [&] { ::SetWindowTextA(Item(IDC_SATURATION_VALUE), "40"); }, "R,B,B"},
        {"no-op for Enter", [&] { Command(IDOK, BN_CLICKED); }, "R,B,F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkStages(dlg);
        const HBITMAP before = dlg.m_previewBitmap.get();
        c.act();
        testutil::PumpMessages();
        EXPECT_EQ(StageMarks(dlg), c.marks);
        if (std::string(c.marks) != "R,B,F") {
            // A new preview, and the old bitmap deleted.
            EXPECT_NE(dlg.m_previewBitmap.get(), before);
            EXPECT_EQ(::GetObjectType(before), 0u);
        }
    }
    // The enable rules followed the clicks, and the trackbars and edits stayed in step.
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_WIDTH_ON)));
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_BORDER_WIDTH)));
    EXPECT_EQ(Text(IDC_HUE_VALUE), "100");
    EXPECT_EQ(::SendMessageA(Item(IDC_SATURATION), TBM_GETPOS, 0, 0), 140);
    ::SetWindowTextA(Item(IDC_HUE_VALUE), "-150");
    EXPECT_EQ(::SendMessageA(Item(IDC_HUE), TBM_GETPOS, 0, 0), 0);
    EXPECT_EQ(Text(IDC_HUE_VALUE), "-150");
    EXPECT_EQ(dlg.m_syncGuard, 0);
}

TEST_F(MainWindowTest, TrackbarRewritesEditsEvenWithoutAnImage)
{
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    dlg.m_updating = 0; // as after a start with a settings file
    ::SetWindowTextA(Item(IDC_LIGHTNESS_VALUE), "30");
    EXPECT_EQ(::SendMessageA(Item(IDC_LIGHTNESS), TBM_GETPOS, 0, 0), 100); // no image: the edit moves nothing
    ::SendMessageA(Item(IDC_SATURATION), TBM_SETPOS, TRUE, 0);
    ::SendMessageA(dlg.m_hWnd, WM_HSCROLL, SB_THUMBTRACK, reinterpret_cast<LPARAM>(Item(IDC_SATURATION)));
    EXPECT_EQ(Text(IDC_SATURATION_VALUE), "-100");
    EXPECT_EQ(Text(IDC_LIGHTNESS_VALUE), "0"); // every edit rewritten
}

TEST_F(MainWindowTest, ViewButtonsSwitchTheListAndPressOnlyTheirOwn)
{
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    struct Case {
        int id;
        LONG_PTR view;
        CFlatButton CMainDialog::*button;
    };
    const Case cases[] = {
        {IDC_VIEW_LIST, LVS_LIST, &CMainDialog::m_listButton},
        {IDC_VIEW_SMALLICONS, LVS_SMALLICON, &CMainDialog::m_smallIconsButton},
        {IDC_VIEW_LARGEICONS, LVS_ICON, &CMainDialog::m_largeIconsButton},
        {IDC_VIEW_LARGEICONS, LVS_ICON, &CMainDialog::m_largeIconsButton}, // pressed again: unchanged
        {IDC_VIEW_DETAILS, LVS_REPORT, &CMainDialog::m_detailsButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Command(c.id, BN_CLICKED);
        EXPECT_EQ(::GetWindowLongPtrA(dlg.m_fileList.m_hWnd, GWL_STYLE) & LVS_TYPEMASK, c.view);
        int pressed = 0;
        for (auto button : {&CMainDialog::m_listButton, &CMainDialog::m_detailsButton,
                            &CMainDialog::m_smallIconsButton, &CMainDialog::m_largeIconsButton})
            pressed += (dlg.*button).HasStyleFlag(FbsChecked);
        EXPECT_EQ(pressed, 1);
        EXPECT_TRUE((dlg.*c.button).HasStyleFlag(FbsChecked));
    }
}

TEST_F(MainWindowTest, ExitStoresViewAndSettingsAndTheNextStartShowsThem)
{
    ASSERT_TRUE(Open());
    Command(IDC_VIEW_SMALLICONS, BN_CLICKED);
    ::SetWindowTextA(Item(IDC_PREFIX), "web_");
    ::CheckDlgButton(m_dialog->m_hWnd, IDC_BORDER, BST_CHECKED);
    ::SendMessageA(Item(IDC_ROTATION), CB_SETCURSEL, 2, 0);
    Command(IDCANCEL, BN_CLICKED);
    EXPECT_FALSE(::IsWindowVisible(m_dialog->m_hWnd)); // ended
    DWORD view = 0;
    ASSERT_EQ(ReadViewValue(view), 1);
    EXPECT_EQ(view, static_cast<DWORD>(IDC_VIEW_SMALLICONS));
    EXPECT_NE(::GetFileAttributesA(m_settingsPath.c_str()), INVALID_FILE_ATTRIBUTES);

    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    EXPECT_EQ(::GetWindowLongPtrA(dlg.m_fileList.m_hWnd, GWL_STYLE) & LVS_TYPEMASK, LVS_SMALLICON);
    EXPECT_TRUE(dlg.m_smallIconsButton.HasStyleFlag(FbsChecked));
    EXPECT_EQ(Text(IDC_PREFIX), "web_");
    EXPECT_EQ(::IsDlgButtonChecked(dlg.m_hWnd, IDC_BORDER), BST_CHECKED);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_BORDER_WIDTH)));
    EXPECT_EQ(::SendMessageA(Item(IDC_ROTATION), CB_GETCURSEL, 0, 0), 2);
    // A start with settings leaves the option handlers live.
    EXPECT_EQ(dlg.m_updating, 0);
}
