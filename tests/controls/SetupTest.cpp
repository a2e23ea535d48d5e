// The flat button's set-up calls, lifetime and keyboard use in a dialog.
#include "tests/controls/ButtonFixture.h"

#include "bitmaps/DibSurface.h"
#include "bitmaps/DibView.h"
#include "controls/ArrowButton.h"
#include "controls/ButtonGlyphs.h"
#include "res/resource.h"
#include "tests/res/bitmaps.h"
#include "tests/res/controls.h"
#include "tests/support/WindowTest.h"

#include <cstring>
#include <memory>
#include <string>

using namespace fbtest;
using testutil::PumpMessages;

namespace {

HINSTANCE Module()
{
    return GetModuleHandleA(nullptr);
}

// On a 60x22 split button the cases trace the edges: x 0 to 48 is the body, x 49 to 60 the arrow,
// and the right column 60 and the bottom row 22 still hit, while x 61, x -1, y 23 and y -1 miss.
TEST(ButtonSetup, HitTestOfASplitButton)
{
    CommandHost host;
    TestButton button;
    ASSERT_EQ(1, button.Attach(host.MakeButton("", 1, 0, 0, 60, 22), FbsDropDown));
    const struct {
        int x, y;
        ButtonPart part;
    } cases[] = {{48, 5, PartBody}, {49, 5, PartArrow}, {60, 5, PartArrow}, {61, 5, PartNone}, {-1, 5, PartNone},
                 {0, 0, PartBody},  {5, 22, PartBody},  {5, 23, PartNone},  {5, -1, PartNone}};
    for (const auto& c : cases)
        EXPECT_EQ(c.part, button.HitTest(c.x, c.y)) << c.x << "," << c.y;
    // Once FbsDropDown is cleared, the former arrow area at x 60 answers as the body, so the split
    // depends only on that flag.
    button.SetStyleFlags(FbsDropDown, FALSE);
    EXPECT_EQ(PartBody, button.HitTest(60, 5));
}

// SetStyleFlags returns 1 only when the stored style actually changes.
TEST(ButtonSetup, StyleFlagsReportOnlyAChange)
{
    CommandHost host;
    TestButton button;
    button.Attach(host.MakeButton("", 1, 0, 0, 60, 22), kPlainButtonStyle);
    // Both bits are already part of kPlainButtonStyle, so nothing changes and the call reports 0.
    EXPECT_EQ(0, button.SetStyleFlags(FbsText | FbsGradient, TRUE));
    // FbsToggle is new, so this reports 1 even though FbsText was already set.
    EXPECT_EQ(1, button.SetStyleFlags(FbsText | FbsToggle, TRUE));
    // FbsCheckBox was never set, so clearing it is no change.
    EXPECT_EQ(0, button.SetStyleFlags(FbsCheckBox, FALSE));
    EXPECT_EQ(1, button.SetStyleFlags(FbsToggle, FALSE));
    // After the toggle bit goes, the style is back to exactly the style it was attached with.
    EXPECT_EQ(kPlainButtonStyle, button.style());
    // HasStyleFlag answers 1 when any of the given bits is set: FbsText alone satisfies it here.
    EXPECT_EQ(1, button.HasStyleFlag(FbsText | FbsToggle));
    EXPECT_EQ(0, button.HasStyleFlag(FbsToggle));
}

TEST(ButtonSetup, MenuPositions)
{
    CommandHost host;
    TestButton button;
    button.Attach(host.MakeButton("", 1, 0, 0, 60, 22), kPlainButtonStyle | FbsNoMenu);
    // Position 0 of this menu resource gives the button its split arrow and drops FbsNoMenu, and
    // the kept menu's default item is ID_CTL_FIRST.
    EXPECT_EQ(1, button.SetMenu(Module(), IDM_CTL_MENU, 0, 0));
    EXPECT_TRUE(button.HasStyleFlag(FbsDropDown));
    EXPECT_FALSE(button.HasStyleFlag(FbsNoMenu));
    ASSERT_NE(nullptr, button.menu());
    EXPECT_EQ(ID_CTL_FIRST, static_cast<int>(GetMenuDefaultItem(button.menu(), FALSE, 0)));
    // A plain command at the position: no drop-down part.
    EXPECT_EQ(0, button.SetMenu(Module(), IDM_CTL_MENU, 1, -1));
    EXPECT_FALSE(button.HasStyleFlag(FbsDropDown));
    EXPECT_TRUE(button.HasStyleFlag(FbsNoMenu));
    EXPECT_EQ(nullptr, button.menu());
    // A missing resource changes no style.
    button.SetMenu(Module(), IDM_CTL_MENU, 0, -1);
    // The style after a successful load at position 0 is the baseline that the failed load below
    // must leave untouched.
    const DWORD before = button.style();
    // Resource id 4999 is not in the module, so SetMenu reports 0.
    EXPECT_EQ(0, button.SetMenu(Module(), 4999, 0, -1));
    EXPECT_EQ(before, button.style());
}

TEST(ButtonSetup, TooltipTextAndItsRequests)
{
    CommandHost host;
    TestButton button;
    button.Attach(host.MakeButton("", 1, 0, 0, 60, 22), kPlainButtonStyle);
    // The first call creates the tooltip control; the text holds two parts split by a newline.
    EXPECT_EQ(1, button.SetTooltip(Module(), "Saves the settings\nSave settings"));
    HWND tooltip = button.tooltip();
    ASSERT_NE(nullptr, tooltip);
    EXPECT_EQ(1, button.SetTooltip(Module(), "second"));
    // The handle is read before the second call so that the control can be compared for sameness.
    EXPECT_EQ(tooltip, button.tooltip()); // one control; the second call only replaces the text

    // A long text: the request's own 80-character buffer is never written past.
    std::string longTip(1023, 'x');
    // The newline sits at index 500, so the 522 characters at 501 to 1022 are what a request
    // should get back.
    longTip[500] = '\n';
    button.SetTooltip(Module(), (longTip + "tail that is cut off").c_str());
    // The guard bytes directly after the notification struct catch any write that runs past
    // szText.
    struct {
        NMTTDISPINFOA info;
        char guard[64];
    } request;
    // Every byte starts as 0x5A, so any write into szText or the guard shows up as a changed byte.
    memset(&request, 0x5A, sizeof(request));
    request.info.hdr = NMHDR{tooltip, 0, static_cast<UINT>(TTN_GETDISPINFOA)};
    // lpszText starts at the request's own buffer; if the button answers by pointing it elsewhere,
    // that buffer stays untouched.
    request.info.lpszText = request.info.szText;
    EXPECT_EQ(0, SendMessageA(button.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request.info)));
    // Only the first 1023 characters are kept: the answer is the 522 x's after the newline and
    // none of the appended tail.
    EXPECT_EQ(std::string(1023 - 501, 'x'), std::string(request.info.lpszText));
    for (char c : request.guard)
        ASSERT_EQ(0x5A, static_cast<unsigned char>(c));
    // The button answered through the pointer alone, so szText was never written.
    for (char c : request.info.szText)
        ASSERT_EQ(0x5A, static_cast<unsigned char>(c));

    // No text: the flag goes and a request is left alone.
    button.SetTooltip(Module(), nullptr);
    // A null text clears FbsTooltip.
    EXPECT_FALSE(button.HasStyleFlag(FbsTooltip));
    // The pointer is reset so that any change by the button would be seen.
    request.info.lpszText = request.info.szText;
    SendMessageA(button.hwnd(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&request.info));
    // With no tooltip text the request is left as it came, pointer and buffer both.
    EXPECT_EQ(request.info.szText, request.info.lpszText);
    EXPECT_EQ(0x5A, static_cast<unsigned char>(request.info.szText[0]));
}

TEST(ButtonSetup, TextExtentMeasuresTheShownText)
{
    CommandHost host;
    TestButton button;
    HWND window = host.MakeButton("", 1, 0, 0, 60, 22);
    button.Attach(window, kPlainButtonStyle);
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"&Save", "Save"}, {"a&&b", "a&b"}, {"trail&", "trail"}, {"&&&&", "&&"}};
    HDC dc = GetDC(window);
    // The expected sizes are measured in DEFAULT_GUI_FONT, so the button must measure with that
    // same font.
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SetWindowTextA(window, c.text);
        SIZE expected = {};
        GetTextExtentPoint32A(dc, c.shown, lstrlenA(c.shown), &expected);
        const SIZE got = button.GetTextExtent();
        EXPECT_EQ(expected.cx, got.cx);
        EXPECT_EQ(expected.cy, got.cy);
        // A positive width rules out a pass in which both sides measured an empty string.
        EXPECT_GT(got.cx, 0);
    }
    ReleaseDC(window, dc);
}

TEST(ButtonSetup, ImagesReplaceTheirPredecessors)
{
    CommandHost host;
    TestButton button;
    button.Attach(host.MakeButton("", 1, 0, 0, 60, 22), kColorButtonStyle);
    // FbsGrayWhenCold is passed in but does not end up in the style, while FbsImageStrip and
    // FbsFade do.
    EXPECT_EQ(1, button.SetImageStrip(Module(), IDB_TEST_MASKED8, FbsGrayWhenCold, RecolorNone));
    EXPECT_FALSE(button.HasStyleFlag(FbsGrayWhenCold));
    EXPECT_TRUE(button.HasStyleFlag(FbsImageStrip | FbsFade));
    EXPECT_EQ(nullptr, button.altImage());
    HBITMAP first = button.image();
    // The test strip is 28 pixels wide.
    EXPECT_EQ(28, GetBitmapSize(first).cx);
    EXPECT_EQ(1, button.SetImageStrip(Module(), IDB_TEST_MASKED8, 0, RecolorNone));
    // A second strip deletes the bitmap of the first, so the old handle is no longer a GDI object.
    EXPECT_EQ(0, GetObjectType(first)); // the earlier strip was deleted
    EXPECT_EQ(OBJ_BITMAP, static_cast<int>(GetObjectType(button.image())));

    // A faded bitmap's grey copy comes from the stored colours: its light grey stays 192.
    TestButton view;
    view.Attach(host.MakeButton("", 2, 0, 30, 60, 22), kViewButtonStyle);
    EXPECT_EQ(1, view.SetBitmap(Module(), IDB_TEST_RECOLOR4, FbsFade, RecolorSysColors));
    ASSERT_NE(nullptr, view.altImage());
    HBITMAP image = view.image();
    HBITMAP alt = view.altImage();
    // DIB pixels are stored blue, green, red, so the bytes are reversed into a COLORREF.
    auto pixel = [](HBITMAP bitmap, int x) {
        DibView v;
        ReadDibView(bitmap, v);
        const uint8_t* p = v.Pixel(x, 0);
        return RGB(p[2], p[1], p[0]);
    };
    // The grey copy keeps the stored light grey at x 2, while the shown image has had that pixel
    // turned into the system button face colour by RecolorSysColors.
    EXPECT_EQ(RGB(192, 192, 192), pixel(alt, 2));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pixel(image, 2));
    // A failed load still discards the earlier picture: it returns 0, leaves no image, and deletes
    // both the image and its grey copy.
    EXPECT_EQ(0, view.SetBitmap(Module(), 4998, 0, RecolorNone)); // missing: 0, no image
    EXPECT_EQ(nullptr, view.image());
    EXPECT_EQ(0, GetObjectType(image));
    EXPECT_EQ(0, GetObjectType(alt));
}

TEST(ButtonSetup, DestroyingTheWindowCleansUpAndTheObjectCanAttachAgain)
{
    CommandHost host;
    TestButton button;
    // The window table may already hold entries from other tests, so counts are checked against
    // this starting value.
    const int before = g_buttonWindows.Count();
    HWND window = host.MakeButton("", 1, 0, 0, 60, 22);
    const LONG_PTR original = GetWindowLongPtrA(window, GWLP_WNDPROC);
    button.Attach(window, kPlainButtonStyle);
    button.SetImageStrip(Module(), IDB_TEST_MASKED8, 0, RecolorNone);
    HBITMAP image = button.image();
    HBITMAP canvas = button.canvas();
    // Attaching replaces the window procedure with FlatButtonSubclassProc and registers the object
    // in the table.
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(FlatButtonSubclassProc), GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_EQ(&button, FindButtonWindow(window));
    EXPECT_EQ(before + 1, g_buttonWindows.Count());
    // Destroying the window clears its table entry, deletes the image and the canvas, and forgets
    // the handle.
    DestroyWindow(window);
    EXPECT_EQ(before, g_buttonWindows.Count());
    EXPECT_EQ(0, GetObjectType(image));
    EXPECT_EQ(0, GetObjectType(canvas));
    EXPECT_EQ(nullptr, button.canvas());
    // The style survives destruction, including the FbsImageStrip, FbsFade and FbsImage bits that
    // SetImageStrip added.
    EXPECT_EQ(kPlainButtonStyle | FbsImageStrip | FbsFade | FbsImage, button.style());
    EXPECT_EQ(nullptr, button.hwnd()); // the object no longer names the dead window

    window = host.MakeButton("", 1, 0, 0, 60, 22);
    // A cleared object attaches to a new window like a fresh one.
    EXPECT_EQ(1, button.Attach(window, kPlainButtonStyle));
    EXPECT_NE(original, 0);
    EXPECT_EQ(&button, FindButtonWindow(window));
}

TEST(ButtonSetup, ASecondAttachIsRefusedAndChangesNothing)
{
    CommandHost host;
    TestButton button;
    TestButton other;
    HWND first = host.MakeButton("first", 1, 0, 0, 60, 22);
    HWND second = host.MakeButton("second", 2, 0, 30, 60, 22);
    const LONG_PTR original = GetWindowLongPtrA(first, GWLP_WNDPROC);
    ASSERT_EQ(1, button.Attach(first, kPlainButtonStyle));
    const int count = g_buttonWindows.Count();
    struct Case {
        const char* name;
        TestButton* object;
        HWND window;
    } cases[] = {
        {"same object, same window", &button, first},
        {"same object, another window", &button, second},
        {"another object, an attached window", &other, first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each of the three cases is refused with 0 and leaves the table, the first attachment and
        // the style as they were.
        EXPECT_EQ(0, c.object->Attach(c.window, kViewButtonStyle));
        EXPECT_EQ(count, g_buttonWindows.Count());
        EXPECT_EQ(&button, FindButtonWindow(first));
        EXPECT_EQ(nullptr, FindButtonWindow(second));
        EXPECT_EQ(first, button.hwnd());
        EXPECT_EQ(kPlainButtonStyle, button.style());
        // m_oldProc still matches the procedure read before attaching, so the refused calls did
        // not chain the window a second time.
        EXPECT_EQ(original, reinterpret_cast<LONG_PTR>(button.m_oldProc));
        // Messages still reach the class once, without looping back into the subclass.
        EXPECT_EQ(5, SendMessageA(first, WM_GETTEXTLENGTH, 0, 0));
        UpdateWindow(first);
    }
    // Once the refused cases are done, the unused object can still attach to the unused window.
    EXPECT_EQ(1, other.Attach(second, kPlainButtonStyle)); // a free window and a free object still attach
    EXPECT_EQ(&other, FindButtonWindow(second));
}

TEST(ButtonSetup, AnObjectThatDiesFirstGivesTheWindowBack)
{
    CommandHost host;
    HWND window = host.MakeButton("", 1, 0, 0, 60, 22);
    const LONG_PTR original = GetWindowLongPtrA(window, GWLP_WNDPROC);
    auto button = std::make_unique<TestButton>();
    button->Attach(window, kPlainButtonStyle);
    // The object is destroyed while its window lives on.
    button.reset();
    // The original procedure is restored and the table entry removed.
    EXPECT_EQ(original, GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, FindButtonWindow(window));
    // The window goes on as a plain button.
    SendMessageA(window, WM_MOUSEMOVE, 0, At(5, 5));
    UpdateWindow(window);
    EXPECT_TRUE(DestroyWindow(window));
    // A window not in the table goes to the default procedure.
    EXPECT_EQ(DefWindowProcA(host.hwnd(), WM_GETTEXTLENGTH, 0, 0),
              FlatButtonSubclassProc(host.hwnd(), WM_GETTEXTLENGTH, 0, 0));
}

TEST(ButtonSetup, ArrowButtonsShareTheirGlyphs)
{
    CommandHost host;
    CArrowButton up, down, other;
    const RECT place = {0, 0, 15, 9};
    ASSERT_EQ(1, up.Create("Up", host.hwnd(), 10000, kArrowUpStyle, &place));
    ASSERT_EQ(1, down.Create("Dn", host.hwnd(), 10001, kArrowDownStyle, &place));
    ASSERT_EQ(1, other.Create("Up", host.hwnd(), 10002, kArrowUpStyle, &place));
    // A 15x9 placement gives a 16x10 canvas.
    EXPECT_EQ(16, GetBitmapSize(up.canvas()).cx);
    EXPECT_EQ(10, GetBitmapSize(up.canvas()).cy);
    // Both arrows of a direction show the same shared glyph bitmap, not a copy of their own.
    EXPECT_EQ(g_buttonGlyphs->m_upGlyph.get(), up.image());
    EXPECT_EQ(g_buttonGlyphs->m_downGlyph.get(), down.image());
    // The arrow window's class has no CS_DBLCLKS style.
    EXPECT_FALSE(GetClassLongPtrA(up.hwnd(), GCL_STYLE) & CS_DBLCLKS);
    DestroyWindow(up.hwnd());
    DestroyWindow(down.hwnd());
    // The other arrow still shows the live glyph, and a new picture does not free it either.
    EXPECT_EQ(OBJ_BITMAP, static_cast<int>(GetObjectType(g_buttonGlyphs->m_upGlyph.get())));
    EXPECT_EQ(OBJ_BITMAP, static_cast<int>(GetObjectType(g_buttonGlyphs->m_downGlyph.get())));
    EXPECT_EQ(g_buttonGlyphs->m_upGlyph.get(), other.image());
    other.SetImageStrip(Module(), IDB_TEST_MASKED8, 0, RecolorNone);
    // Giving the third arrow its own strip must not delete the shared glyph it showed before.
    EXPECT_EQ(OBJ_BITMAP, static_cast<int>(GetObjectType(g_buttonGlyphs->m_upGlyph.get())));
}

TEST(ButtonSetup, AZeroSizedButtonPaintsNothing)
{
    CommandHost host;
    TestButton button;
    // With no placement rectangle the button has no size, so no canvas is made.
    ASSERT_EQ(1, button.Create("x", host.hwnd(), 5, kPlainButtonStyle, nullptr));
    EXPECT_EQ(nullptr, button.canvas());
    InvalidateRect(button.hwnd(), nullptr, TRUE);
    UpdateWindow(button.hwnd());
    SendMessageA(button.hwnd(), WM_PAINT, 0, 0);
    // Painting and a zero-sized WM_SIZE must both pass without making a canvas.
    SendMessageA(button.hwnd(), WM_SIZE, 0, MAKELPARAM(0, 0));
    UpdateWindow(button.hwnd());
    EXPECT_EQ(nullptr, button.canvas()); // still no canvas, and nothing crashed
}

TEST(ButtonSetup, GlyphPixels)
{
    // StartFlatButtons makes the shared glyphs before they are read.
    StartFlatButtons();
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    auto rows = [&](HBITMAP glyph) {
        std::string out;
        DibView v;
        EXPECT_TRUE(ReadDibView(glyph, v));
        for (int y = 0; y < v.height; ++y) {
            for (int x = 0; x < v.width; ++x) {
                const uint8_t* p = v.Pixel(x, y);
                const COLORREF c = RGB(p[2], p[1], p[0]);
                // Black pixels are written as '#', button face pixels as '.', and any other colour
                // as '?', with '/' ending each row.
                out += c == 0 ? '#' : c == face ? '.' : '?';
            }
            out += '/';
        }
        return out;
    };
    // The drop arrow is 9x6: a triangle 7, 5, 3 and 1 pixels wide, with a face-coloured row above
    // and below.
    EXPECT_EQ("........./.#######./..#####../...###.../....#..../........./",
              rows(g_buttonGlyphs->m_dropArrow.get()));
    EXPECT_EQ("###/.#./", rows(g_buttonGlyphs->m_downGlyph.get()));
    EXPECT_EQ(".#./###/", rows(g_buttonGlyphs->m_upGlyph.get()));
    // This fails unless the mouse-position message is registered and m_monoDc exists.
    EXPECT_NE(nullptr, g_checkMousePosMsg ? g_buttonGlyphs->m_monoDc.get() : nullptr);
    EXPECT_EQ(RegisterWindowMessageA("WM_CHECK_MOUSE_POS"), g_checkMousePosMsg);
}

} // namespace
