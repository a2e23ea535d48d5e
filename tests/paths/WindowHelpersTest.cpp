/*
 * Tests small window and text helpers. LowerCaseInPlace must fold only ASCII A to Z whatever the C
 * locale is. CenterWindowOver must place a window over another window, or over the work area when
 * the other window is missing, destroyed or zero-sized, then keep it inside the work area. It
 * returns 0 when nothing moved. CEndDialogCommand must end a dialog with IDOK for any mapped
 * command id and notification code.
 */
#include "base/TextBuffer.h"
#include "framework/EndDialogCommand.h"
#include "framework/Framework.h"
#include "framework/Window.h"
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include <windows.h>

#include <clocale>
#include <string>

namespace {

TEST(LowerCaseInPlace, FoldsOnlyAToZ)
{
    // '@', '[', '`' and '{' sit next to the letter ranges, and bytes 0x80 and above must pass
    // unchanged.
    const char* cases[][2] = {
        {"", ""},
        {".JPG", ".jpg"},
        {"\xC4" "B.TIF", "\xC4" "b.tif"},
        {"@[`{AZaz09\x80\xFF", "@[`{azaz09\x80\xFF"},
    };
    // A non-C locale must change nothing.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because the pointer setlocale returns may be invalidated by the next setlocale call.
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "C.UTF-8");
    for (const auto& c : cases) {
        std::string text = c[0];
        LowerCaseInPlace(&text[0]);
        EXPECT_EQ(c[1], text) << c[0];
    }
    std::setlocale(LC_ALL, saved.c_str());
    // A null pointer must be accepted.
    LowerCaseInPlace(nullptr);
}

RECT WorkArea()
{
    RECT area = {};
    // The rectangle starts zeroed, so a failed query gives an all-zero area.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

POINT TopLeft(HWND window)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    return {rect.left, rect.top};
}

// Every window made is recorded and destroyed in TearDown. The work area is read once, when the
// fixture is built.
class CenterWindow : public ::testing::Test {
protected:
    HWND MakeWindow(int x, int y, int width, int height)
    {
        HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
        windows.push_back(window);
        return window;
    }
    void TearDown() override
    {
        for (HWND window : windows)
            DestroyWindow(window);
    }
    std::vector<HWND> windows;
    RECT area = WorkArea();
};

TEST_F(CenterWindow, OverOtherWindowAndWorkArea)
{
    HWND window = MakeWindow(5, 5, 200, 100);
    HWND other = MakeWindow(100, 200, 403, 301);
    EXPECT_NE(0, CenterWindowOver(window, other));
    // 100 + 203 / 2 = 201 and 200 + 201 / 2 = 300.
    POINT expected = {100 + (403 - 200) / 2, 200 + (301 - 100) / 2};
    EXPECT_EQ(expected.x, TopLeft(window).x);
    EXPECT_EQ(expected.y, TopLeft(window).y);
    // Already there: nothing moves.
    EXPECT_EQ(0, CenterWindowOver(window, other));

    // Truncation toward zero: a window 3 wider than its reference starts 1 before it.
    HWND narrow = MakeWindow(300, 300, 100, 50);
    HWND wide = MakeWindow(0, 0, 103, 20);
    CenterWindowOver(wide, narrow);
    EXPECT_EQ(299, TopLeft(wide).x);
    EXPECT_EQ(315, TopLeft(wide).y);

    // No other window, an unreadable one and an all-zero rectangle all mean the work area.
    POINT centred = {area.left + (area.right - area.left - 200) / 2, area.top + (area.bottom - area.top - 100) / 2};
    HWND gone = MakeWindow(0, 0, 10, 10);
    DestroyWindow(gone);
    HWND zero = MakeWindow(0, 0, 0, 0);
    for (HWND reference : {HWND(nullptr), gone, zero}) {
        // Moves the window away first, so each pass must move it and return nonzero.
        SetWindowPos(window, nullptr, 1, 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_NE(0, CenterWindowOver(window, reference));
        EXPECT_EQ(centred.x, TopLeft(window).x);
        EXPECT_EQ(centred.y, TopLeft(window).y);
    }
}

TEST_F(CenterWindow, KeptInsideTheWorkArea)
{
    HWND window = MakeWindow(5, 5, 200, 100);
    // The centred x would be area.left − 300 + 100 = area.left − 200, which is clamped to
    // area.left. The centred y, area.top + 100 + 100, is already inside.
    HWND offLeft = MakeWindow(area.left - 300, area.top + 100, 400, 300);
    CenterWindowOver(window, offLeft);
    EXPECT_EQ(area.left, TopLeft(window).x);
    EXPECT_EQ(area.top + 200, TopLeft(window).y);

    // The centred x is area.right − 24 and y is area.bottom − 38, which are pulled back to
    // area.right − 200 and area.bottom − 100.
    HWND offBottomRight = MakeWindow(area.right - 124, area.bottom - 138, 400, 300);
    CenterWindowOver(window, offBottomRight);
    EXPECT_EQ(area.right - 200, TopLeft(window).x);
    EXPECT_EQ(area.bottom - 100, TopLeft(window).y);

    // Larger than the work area: the top-left edge wins.
    HWND huge = MakeWindow(10, 10, area.right - area.left + 200, area.bottom - area.top + 100);
    CenterWindowOver(huge, nullptr);
    EXPECT_EQ(area.left, TopLeft(huge).x);
    EXPECT_EQ(area.top, TopLeft(huge).y);
    RECT rect = {};
    GetWindowRect(huge, &rect);
    EXPECT_EQ(area.right - area.left + 200, rect.right - rect.left); // size unchanged
}

constexpr int kEndTestDialog = 920;

// Only IDOK and 1054 are routed to OnEndDialogCommand; 1055 is not mapped.
class EndTestDialog : public CDialogImpl<EndTestDialog>, public CEndDialogCommand<EndTestDialog> {
public:
    enum { IDD = kEndTestDialog };
    BEGIN_MSG_MAP(EndTestDialog)
        COMMAND_ID_HANDLER(IDOK, OnEndDialogCommand)
        COMMAND_ID_HANDLER(1054, OnEndDialogCommand)
    END_MSG_MAP()
};

TEST(EndDialogCommand, EndsWithOkWhateverTheCommand)
{
    struct {
        WORD id;
        WORD code;
    } commands[] = {{IDOK, BN_CLICKED}, {1054, BN_CLICKED}, {1054, BN_SETFOCUS}, {IDOK, 1}};
    for (const auto& command : commands) {
        EndTestDialog dialog;
        // The answerer runs on the open dialog. A synchronous unmapped command must leave it open,
        // and the posted mapped command ends it once the modal loop handles it.
        testutil::ModalAnswerer answerer([&](HWND hwnd) {
            // An unmapped button first: the dialog must stay open.
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1055, BN_CLICKED), 0);
            EXPECT_TRUE(IsWindowVisible(hwnd));
            PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(command.id, command.code), 0);
        });
        EXPECT_EQ(IDOK, dialog.DoModal(nullptr)) << command.id << " " << command.code;
        EXPECT_EQ(1, answerer.answered());
    }
}

} // namespace
