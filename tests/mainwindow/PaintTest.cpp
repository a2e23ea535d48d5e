// The main window as it reaches the screen: the colour swatch follows every colour set, the list
// repaints when its view changes, check boxes stay on top of their group frames, Tab reaches both
// panes, and the dialogs get the fonts their templates were drawn for. Pixels are read back from
// the screen.
#include "tests/mainwindow/MainWindowFixture.h"

#include "controls/ColorButton.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>

#include <Magick++.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace mainwindow;

namespace {

// The pixels of the window's rectangle as the screen shows them, row by row.
struct Shot {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    bool operator==(const Shot& other) const
    {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
    // How many pixels differ from the other shot of the same size.
    int Differences(const Shot& other) const
    {
        int count = 0;
        for (size_t i = 0; i < pixels.size() && i < other.pixels.size(); ++i)
            count += pixels[i] != other.pixels[i];
        return count;
    }
};

Shot TakeShot(HWND window)
{
    testutil::PumpMessages();
    ::UpdateWindow(::GetAncestor(window, GA_ROOT));
    GdiFlush();
    RECT area = {};
    ::GetWindowRect(window, &area);
    Shot shot;
    shot.width = area.right - area.left;
    shot.height = area.bottom - area.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, shot.width, shot.height);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, shot.width, shot.height, screen, area.left, area.top, SRCCOPY);
    shot.pixels.reserve(static_cast<size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            shot.pixels.push_back(::GetPixel(memory, x, y));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return shot;
}

// With OMBRIX_SHOTS naming a (Unix) folder, the window as the screen shows it goes there as NAME.png, to be
// looked at; otherwise nothing.
void SaveShotWhenAsked(HWND window, const char* name)
{
    const char* folder = std::getenv("OMBRIX_SHOTS");
    if (!folder || !*folder)
        return;
    const Shot shot = TakeShot(window);
    std::vector<unsigned char> rgb;
    rgb.reserve(shot.pixels.size() * 3);
    for (COLORREF pixel : shot.pixels) {
        rgb.push_back(GetRValue(pixel));
        rgb.push_back(GetGValue(pixel));
        rgb.push_back(GetBValue(pixel));
    }
    Magick::Image image(shot.width, shot.height, "RGB", Magick::CharPixel, rgb.data());
    image.magick("PNG");
    Magick::Blob blob;
    image.write(&blob);
    const std::string path = std::string(folder) + "/" + name + ".png";
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(blob.data(), 1, blob.length(), file);
        std::fclose(file);
    }
}

// Everything painted again, children included, as after an exposure.
void RepaintAll(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    testutil::PumpMessages();
}

// The group box whose frame the check box stands on.
HWND FrameUnder(HWND dialog, HWND check)
{
    RECT box = {};
    ::GetWindowRect(check, &box);
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        char cls[16] = "";
        ::GetClassNameA(child, cls, sizeof(cls));
        const LONG_PTR style = ::GetWindowLongPtrA(child, GWL_STYLE);
        RECT frame = {};
        ::GetWindowRect(child, &frame);
        if (lstrcmpiA(cls, "Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX && (style & WS_VISIBLE) &&
            frame.left < box.left && frame.top == box.top)
            return child;
    }
    return nullptr;
}

std::string RealizedFace(HWND window)
{
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
    HDC dc = ::GetDC(window);
    HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(SYSTEM_FONT));
    char face[LF_FACESIZE] = "";
    ::GetTextFaceA(dc, sizeof(face), face);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return face;
}

} // namespace

TEST_F(MainWindowTest, ColourSwatchShowsTheColourInUseAtStartAfterLoadAndAfterReset)
{
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    HWND button = Item(IDC_BORDER_COLOR);
    RECT client = {};
    ::GetClientRect(button, &client);
    // The middle of the swatch, left of the arrow part.
    const int x = (client.right - 14) / 2;
    const int y = client.bottom / 2;
    const std::string file = m_settingsPath + ".green.oxs";

    struct Step {
        const char* name;
        std::function<void()> action;
        COLORREF shown;
    } steps[] = {
        {"start", [] {}, RGB(0, 0, 0)},
        {"load",
         [&] {
             dlg.m_borderColor = RGB(0, 200, 0);
             dlg.SaveSettings(file.c_str());
             dlg.m_borderColor = RGB(9, 9, 9); // the file alone must bring the green back
             dlg.LoadSettings(file.c_str());
         },
         RGB(0, 200, 0)},
        {"reset", [&] { dlg.ResetSettings(); }, RGB(0, 0, 0)},
        {"load again", [&] { dlg.LoadSettings(file.c_str()); }, RGB(0, 200, 0)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.action();
        Click(IDC_BORDER, true); // the button shows its colour only while enabled
        ASSERT_TRUE(::IsWindowEnabled(button));
        EXPECT_EQ(step.shown, dlg.m_borderColor);
        const Shot shot = TakeShot(button);
        EXPECT_EQ(step.shown, shot.At(x, y));
        SaveShotWhenAsked(dlg.m_hWnd, (std::string("swatch-") + step.name).c_str());
    }
    ::DeleteFileA(file.c_str());
}

TEST_F(MainWindowTest, ListRepaintsWholeWhenItsViewChanges)
{
    m_tree = std::make_unique<TempTree>();
    const std::string png = PngBytes(16, 16);
    for (int i = 0; i < 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "picture_%02d.png", i);
        m_tree->MakeFile(name, png);
    }
    ASSERT_TRUE(Open());
    ASSERT_EQ(SelectFolder(m_tree->root()), 40);
    HWND list = m_dialog->m_fileList.m_hWnd;
    struct Case {
        const char* name;
        int id;
    } cases[] = {{"list", IDC_VIEW_LIST},
                 {"small icons", IDC_VIEW_SMALLICONS},
                 {"large icons", IDC_VIEW_LARGEICONS},
                 {"details", IDC_VIEW_DETAILS},
                 {"large icons from details", IDC_VIEW_LARGEICONS},
                 {"list from large icons", IDC_VIEW_LIST}};
    Command(IDC_VIEW_DETAILS, BN_CLICKED);
    TakeShot(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Command(c.id, BN_CLICKED);
        const Shot switched = TakeShot(list);
        SaveShotWhenAsked(m_dialog->m_hWnd, (std::string("view-") + c.name).c_str());
        RepaintAll(list);
        const Shot fresh = TakeShot(list);
        // Nothing of the previous view is left: the list looks as a full repaint draws it.
        EXPECT_EQ(0, switched.Differences(fresh));
    }
}

TEST_F(MainWindowTest, CheckBoxesStayOnTopOfTheirGroupFramesInEveryRepaint)
{
    ASSERT_TRUE(Open());
    HWND dialog = m_dialog->m_hWnd;
    SaveShotWhenAsked(dialog, "start");
    for (int id : {IDC_RESIZE, IDC_BORDER}) {
        SCOPED_TRACE(id);
        HWND check = Item(id);
        HWND frame = FrameUnder(dialog, check);
        ASSERT_NE(frame, nullptr);
        // Moved by its caption, then painted again whole; and painted again in place.
        RECT window = {};
        ::GetWindowRect(dialog, &window);
        ::SetWindowPos(dialog, nullptr, window.left + 40, window.top + 30, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        RepaintAll(dialog);
        const Shot moved = TakeShot(check);
        SaveShotWhenAsked(dialog, id == IDC_RESIZE ? "moved" : "moved-again");
        ::RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const Shot frameAgain = TakeShot(check);
        // The check box as it shows with no frame under it.
        ::ShowWindow(frame, SW_HIDE);
        RepaintAll(dialog);
        const Shot alone = TakeShot(check);
        ::ShowWindow(frame, SW_SHOW);
        ::SetWindowPos(dialog, nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(0, moved.Differences(alone));
        EXPECT_EQ(0, frameAgain.Differences(alone));
    }
}

TEST_F(MainWindowTest, TabReachesTheTreeAndTheListInReadingOrder)
{
    ASSERT_TRUE(Open());
    HWND dialog = m_dialog->m_hWnd;
    HWND tree = m_dialog->m_folderTree.m_tree;
    HWND list = m_dialog->m_fileList.m_hWnd;
    ASSERT_NE(tree, nullptr);

    // The dialog manager's order, from the output folder once round.
    std::vector<HWND> order;
    HWND first = Item(IDC_OUTPUT_FOLDER);
    for (HWND at = first; at && order.size() < 100;) {
        order.push_back(at);
        at = ::GetNextDlgTabItem(dialog, at, FALSE);
        if (at == first)
            break;
    }
    auto position = [&](HWND window) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i] == window)
                return static_cast<int>(i);
        return -1;
    };
    const int views = position(Item(IDC_VIEW_LARGEICONS));
    ASSERT_GE(views, 0);
    EXPECT_EQ(views + 1, position(tree));
    EXPECT_EQ(views + 2, position(list));
    EXPECT_EQ(views + 3, position(Item(IDC_RESIZE)));

    // And Tab itself, key by key.
    const struct {
        HWND from, to;
    } keys[] = {{Item(IDC_VIEW_LARGEICONS), tree}, {tree, list}, {list, Item(IDC_RESIZE)}};
    for (const auto& key : keys) {
        ::SetFocus(key.from);
        MSG msg = {key.from, WM_KEYDOWN, VK_TAB, 0x000F0001, 0, {0, 0}};
        EXPECT_TRUE(::IsDialogMessageA(dialog, &msg));
        testutil::PumpMessages();
        EXPECT_EQ(key.to, ::GetFocus());
    }
}

TEST_F(MainWindowTest, DialogsGetTheFontTheirTemplatesWereDrawnFor)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ("Tahoma", RealizedFace(m_dialog->m_hWnd));
    // Wine draws the caption buttons with Marlett's glyphs.
    LOGFONTA marlett = {};
    lstrcpynA(marlett.lfFaceName, "Marlett", LF_FACESIZE);
    marlett.lfCharSet = SYMBOL_CHARSET;
    HFONT font = ::CreateFontIndirectA(&marlett);
    HDC dc = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, font);
    char face[LF_FACESIZE] = "";
    ::GetTextFaceA(dc, sizeof(face), face);
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
    ::DeleteObject(font);
    EXPECT_STREQ("Marlett", face);
}

TEST_F(MainWindowTest, ConvertButtonShowsEachOfItsTextsFromTheFirstLetterInsideItsBody)
{
    ASSERT_TRUE(Open());
    HWND button = Item(IDC_CONVERT);
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    for (const char* label : {"Convert Selection", "Convert All", "Convert All Recursively"}) {
        SCOPED_TRACE(label);
        ::SetWindowTextA(button, label);
        m_dialog->m_convertButton.Redraw(false);
        const Shot shot = TakeShot(button);
        int first = -1;
        int last = -1;
        for (int x = 0; x < shot.width - 14; ++x) // the body, without the arrow part and its glyph
            for (int y = 2; y < shot.height - 2; ++y)
                if (shot.At(x, y) == text) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        // Whole from its first letter, inside the body's border; a text too long for the body
        // ends in an ellipsis left of the arrow part.
        EXPECT_GE(first, 3);
        EXPECT_LT(last, shot.width - 14 - 3);
    }
    SaveShotWhenAsked(m_dialog->m_hWnd, "convert-recursively");
}
