// Every button style the program uses, in each of its states, side by side on one window; with
// OMBRIX_SHOWCASE naming a file the window is also saved there as a 24-bit BMP to look at.
#include "tests/controls/ButtonFixture.h"

#include "res/resource.h"
#include "tests/support/WindowTest.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace fbtest;

namespace {

// StateCount sets both the number of rows and the size of the name table, so a new state needs a
// name too.
enum State { Cold, Hot, Pressed, Checked, Focused, Disabled, MenuOpen, StateCount };
const char* const kStateNames[StateCount] = {"cold", "hot", "pressed", "checked", "focused", "disabled", "menu open"};

// One column describes one kind of button; each state row gets its own instance.
struct Column {
    const char* text;
    int width, height;
    DWORD windowStyle;
    DWORD style;
    // A non-zero strip id is loaded with FbsTextRight and RecolorTint.
    WORD strip;  // image strip id, or 0
    // A non-zero view bitmap id is loaded with RecolorSysColors.
    WORD bitmap; // view bitmap id, or 0
    bool menu;
};

// Each entry's width and height become that button's size; the buttons are laid out left to right
// with an 8-pixel gap.
const Column kColumns[] = {
    {"&Save", 78, 33, BS_PUSHBUTTON | WS_TABSTOP, kCommandButtonStyle, IDB_CMD_SAVE, 0, false},
    {"&Load", 78, 33, BS_PUSHBUTTON | WS_TABSTOP, kCommandButtonStyle, IDB_CMD_LOAD, 0, false},
    {"&Exit", 78, 33, BS_DEFPUSHBUTTON | WS_TABSTOP, kCommandButtonStyle, IDB_CMD_EXIT, 0, false},
    {"&GIF Settings", 129, 33, BS_PUSHBUTTON | WS_TABSTOP, kCommandButtonStyle, IDB_CMD_GIFSETTINGS, 0, false},
    {"Convert Selection", 129, 33, BS_DEFPUSHBUTTON | WS_TABSTOP, kPlainButtonStyle, 0, 0, true},
    {"...", 26, 24, BS_PUSHBUTTON | WS_TABSTOP, kPlainButtonStyle, 0, 0, false},
    {"", 33, 24, BS_PUSHBUTTON | WS_TABSTOP, kViewButtonStyle, 0, IDB_VIEW_LARGEICONS, false},
    {"", 33, 24, BS_PUSHBUTTON | WS_TABSTOP, kViewButtonStyle, 0, IDB_VIEW_DETAILS, false},
    {"OK", 75, 23, BS_DEFPUSHBUTTON | WS_TABSTOP, kPlainButtonStyle, 0, 0, false},
};
constexpr int kColumnCount = sizeof(kColumns) / sizeof(kColumns[0]);

// The picture is copied from the screen, so it only holds the window as far as the window is
// visible there.
void SaveWindow(HWND window, const char* path)
{
    RECT area = {};
    GetWindowRect(window, &area);
    const int w = area.right - area.left, h = area.bottom - area.top;
    BITMAPINFO info = {};
    // A positive height makes a bottom-up DIB, the row order that a BMP file stores.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    UniqueBitmap shot(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, shot.get());
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    // Each 24-bit row is padded to a multiple of 4 bytes: a width of 101 gives 303 bytes, padded
    // to 304.
    const DWORD size = static_cast<DWORD>(((w * 3 + 3) & ~3) * h);
    // The file header starts with the BMP signature, and the pixel offset is the size of both
    // headers.
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + size), 0,
                             0, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))};
    // If the file cannot be opened, nothing is written and no error is reported.
    if (FILE* out = std::fopen(path, "wb")) {
        std::fwrite(&file, sizeof(file), 1, out);
        std::fwrite(&info.bmiHeader, sizeof(info.bmiHeader), 1, out);
        std::fwrite(bits, size, 1, out);
        std::fclose(out);
    }
}

TEST(ButtonShowcase, EveryStyleInEveryState)
{
    const int labelWidth = 70, gap = 8, rowHeight = 42;
    int width = labelWidth;
    for (const Column& c : kColumns)
        width += c.width + gap;
    // The extra gap plus 24 pixels leaves room for the 15-pixel column of arrows after the last
    // button.
    CommandHost host(width + gap + 24, rowHeight * StateCount + 16);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    std::vector<std::unique_ptr<TestButton>> buttons;
    std::vector<std::unique_ptr<TestArrow>> arrows;
    HWND focused = nullptr;
    for (int s = 0; s < StateCount; ++s) {
        const int y = 8 + rowHeight * s;
        HWND label = CreateWindowExA(0, "STATIC", kStateNames[s], WS_CHILD | WS_VISIBLE, 6, y + 8, labelWidth - 8, 16,
                                     host.hwnd(), nullptr, GetModuleHandleA(nullptr), nullptr);
        SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        int x = labelWidth;
        for (int k = 0; k < kColumnCount; ++k) {
            const Column& c = kColumns[k];
            auto button = std::make_unique<TestButton>();
            // Control ids 100 + k repeat in every row; only the handles tell the buttons apart.
            HWND window = host.MakeButton(c.text, 100 + k, x, y, c.width, c.height, c.windowStyle);
            ASSERT_EQ(1, button->Attach(window, c.style));
            if (c.strip)
                button->SetImageStrip(GetModuleHandleA(nullptr), c.strip, FbsTextRight, RecolorTint);
            if (c.bitmap)
                button->SetBitmap(GetModuleHandleA(nullptr), c.bitmap, 0, RecolorSysColors);
            if (c.menu)
                button->SetMenu(GetModuleHandleA(nullptr), IDM_CONVERT, 0, -1);
            // The states are set directly in the hover and pressed fields, not made by real mouse
            // input, so the last row's buttons look the same each time they paint.
            switch (s) {
            case Hot: button->m_hoverPart = PartBody; break;
            case Pressed: button->m_hoverPart = button->m_pressedPart = PartBody; break;
            case Checked: button->SetStyleFlags(FbsChecked, TRUE); break;
            case Focused:
                // Only one window can hold the focus, so only the first focus-framed button in the
                // focused row gets it.
                if (!focused && (c.style & FbsFocusFrame))
                    focused = window;
                break;
            case Disabled: EnableWindow(window, FALSE); break;
            case MenuOpen:
                // Only the menu column can show its arrow part pressed.
                if (c.menu)
                    button->m_hoverPart = button->m_pressedPart = PartArrow;
                break;
            default: break;
            }
            x += c.width + gap;
            buttons.push_back(std::move(button));
        }
        // The numeric edit's arrow pair, in the same state.
        for (int a = 0; a < 2; ++a) {
            auto arrow = std::make_unique<TestArrow>();
            // The up arrow takes the top 9 pixels and the down arrow starts 10 pixels lower.
            const RECT place = {x, y + a * 10, x + 15, y + a * 10 + 9};
            ASSERT_EQ(1, arrow->Create(a ? "Dn" : "Up", host.hwnd(), 10000 + a, a ? kArrowDownStyle : kArrowUpStyle,
                                       &place));
            if (s == Hot && a == 0)
                arrow->m_hoverPart = PartBody;
            if (s == Pressed && a == 1)
                arrow->m_hoverPart = arrow->m_pressedPart = PartBody;
            if (s == Disabled)
                EnableWindow(arrow->hwnd(), FALSE);
            arrows.push_back(std::move(arrow));
        }
    }
    if (focused)
        SetFocus(focused);
    testutil::PumpMessages();
    // Each button is redrawn after the pump so that the forced states above are what reaches the
    // screen.
    for (auto& b : buttons)
        b->Redraw(false);
    for (auto& a : arrows)
        a->Redraw(false);
    // GdiFlush pushes pending drawing out before the pixels are read back.
    GdiFlush();

    // Every button reached the screen: none of them is a plain face-coloured square.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (auto& b : buttons) {
        HDC dc = GetDC(b->hwnd());
        RECT client = {};
        GetClientRect(b->hwnd(), &client);
        int other = 0;
        // Every second pixel in each direction is sampled; more than 10 samples off the face
        // colour count as drawn.
        for (int y = 0; y < client.bottom; y += 2)
            for (int x = 0; x < client.right; x += 2)
                other += GetPixel(dc, x, y) != face;
        ReleaseDC(b->hwnd(), dc);
        EXPECT_GT(other, 10) << GetDlgCtrlID(b->hwnd());
    }
    // The window is saved only when OMBRIX_SHOWCASE is set in the environment.
    if (const char* path = std::getenv("OMBRIX_SHOWCASE"))
        SaveWindow(host.hwnd(), path);
}

} // namespace
