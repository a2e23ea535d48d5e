// Save, load and reset of the main dialog's options through the settings file, on the hidden dialog.
#include "tests/app/SettingsFixture.h"

#include "engine/GifOptions.h"
#include "tests/support/IniText.h"

#include <commctrl.h>

namespace chaintest {
namespace {

// Reset puts the built-in options back, clears m_updating and reapplies the enable states. The GIF
// interlace global is left as it was.
TEST_F(SettingsDialog, ResetGivesTheBuiltInOptionsAndLeavesFolderExploreAndGif)
{
    // Setting every control away from its start first lets the snapshot below tell the values
    // ResetSettings wrote from values left over from before.
    SetEverything(2);
    g_gifInterlace = 1;
    // m_updating is raised before the reset, and the check that follows shows the reset leaves it
    // at 0 rather than putting back the earlier value.
    dlg.m_updating = 1;
    dlg.ResetSettings();
    EXPECT_EQ(0, dlg.m_updating);
    Snapshot s = Controls();
    const Snapshot expected = {
        {"check 1007", "0"}, {"check 1008", "0"}, {"check 1009", "1"}, {"check 1012", "1"}, {"check 1013", "0"},
        {"check 1014", "0"}, {"check 1016", "0"}, {"check 1017", "0"}, {"check 1074", "1"},
        {"text 1010", "800"}, {"text 1011", "600"}, {"text 1019", "0"}, {"text 1024", "0"}, {"text 1025", "0"},
        {"text 1026", "0"}, {"text 1027", ""}, {"text 1029", ""}, {"text 1030", "C:\\out put\\"},
        {"list 1015", "0"}, {"list 1002", "0"}, {"list 1028", "0"},
        {"slider 1021", "100"}, {"slider 1022", "100"}, {"slider 1023", "100"}, {"colour", "0"},
    };
    EXPECT_EQ(expected, s);
    EXPECT_EQ(1, g_gifInterlace);
    // g_gifInterlace is a global that outlives this test, so it is put back to 0 here to keep
    // later tests from seeing the 1.
    g_gifInterlace = 0;
    // With the reset values in the controls, the width check box comes out disabled.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, IDC_WIDTH_ON)));
}

TEST_F(SettingsDialog, EveryOptionRoundTripsThroughTheFile)
{
    const struct {
        const char* name;
        int crop; // 0: stretch; 1 to 3: crop with anchor crop - 1
        bool emptyTexts;
    } cases[] = {
        {"stretch", 0, false}, {"crop left top", 1, false}, {"crop centre", 2, false},
        {"crop right bottom", 3, true},
    };
    // Each case starts from a reset, so no value from the case before can leak into what is saved.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.ResetSettings();
        SetEverything(c.crop);
        if (c.emptyTexts) {
            SetText(IDC_PREFIX, "");
            SetText(IDC_SUFFIX, "");
            // In the last case, empty prefix, suffix and folder texts must come back empty rather
            // than as the text a missing key reads as.
            SetText(IDC_OUTPUT_FOLDER, "");
        }
        const Snapshot saved = Controls();
        std::string path = File();
        // The file is deleted first, so the load reads only keys this case's save wrote.
        DeleteFileA(path.c_str());
        dlg.SaveSettings(path.c_str());
        dlg.ResetSettings();
        // After the reset, the explore check and the folder text are changed as well. The
        // assertion that follows then proves the load has something to restore.
        Check(IDC_EXPLORE_FILES, false);
        SetText(IDC_OUTPUT_FOLDER, "elsewhere");
        ASSERT_NE(saved, Controls());
        dlg.LoadSettings(path.c_str());
        EXPECT_EQ(saved, Controls());
        EXPECT_EQ(0, dlg.m_updating);
        // The loaded values get their enable states.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, IDC_FIT_CROP)));
        // The crop anchor list is enabled only when a crop is chosen. It is disabled for the
        // stretch case (crop 0).
        EXPECT_EQ(c.crop != 0, IsWindowEnabled(GetDlgItem(hwnd, IDC_CROP_ANCHOR)) != FALSE);
    }
}

TEST_F(SettingsDialog, NumbersAreSavedWithoutSignOrPercent)
{
    SetText(IDC_WIDTH, "50%");
    SetText(IDC_BORDER_WIDTH, "-3");
    // A selection index of -1 leaves the rotation list with nothing selected.
    SendDlgItemMessageA(hwnd, IDC_ROTATION, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    std::string path = File();
    dlg.SaveSettings(path.c_str());
    std::map<std::string, std::string> written;
    for (const auto& e : testutil::ReadIniFile(path))
        written[e.section + "/" + e.key] = e.value;
    EXPECT_EQ("50", written["Resize/Width"]);
    // The border width "-3" is written as 0, not 3: a leading sign makes the whole number read as
    // zero.
    EXPECT_EQ("0", written["Border/Width"]);
    EXPECT_EQ("0", written["Rotate/Rotate"]); // a list without a selection is saved as its first entry
    // The prefix, empty here, is written as two quote marks.
    EXPECT_EQ("\"\"", written["File Names/Prefix"]);
    dlg.LoadSettings(path.c_str());
    // On loading, the width field shows 50 without the percent sign.
    EXPECT_EQ("50", Text(IDC_WIDTH));
}

// Missing number keys read as 0 and missing texts as "Default". The value texts under the three
// sliders then show -100, the slider position 0 minus 100.
TEST_F(SettingsDialog, FileWithOnlyEnableResizeGivesZerosAndDefaultTexts)
{
    SetEverything(2);
    std::string path = File();
    testutil::WriteFileBytes(path, "[Resize]\r\nEnableResize=0\r\n");
    dlg.LoadSettings(path.c_str());
    const Snapshot expected = {
        {"check 1007", "0"}, {"check 1008", "0"}, {"check 1009", "0"}, {"check 1012", "0"}, {"check 1013", "0"},
        {"check 1014", "0"}, {"check 1016", "0"}, {"check 1017", "0"}, {"check 1074", "0"},
        {"text 1010", "0"}, {"text 1011", "0"}, {"text 1019", "0"}, {"text 1024", "-100"}, {"text 1025", "-100"},
        {"text 1026", "-100"}, {"text 1027", "Default"}, {"text 1029", "Default"}, {"text 1030", "Default"},
        {"list 1015", "1"}, {"list 1002", "0"}, {"list 1028", "0"},
        {"slider 1021", "0"}, {"slider 1022", "0"}, {"slider 1023", "0"}, {"colour", "0"},
    };
    EXPECT_EQ(expected, Controls());
}

TEST_F(SettingsDialog, FileOfAnotherCopyLoads)
{
    // Unquoted texts and CR LF lines, as earlier copies write the file; the GIF section first.
    std::string path = File();
    // The GIF section comes before the main sections, and the texts are unquoted.
    testutil::WriteFileBytes(path, "[GIF]\r\nNoneTR=0\r\nColorTR=1\r\n"
                                   "[Resize]\r\nEnableResize=1\r\nEnableWidth=1\r\nWidth=640\r\nEnableHeight=1\r\n"
                                   "Height=480\r\nDoNothing=0\r\nDoCrop=2\r\nDoStretch=0\r\n"
                                   "[Border]\r\nEnableBorder=1\r\nWidth=5\r\nColorR=255\r\nColorG=128\r\nColorB=0\r\n"
                                   "3d=0\r\n[Image]\r\nHue=120\r\nSaturation=80\r\nLightness=100\r\n"
                                   "[Rotate]\r\nRotate=1\r\n[File Names]\r\nPrefix=web_\r\nName=1\r\nSuffix=\r\n"
                                   "Folder=C:\\gifs\r\nExploreFiles=0\r\n");
    dlg.LoadSettings(path.c_str());
    EXPECT_TRUE(Checked(IDC_RESIZE) && Checked(IDC_WIDTH_ON) && Checked(IDC_HEIGHT_ON) && Checked(IDC_FIT_CROP));
    EXPECT_FALSE(Checked(IDC_FIT_NOTHING) || Checked(IDC_FIT_STRETCH) || Checked(IDC_BORDER_3D));
    // DoCrop=2 checks the crop choice and selects anchor index 1, the crop value minus one.
    EXPECT_EQ(1, List(IDC_CROP_ANCHOR));
    EXPECT_EQ("640", Text(IDC_WIDTH));
    EXPECT_EQ("480", Text(IDC_HEIGHT));
    EXPECT_EQ("5", Text(IDC_BORDER_WIDTH));
    // The three Border colour keys together make the dialog's border colour.
    EXPECT_EQ(RGB(255, 128, 0), dlg.m_borderColor);
    EXPECT_EQ(120, Slider(IDC_HUE));
    // A value text is its slider position minus 100: Hue=120 shows "20", and Saturation=80 shows
    // "-20".
    EXPECT_EQ("20", Text(IDC_HUE_VALUE));
    EXPECT_EQ("-20", Text(IDC_SATURATION_VALUE));
    EXPECT_EQ(1, List(IDC_ROTATION));
    EXPECT_EQ("web_", Text(IDC_PREFIX));
    EXPECT_EQ(1, List(IDC_NAME_PATTERN));
    // An empty unquoted Suffix= loads as an empty text, not as "Default".
    EXPECT_EQ("", Text(IDC_SUFFIX));
    EXPECT_EQ("C:\\gifs", Text(IDC_OUTPUT_FOLDER));
    // Saving over it keeps its GIF section.
    dlg.SaveSettings(path.c_str());
    // Rewriting the main sections leaves the GIF section's two keys first and in their order.
    auto entries = testutil::ReadIniFile(path);
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ((testutil::IniEntry{"GIF", "NoneTR", "0"}), entries[0]);
    EXPECT_EQ((testutil::IniEntry{"GIF", "ColorTR", "1"}), entries[1]);
}

} // namespace
} // namespace chaintest
