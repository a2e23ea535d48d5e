// Failures the main window outlives: a file that cannot be read, and the image library failing
// inside the chain; each leaves the window running, the old preview shown and the flags as they were.
#include "tests/mainwindow/MainWindowFixture.h"

#include "engine/ImageLibrary.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>

using namespace mainwindow;

namespace {

// Lowers the library's largest image width for its scope, so that any new image wider fails.
class ScopedWidthLimit {
public:
    explicit ScopedWidthLimit(MagickCore::MagickSizeType width)
    {
        MagickCore::SetMagickResourceLimit(MagickCore::WidthResource, width);
    }
    ~ScopedWidthLimit() { MagickCore::SetMagickResourceLimit(MagickCore::WidthResource, kImageLimits.width); }
};

} // namespace

TEST_F(MainWindowTest, BrokenFileDisablesTheImageOptionsAndKeepsThePreview)
{
    MakeImageFolder();
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    ASSERT_EQ(SelectFolder(m_tree->root()), 3);
    FocusItem(0);
    const HBITMAP preview = dlg.m_previewBitmap.get();
    ASSERT_NE(preview, nullptr);

    FocusItem(2); // c.png holds text
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    EXPECT_FALSE(dlg.m_sourceImage);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_RESIZE)));
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_HUE)));
    EXPECT_EQ(reinterpret_cast<HBITMAP>(::SendMessageA(Item(IDC_PREVIEW), STM_GETIMAGE, IMAGE_BITMAP, 0)), preview);

    FocusItem(1); // a readable one brings them back
    EXPECT_TRUE(dlg.m_sourceImage);
    EXPECT_TRUE(::IsWindowEnabled(Item(IDC_RESIZE)));
    EXPECT_NE(dlg.m_previewBitmap.get(), preview);
}

TEST_F(MainWindowTest, LibraryFailureInTheChainEndsOnlyThatRun)
{
    MakeImageFolder();
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    SelectFolder(m_tree->root());
    FocusItem(0);
    ASSERT_TRUE(dlg.m_finalImage);
    const HBITMAP preview = dlg.m_previewBitmap.get();

    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"reset", [&] { Command(IDC_RESET_SETTINGS, BN_CLICKED); }},
        {"border", [&] { Click(IDC_BORDER, true); }},
        {"resize", [&] { Click(IDC_RESIZE, true); }},
        {"rotation", [&] { Command(IDC_ROTATION, CBN_SELCHANGE); }},
        {"trackbar", [&] {
             ::SendMessageA(Item(IDC_HUE), TBM_SETPOS, TRUE, 150);
             ::SendMessageA(dlg.m_hWnd, WM_HSCROLL, SB_THUMBPOSITION, reinterpret_cast<LPARAM>(Item(IDC_HUE)));
         }},
        {"adjustment edit", [&] { ::SetWindowTextA(Item(IDC_LIGHTNESS_VALUE), "20"); }},
        {"focus", [&] { FocusItem(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ScopedWidthLimit limit(4);
            c.act();
            testutil::PumpMessages();
        }
        EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
        EXPECT_EQ(dlg.m_previewBitmap.get(), preview);
        EXPECT_EQ(::GetObjectType(preview), static_cast<DWORD>(OBJ_BITMAP));
        EXPECT_EQ(dlg.m_syncGuard, 0);
    }
    // The trackbar wrote its edit before the run failed; the next changes run whole again.
    EXPECT_EQ(Text(IDC_HUE_VALUE), "50");
    FocusItem(0);
    ASSERT_TRUE(dlg.m_sourceImage);
    EXPECT_NE(dlg.m_previewBitmap.get(), preview);
    ::SendMessageA(Item(IDC_HUE), TBM_SETPOS, TRUE, 120);
    ::SendMessageA(dlg.m_hWnd, WM_HSCROLL, SB_THUMBPOSITION, reinterpret_cast<LPARAM>(Item(IDC_HUE)));
    EXPECT_EQ(Text(IDC_HUE_VALUE), "20");
}
