// Focus reports and the load they ask for: an arrow key reports the item it leaves once more before
// the new one, and keys can queue up behind a load; only the file focused last is loaded, once. A
// preview is drawn under the wait cursor, and a JPEG decoded smaller for it is read again in full
// when the options ask for more than it holds.
#include "tests/mainwindow/MainWindowFixture.h"

#include "engine/ImageLibrary.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>

#include <functional>
#include <string>

using namespace mainwindow;

namespace {

// What the preview box is handed: the number of pictures and the cursor shown at each.
struct PreviewWatch {
    static WNDPROC s_original;
    static int s_count;
    static HCURSOR s_cursor;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == STM_SETIMAGE) {
            ++s_count;
            s_cursor = ::GetCursor();
        }
        return ::CallWindowProcA(s_original, hwnd, msg, wParam, lParam);
    }
    explicit PreviewWatch(HWND preview) : m_preview(preview)
    {
        s_count = 0;
        s_cursor = nullptr;
        s_original = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(preview, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PreviewWatch::Proc)));
    }
    ~PreviewWatch() { ::SetWindowLongPtrA(m_preview, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_original)); }
    HWND m_preview;
};
WNDPROC PreviewWatch::s_original = nullptr;
int PreviewWatch::s_count = 0;
HCURSOR PreviewWatch::s_cursor = nullptr;

void PressDown(HWND list, int times)
{
    for (int i = 0; i < times; ++i) {
        ::PostMessageA(list, WM_KEYDOWN, VK_DOWN, 1);
        ::PostMessageA(list, WM_KEYUP, VK_DOWN, 0xC0000001);
    }
}

int FocusedItem(HWND list)
{
    return static_cast<int>(::SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

} // namespace

TEST_F(MainWindowTest, ArrowKeysLoadOnlyTheFileFocusedLastOnce)
{
    m_tree = std::make_unique<TempTree>();
    // Told apart by their widths.
    for (int i = 0; i < 6; ++i)
        m_tree->MakeFile("f" + std::to_string(i) + ".png", PngBytes(40 + i, 30));
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    ASSERT_EQ(6, SelectFolder(m_tree->Path("")));
    HWND list = dlg.m_fileList.m_hWnd;
    FocusItem(0);
    ASSERT_TRUE(dlg.m_sourceImage);
    EXPECT_EQ(40u, dlg.m_sourceImage->columns());

    const struct {
        int presses;
        size_t width; // of the file focused last
    } steps[] = {{1, 41}, {3, 44}, {1, 45}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.presses);
        const int loads = dlg.m_sourceLoads;
        PreviewWatch watch(Item(IDC_PREVIEW));
        PressDown(list, step.presses);
        testutil::PumpMessages();
        EXPECT_EQ(static_cast<int>(step.width) - 40, FocusedItem(list));
        EXPECT_EQ(loads + 1, dlg.m_sourceLoads);
        EXPECT_EQ(1, PreviewWatch::s_count);
        ASSERT_TRUE(dlg.m_sourceImage);
        EXPECT_EQ(step.width, dlg.m_sourceImage->columns());
        EXPECT_EQ(m_tree->Path("f" + std::to_string(step.width - 40) + ".png"), dlg.m_currentFile);
    }
}

TEST_F(MainWindowTest, PreviewsAreDrawnUnderTheWaitCursor)
{
    MakeImageFolder();
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    ASSERT_EQ(3, SelectFolder(m_tree->Path("")));
    const HCURSOR wait = ::LoadCursor(nullptr, IDC_WAIT);
    const HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    const struct {
        const char* name;
        std::function<void()> action;
    } actions[] = {
        {"focus", [&] { FocusItem(0); }},
        {"resize", [&] { Click(IDC_RESIZE, true); }},
        {"a large height typed", [&] { ::SetDlgItemTextA(dlg.m_hWnd, IDC_HEIGHT, "6004"); testutil::PumpMessages(); }},
    };
    for (const auto& action : actions) {
        SCOPED_TRACE(action.name);
        PreviewWatch watch(Item(IDC_PREVIEW));
        action.action();
        EXPECT_GE(PreviewWatch::s_count, 1);
        EXPECT_EQ(wait, PreviewWatch::s_cursor);
        EXPECT_EQ(arrow, ::GetCursor()) << "the cursor before comes back";
    }
}

TEST_F(MainWindowTest, AJpegDecodedSmallerIsReadAgainWhenTheOptionsNeedMore)
{
    m_tree = std::make_unique<TempTree>();
    Magick::Image picture(Magick::Geometry(2400, 1800), Magick::ColorRGB(0.3, 0.6, 0.2));
    picture.magick("JPEG");
    Magick::Blob blob;
    picture.write(&blob);
    m_tree->MakeFile("photo.jpg", std::string(static_cast<const char*>(blob.data()), blob.length()));
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    ASSERT_EQ(1, SelectFolder(m_tree->Path("")));
    FocusItem(0);
    ASSERT_TRUE(dlg.m_sourceImage);
    EXPECT_GT(dlg.m_sourceDecode.factor, 1);
    EXPECT_EQ(2400u, dlg.m_sourceDecode.columns);
    EXPECT_EQ(2400u / dlg.m_sourceDecode.factor, dlg.m_sourceImage->columns());

    // Shrinking only to a box larger than the picture leaves it whole: the full decode is needed.
    ::SetDlgItemInt(dlg.m_hWnd, IDC_WIDTH, 3000, FALSE);
    ::SetDlgItemInt(dlg.m_hWnd, IDC_HEIGHT, 3000, FALSE);
    Click(IDC_WIDTH_ON, true);
    Click(IDC_HEIGHT_ON, true);
    Click(IDC_FIT_NOTHING, true);
    Click(IDC_RESIZE, true);
    ASSERT_TRUE(dlg.m_sourceImage);
    EXPECT_EQ(1, dlg.m_sourceDecode.factor);
    EXPECT_EQ(2400u, dlg.m_sourceImage->columns());
    ASSERT_TRUE(dlg.m_resizedImage);
    EXPECT_LE(dlg.m_resizedImage->columns(), 200u) << "fitted to the preview box";
}
