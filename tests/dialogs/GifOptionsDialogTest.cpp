// The GIF options dialog run modally over a real window: what it shows from the settings file, what
// Ok writes and sets, what Cancel and the keys leave alone, and the radios' hold on the colour button.
#include "app/GifOptionsDialog.h"
#include "engine/GifOptions.h"
#include "tests/dialogs/DialogDriver.h"
#include "tests/support/IniText.h"
#include "tests/support/TempTree.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

using dlgtest::ModalSteps;
using dlgtest::PostButtonCommand;
using testutil::IniEntry;

// The settings file path that TestSettingsPath hands to the dialog; SetUp points it at a file
// inside the test's temporary tree.
std::string g_path;
// Cleared by one test so TestSettingsPath reports failure and the dialog is left with an empty
// settings path.
bool g_pathKnown = true;

// Installed by SetUp through SetSettingsPathSource: it copies g_path into the caller's buffer and
// returns CopyBounded's result, or returns false without writing to out when g_pathKnown is
// cleared.
bool TestSettingsPath(char* out, size_t capacity)
{
    if (!g_pathKnown)
        return false;
    return CopyBounded(out, capacity, g_path.c_str());
}

// The options in force, as a value to compare.
struct GifOptions {
    // The fields follow the order of the four globals that CurrentOptions reads and SetOptions
    // writes.
    BOOL noTransparency;
    COLORREF color;
    BOOL interlace;
    BOOL reduce;
};

// Reads the four GIF globals in field order, so a whole option state can be saved, restored or
// compared as one value.
GifOptions CurrentOptions()
{
    return {g_gifNoTransparency, g_gifTransparentColor, g_gifInterlace, g_gifReduceColors};
}

// SetUp uses this to plant kSentinel and TearDown uses it to put the saved globals back.
void SetOptions(const GifOptions& o)
{
    g_gifNoTransparency = o.noTransparency;
    g_gifTransparentColor = o.color;
    g_gifInterlace = o.interlace;
    g_gifReduceColors = o.reduce;
}

// Compares one field at a time, so a failure names the option that differs instead of reporting
// the whole struct.
void ExpectOptions(const GifOptions& want)
{
    const GifOptions got = CurrentOptions();
    EXPECT_EQ(want.noTransparency, got.noTransparency);
    EXPECT_EQ(want.color, got.color);
    EXPECT_EQ(want.interlace, got.interlace);
    EXPECT_EQ(want.reduce, got.reduce);
}

// What the dialog shows.
struct Shown {
    // none and color are the two transparency radios, and colorButtonEnabled tells whether the
    // colour button window accepts input.
    bool none, color, interlace, reduce, colorButtonEnabled;
    // The dialog's m_transparentColor member, not pixels read from the screen.
    COLORREF swatch;
};

// The checked lambda accepts only BST_CHECKED, so an indeterminate button reads as unchecked.
Shown ReadShown(HWND dialog, const CGifOptionsDialog& dlg)
{
    auto checked = [&](int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; };
    return {checked(IDC_GIF_NO_TRANSPARENCY), checked(IDC_GIF_COLOR_TRANSPARENCY), checked(IDC_GIF_INTERLACE),
            checked(IDC_GIF_REDUCE_COLORS), IsWindowEnabled(GetDlgItem(dialog, IDC_GIF_TRANSPARENT_COLOR)) != 0,
            dlg.m_transparentColor};
}

void ExpectShown(const Shown& want, const Shown& got)
{
    EXPECT_EQ(want.none, got.none);
    EXPECT_EQ(want.color, got.color);
    EXPECT_EQ(want.interlace, got.interlace);
    EXPECT_EQ(want.reduce, got.reduce);
    EXPECT_EQ(want.colorButtonEnabled, got.colorButtonEnabled);
    EXPECT_EQ(want.swatch, got.swatch);
}

// The BOOL fields hold 7, 5 and 6 rather than 0 or 1, and the colour differs from the default
// grey. Any assignment the dialog makes therefore shows, and cases where nothing is applied expect
// kSentinel back.
constexpr GifOptions kSentinel = {7, RGB(9, 8, 7), 5, 6};
// What the dialog shows when no GIF section is read: the "none" radio checked, the colour button
// disabled and a grey 100,100,100 swatch.
const Shown kDefaults = {true, false, false, false, false, RGB(100, 100, 100)};

// Installed as the colour button's chooser; it fills in RGB(7, 8, 9) and returns TRUE, as a
// confirmed pick would.
BOOL WINAPI ConfirmSevenEightNine(LPCHOOSECOLORA choose)
{
    choose->rgbResult = RGB(7, 8, 9);
    return TRUE;
}

class GifOptionsDialogTest : public ::testing::Test {
protected:
    // The globals are saved before kSentinel is planted, so TearDown restores the values that were
    // in force before the test rather than the sentinel.
    void SetUp() override
    {
        g_path = tree.Path("settings.oxs");
        g_pathKnown = true;
        m_oldSource = CGifOptionsDialog::SetSettingsPathSource(TestSettingsPath);
        m_saved = CurrentOptions();
        SetOptions(kSentinel);
    }
    void TearDown() override
    {
        // The previous path source and options go back, so later tests see the state they had.
        CGifOptionsDialog::SetSettingsPathSource(m_oldSource);
        SetOptions(m_saved);
    }

    // Opens the dialog over the host and runs the steps in it.
    INT_PTR Open(CGifOptionsDialog& dlg, std::vector<dlgtest::Step> steps)
    {
        // The count is taken before steps is moved into the driver, because steps is empty
        // afterwards.
        const size_t count = steps.size();
        ModalSteps driver("PNG/Gif Conversion ", std::move(steps));
        // DoModal runs the dialog's own message loop; the driver's timer runs one step per tick
        // inside it until a step ends the dialog.
        INT_PTR result = dlg.DoModal(owner.hwnd());
        // leftOpen stays false only if a step closed the dialog rather than the driver's timeout,
        // and done equal to count means every step ran.
        EXPECT_FALSE(driver.leftOpen());
        EXPECT_EQ(count, driver.done());
        return result;
    }

    // The temporary folder that holds the settings file, so each test starts without one.
    TempTree tree;
    // The 300 by 200 host window that owns each modal dialog.
    testutil::HostWindow owner{300, 200};
    SettingsPathFunction m_oldSource = nullptr;
    GifOptions m_saved = {};
};

// The options are checked inside the open dialog, so they must already be set when it opens.
// Cancel neither writes the file nor undoes that.
TEST_F(GifOptionsDialogTest, ShowsTheFileAndAppliesItAtOnceEvenWhenCancelled)
{
    struct Case {
        const char* name;
        const char* file; // null: no settings file
        Shown shown;
        GifOptions options;
    } cases[] = {
        {"no file", nullptr, kDefaults, kSentinel},
        {"no GIF section", "[Resize]\r\nEnableResize=1\r\n", kDefaults, kSentinel},
        {"none chosen", "[GIF]\r\nNoneTR=1\r\nColorTR=0\r\nColorR=10\r\nColorG=20\r\nColorB=30\r\nInterlace=1\r\nColor256=0\r\n",
         {true, false, true, false, false, RGB(10, 20, 30)}, {1, RGB(10, 20, 30), 1, 0}},
        {"colour chosen, bytes cut to 8 bits, any non-zero checks",
         "[GIF]\r\nNoneTR=0\r\nColorTR=2\r\nColorR=300\r\nColorG=-1\r\nColorB=5\r\nInterlace=0\r\nColor256=-3\r\n",
         {false, true, false, true, true, RGB(44, 255, 5)}, {0, RGB(44, 255, 5), 0, -3}},
        {"neither radio: the stored colour is transparent", "[GIF]\r\nNoneTR=0\r\nColorTR=0\r\n",
         {false, false, false, false, false, RGB(0, 0, 0)}, {0, RGB(0, 0, 0), 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the previous case's file, so the "no file" case is real.
        DeleteFileA(g_path.c_str());
        // The options are reset per case because the previous case may have applied its own.
        SetOptions(kSentinel);
        if (c.file) {
            ASSERT_TRUE(testutil::WriteFileBytes(g_path, c.file));
        }
        // The bytes before opening are compared afterwards to show that Cancel wrote nothing.
        const std::string before = testutil::ReadFileBytes(g_path);
        CGifOptionsDialog dlg;
        INT_PTR result = Open(dlg, {[&](HWND dialog) {
                                        ExpectShown(c.shown, ReadShown(dialog, dlg));
                                        EXPECT_EQ(g_path, dlg.m_settingsPath);
                                        ExpectOptions(c.options);
                                        // The command is posted, not sent, so this step returns
                                        // before the dialog ends.
                                        PostButtonCommand(dialog, IDC_GIF_CANCEL);
                                    }});
        EXPECT_EQ(IDOK, result); // Cancel ends with IDOK too; it only skips the saving
        EXPECT_EQ(before, testutil::ReadFileBytes(g_path));
        // The values applied on open remain after the dialog closes.
        ExpectOptions(c.options);
    }
}

// The file starts with an unrelated [Resize] section. Ok must keep it and append the GIF keys in
// their fixed order, which ReadIniFile's ordered list checks.
TEST_F(GifOptionsDialogTest, OkWritesTheSectionInKeyOrderAndSetsTheOptions)
{
    struct Case {
        const char* name;
        std::function<void(HWND, CGifOptionsDialog&)> change;
        std::vector<IniEntry> section;
        GifOptions options;
    } cases[] = {
        {"unchanged defaults", [](HWND, CGifOptionsDialog&) {},
         {{"GIF", "NoneTR", "1"}, {"GIF", "ColorTR", "0"}, {"GIF", "ColorR", "100"}, {"GIF", "ColorG", "100"},
          {"GIF", "ColorB", "100"}, {"GIF", "Interlace", "0"}, {"GIF", "Color256", "0"}},
         {1, RGB(100, 100, 100), 0, 0}},
        {"colour chosen through the button, interlaced",
         [](HWND dialog, CGifOptionsDialog&) {
             // Clicking the colour radio enables the colour button, which the mouse press below
             // needs.
             SendDlgItemMessageA(dialog, IDC_GIF_COLOR_TRANSPARENCY, BM_CLICK, 0, 0);
             SendDlgItemMessageA(dialog, IDC_GIF_INTERLACE, BM_CLICK, 0, 0);
             HWND button = GetDlgItem(dialog, IDC_GIF_TRANSPARENT_COLOR);
             // A left press and release inside the button, at (4, 4), make it call the chooser,
             // which the loop has set to ConfirmSevenEightNine.
             SendMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
             SendMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
         },
         {{"GIF", "NoneTR", "0"}, {"GIF", "ColorTR", "1"}, {"GIF", "ColorR", "7"}, {"GIF", "ColorG", "8"},
          {"GIF", "ColorB", "9"}, {"GIF", "Interlace", "1"}, {"GIF", "Color256", "0"}},
         {0, RGB(7, 8, 9), 1, 0}},
    };
    // The old chooser is kept and put back after the loop.
    ChooseColorFunction oldChooser = CColorButton::SetChooser(ConfirmSevenEightNine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another program section of the file stays as it was.
        ASSERT_TRUE(testutil::WriteFileBytes(g_path, "[Resize]\r\nEnableResize=1\r\n"));
        SetOptions(kSentinel);
        CGifOptionsDialog dlg;
        // The change and Ok run on separate ticks, so the dialog handles the clicks before the Ok
        // command arrives.
        INT_PTR result = Open(dlg, {[&](HWND dialog) { c.change(dialog, dlg); },
                                    [](HWND dialog) { PostButtonCommand(dialog, IDC_GIF_OK); }});
        EXPECT_EQ(IDOK, result);
        // The untouched [Resize] entry must come first, followed by the case's GIF keys in order.
        std::vector<IniEntry> expected = {{"Resize", "EnableResize", "1"}};
        expected.insert(expected.end(), c.section.begin(), c.section.end());
        EXPECT_EQ(expected, testutil::ReadIniFile(g_path));
        ExpectOptions(c.options);
    }
    CColorButton::SetChooser(oldChooser);
}

// Without a path the dialog shows its defaults rather than the sentinel. Ok then applies those
// defaults plus the reduce click, giving {1, grey, 0, 1}, and creates no file.
TEST_F(GifOptionsDialogTest, WithoutAProgramPathOkStillSetsTheOptionsAndWritesNothing)
{
    g_pathKnown = false;
    CGifOptionsDialog dlg;
    INT_PTR result = Open(dlg, {[&](HWND dialog) {
                                    ExpectShown(kDefaults, ReadShown(dialog, dlg));
                                    EXPECT_STREQ("", dlg.m_settingsPath);
                                    SendDlgItemMessageA(dialog, IDC_GIF_REDUCE_COLORS, BM_CLICK, 0, 0);
                                    PostButtonCommand(dialog, IDC_GIF_OK);
                                }});
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(g_path.c_str()));
    ExpectOptions({1, RGB(100, 100, 100), 0, 1});
}

TEST_F(GifOptionsDialogTest, RadiosEnableTheColourButtonAndIdokLeavesTheDialogOpen)
{
    CGifOptionsDialog dlg;
    INT_PTR result = Open(
        dlg, {[&](HWND dialog) {
                  // The template and the flat buttons as the dialog set them up.
                  EXPECT_EQ("PNG/Gif Conversion ", dlgtest::WindowText(dialog));
                  // The button class makes a checked radio button a tab stop; the unchecked one
                  // shows the template's style.
                  EXPECT_FALSE(GetWindowLongPtrA(GetDlgItem(dialog, IDC_GIF_COLOR_TRANSPARENCY), GWL_STYLE) &
                               WS_TABSTOP);
                  // This walks every child control: none may start a group, and none may act as
                  // the default push button.
                  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                      EXPECT_FALSE(GetWindowLongPtrA(child, GWL_STYLE) & WS_GROUP) << GetDlgCtrlID(child);
                      EXPECT_NE(DLGC_DEFPUSHBUTTON, SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
                  }
                  // FindButtonWindow maps each button window back to the dialog's wrapper object,
                  // so the Ok and Cancel windows are subclassed by m_okButton and m_cancelButton.
                  EXPECT_EQ(&dlg.m_okButton, FindButtonWindow(GetDlgItem(dialog, IDC_GIF_OK)));
                  EXPECT_EQ(&dlg.m_cancelButton, FindButtonWindow(GetDlgItem(dialog, IDC_GIF_CANCEL)));
                  EXPECT_EQ(kPlainButtonStyle, dlg.m_okButton.style());
                  EXPECT_EQ(kPlainButtonStyle, dlg.m_cancelButton.style());
                  // The colour button points at the dialog's own colour member, so a pick lands
                  // straight in the swatch value.
                  EXPECT_EQ(&dlg.m_transparentColor, dlg.m_colorButton.color());
                  EXPECT_TRUE(dlg.m_colorButton.HasStyleFlag(FbsDropDown));

                  // The radios are toggled colour, none, colour to check that each choice enables
                  // or disables the colour button both ways.
                  SendDlgItemMessageA(dialog, IDC_GIF_COLOR_TRANSPARENCY, BM_CLICK, 0, 0);
                  ExpectShown({false, true, false, false, true, RGB(100, 100, 100)}, ReadShown(dialog, dlg));
                  SendDlgItemMessageA(dialog, IDC_GIF_NO_TRANSPARENCY, BM_CLICK, 0, 0);
                  ExpectShown(kDefaults, ReadShown(dialog, dlg));
                  SendDlgItemMessageA(dialog, IDC_GIF_COLOR_TRANSPARENCY, BM_CLICK, 0, 0);
                  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_GIF_TRANSPARENT_COLOR)));
              },
              [](HWND dialog) {
                  // Enter without a focused push button.
                  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
              },
              [](HWND dialog) {
                  // Still visible one tick after IDOK, so IDOK did not end the dialog.
                  EXPECT_TRUE(IsWindowVisible(dialog));
                  PostButtonCommand(dialog, IDC_GIF_CANCEL);
              }});
    EXPECT_EQ(IDOK, result);
    // Cancel after the ignored IDOK writes nothing. With no file, nothing was applied on open
    // either, so kSentinel remains.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(g_path.c_str()));
    ExpectOptions(kSentinel);
}

// Before each input the reduce box is clicked. kSentinel afterwards shows that the click was
// thrown away, as with Cancel.
TEST_F(GifOptionsDialogTest, EscAndTheCloseBoxCloseItAsCancelDoes)
{
    struct Case {
        const char* name;
        void (*input)(HWND);
    } cases[] = {
        {"Esc", [](HWND d) { dlgtest::PostKey(d, VK_ESCAPE); }},
        {"close box", [](HWND d) { PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"IDCANCEL", [](HWND d) { PostMessageA(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGifOptionsDialog dlg;
        // One step: a dialog the input left open is ended by the driver and reported.
        INT_PTR result = Open(dlg, {[&](HWND dialog) {
                                        SendDlgItemMessageA(dialog, IDC_GIF_REDUCE_COLORS, BM_CLICK, 0, 0);
                                        c.input(dialog);
                                    }});
        // Esc, the close box and IDCANCEL all end the dialog with IDOK, as Cancel does.
        EXPECT_EQ(IDOK, result);
        // Closed as Cancel closes it: nothing written, the options untouched.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(g_path.c_str()));
        ExpectOptions(kSentinel);
    }
}

} // namespace
