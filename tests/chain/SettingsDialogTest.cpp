// Save, load and reset of the main dialog's options through the settings file, on the hidden dialog.
#include "tests/chain/ChainFixture.h"

#include "engine/GifOptions.h"
#include "tests/support/IniText.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>
#include <dlgs.h>

#include <functional>
#include <map>

namespace chaintest {
namespace {

using Snapshot = std::map<std::string, std::string>;

// The controls the settings touch, grouped by how Controls reads them: check state, window text,
// list selection and trackbar position.
const int kChecks[] = {IDC_RESIZE, IDC_WIDTH_ON, IDC_HEIGHT_ON, IDC_FIT_NOTHING, IDC_FIT_CROP, IDC_FIT_STRETCH,
                       IDC_BORDER, IDC_BORDER_3D, IDC_EXPLORE_FILES};
const int kTexts[] = {IDC_WIDTH, IDC_HEIGHT, IDC_BORDER_WIDTH, IDC_HUE_VALUE, IDC_SATURATION_VALUE,
                      IDC_LIGHTNESS_VALUE, IDC_PREFIX, IDC_SUFFIX, IDC_OUTPUT_FOLDER};
const int kLists[] = {IDC_CROP_ANCHOR, IDC_ROTATION, IDC_NAME_PATTERN};
const int kSliders[] = {IDC_HUE, IDC_SATURATION, IDC_LIGHTNESS};

// Each test starts from the built-in options, whatever state the shared set-up left.
class SettingsDialog : public ChainTest {
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        dlg.ResetSettings();
    }

    // Every control the settings touch, and the border colour.
    Snapshot Controls()
    {
        // Keys combine the kind of reading with the numeric id and values are strings, so two
        // snapshots compare every control at once and a failure shows which key differs.
        Snapshot s;
        for (int id : kChecks)
            s["check " + std::to_string(id)] = std::to_string(IsDlgButtonChecked(hwnd, id));
        for (int id : kTexts) {
            char text[kPathCapacity] = "";
            GetDlgItemTextA(hwnd, id, text, sizeof(text));
            s["text " + std::to_string(id)] = text;
        }
        for (int id : kLists)
            s["list " + std::to_string(id)] = std::to_string(SendDlgItemMessageA(hwnd, id, CB_GETCURSEL, 0, 0));
        for (int id : kSliders)
            s["slider " + std::to_string(id)] = std::to_string(SendDlgItemMessageA(hwnd, id, TBM_GETPOS, 0, 0));
        // The border colour lives in the dialog object, not in a control, so it is read from the
        // member.
        s["colour"] = std::to_string(dlg.m_borderColor);
        return s;
    }

    std::string Text(int id)
    {
        char text[kPathCapacity] = "";
        GetDlgItemTextA(hwnd, id, text, sizeof(text));
        return text;
    }

    bool Checked(int id) { return IsDlgButtonChecked(hwnd, id) == BST_CHECKED; }
    LRESULT List(int id) { return SendDlgItemMessageA(hwnd, id, CB_GETCURSEL, 0, 0); }
    LRESULT Slider(int id) { return SendDlgItemMessageA(hwnd, id, TBM_GETPOS, 0, 0); }

    // Every option away from its reset value.
    void SetEverything(int crop)
    {
        // crop 0 chooses stretch; 1 to 3 choose crop, with anchor index crop - 1.
        SetResize(true, 321, true, 123, crop ? IDC_FIT_CROP : IDC_FIT_STRETCH);
        if (crop)
            Select(IDC_CROP_ANCHOR, crop - 1);
        Check(IDC_BORDER, true);
        SetInt(IDC_BORDER_WIDTH, 17);
        dlg.m_borderColor = RGB(1, 2, 3);
        Check(IDC_BORDER_3D, true);
        const int positions[][2] = {{IDC_HUE, 0}, {IDC_SATURATION, 137}, {IDC_LIGHTNESS, 200}};
        for (const auto& p : positions) {
            SetTrackbar(p[0], p[1]);
            // Each value edit shows the trackbar position minus 100: hue 0 shows -100, saturation
            // 137 shows 37, lightness 200 shows 100.
            SetInt(p[0] == IDC_HUE ? IDC_HUE_VALUE : p[0] == IDC_SATURATION ? IDC_SATURATION_VALUE
                                                                              : IDC_LIGHTNESS_VALUE,
                   p[1] - 100);
        }
        Select(IDC_ROTATION, 3);
        // The spaces around the prefix, suffix and folder check that surrounding blanks survive a
        // save and a load.
        SetText(IDC_PREFIX, "  web ");
        Select(IDC_NAME_PATTERN, 2);
        SetText(IDC_SUFFIX, " _s ");
        SetText(IDC_OUTPUT_FOLDER, "C:\\out put\\");
        Check(IDC_EXPLORE_FILES, true);
    }

    std::string File(const char* name = "settings.oxs") { return scratch.Path(name); }
};

TEST_F(SettingsDialog, ResetGivesTheBuiltInOptionsAndLeavesFolderExploreAndGif)
{
    SetEverything(2);
    g_gifInterlace = 1;
    dlg.m_updating = 1;
    dlg.ResetSettings();
    // ResetSettings clears m_updating even though it was set just before.
    EXPECT_EQ(0, dlg.m_updating);
    Snapshot s = Controls();
    // Reset sets value edits to 0 and sliders to 100, their neutral middle. It leaves the explore
    // check at 1 and the folder as SetEverything left them.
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
    // The global is put back so later tests start from the interlace value they expect.
    g_gifInterlace = 0;
    // With resize off after the reset, the width check box is disabled.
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.ResetSettings();
        SetEverything(c.crop);
        if (c.emptyTexts) {
            SetText(IDC_PREFIX, "");
            SetText(IDC_SUFFIX, "");
            SetText(IDC_OUTPUT_FOLDER, "");
        }
        const Snapshot saved = Controls();
        std::string path = File();
        // Deleted first, so the save writes a fresh file.
        DeleteFileA(path.c_str());
        dlg.SaveSettings(path.c_str());
        dlg.ResetSettings();
        // Reset leaves the explore check and the folder alone, so they are changed by hand; the
        // ASSERT_NE then proves the load has work to do.
        Check(IDC_EXPLORE_FILES, false);
        SetText(IDC_OUTPUT_FOLDER, "elsewhere");
        ASSERT_NE(saved, Controls());
        dlg.LoadSettings(path.c_str());
        EXPECT_EQ(saved, Controls());
        EXPECT_EQ(0, dlg.m_updating);
        // The loaded values get their enable states.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(hwnd, IDC_FIT_CROP)));
        // The anchor list is enabled only when crop is the chosen fit mode.
        EXPECT_EQ(c.crop != 0, IsWindowEnabled(GetDlgItem(hwnd, IDC_CROP_ANCHOR)) != FALSE);
    }
}

TEST_F(SettingsDialog, NumbersAreSavedWithoutSignOrPercent)
{
    SetText(IDC_WIDTH, "50%");
    SetText(IDC_BORDER_WIDTH, "-3");
    // Clears the rotation selection, so the list has none.
    SendDlgItemMessageA(hwnd, IDC_ROTATION, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    std::string path = File();
    dlg.SaveSettings(path.c_str());
    std::map<std::string, std::string> written;
    for (const auto& e : testutil::ReadIniFile(path))
        written[e.section + "/" + e.key] = e.value;
    EXPECT_EQ("50", written["Resize/Width"]);
    EXPECT_EQ("0", written["Border/Width"]);
    // The empty prefix is written as two quote characters.
    EXPECT_EQ("0", written["Rotate/Rotate"]); // a list without a selection is saved as its first entry
    EXPECT_EQ("\"\"", written["File Names/Prefix"]);
    dlg.LoadSettings(path.c_str());
    // After loading, the width comes back without the percent sign.
    EXPECT_EQ("50", Text(IDC_WIDTH));
}

TEST_F(SettingsDialog, FileWithOnlyEnableResizeGivesZerosAndDefaultTexts)
{
    SetEverything(2);
    std::string path = File();
    testutil::WriteFileBytes(path, "[Resize]\r\nEnableResize=0\r\n");
    dlg.LoadSettings(path.c_str());
    // Every missing key reads as 0. Sliders at 0 make the value edits show -100, the crop anchor
    // list shows index 1, and the three free texts read "Default".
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
    // DoCrop=2 picks crop with anchor index 1. Hue 120 shows 20 and saturation 80 shows -20, the
    // position minus 100.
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
    EXPECT_EQ(1, List(IDC_CROP_ANCHOR));
    EXPECT_EQ("640", Text(IDC_WIDTH));
    EXPECT_EQ("480", Text(IDC_HEIGHT));
    EXPECT_EQ("5", Text(IDC_BORDER_WIDTH));
    EXPECT_EQ(RGB(255, 128, 0), dlg.m_borderColor);
    EXPECT_EQ(120, Slider(IDC_HUE));
    EXPECT_EQ("20", Text(IDC_HUE_VALUE));
    EXPECT_EQ("-20", Text(IDC_SATURATION_VALUE));
    EXPECT_EQ(1, List(IDC_ROTATION));
    EXPECT_EQ("web_", Text(IDC_PREFIX));
    EXPECT_EQ(1, List(IDC_NAME_PATTERN));
    EXPECT_EQ("", Text(IDC_SUFFIX));
    EXPECT_EQ("C:\\gifs", Text(IDC_OUTPUT_FOLDER));
    // Saving over it keeps its GIF section.
    dlg.SaveSettings(path.c_str());
    auto entries = testutil::ReadIniFile(path);
    ASSERT_GE(entries.size(), 2u);
    // After the save, the GIF entries are still the first two lines of the file.
    EXPECT_EQ((testutil::IniEntry{"GIF", "NoneTR", "0"}), entries[0]);
    EXPECT_EQ((testutil::IniEntry{"GIF", "ColorTR", "1"}), entries[1]);
}

TEST_F(SettingsDialog, OddValuesApplyAsTheControlsShowThem)
{
    const struct {
        const char* name;
        const char* lines; // under [Resize] EnableResize=1 unless they name their own section
        std::function<void()> check;
    } cases[] = {
        {"resize width -1 shown without sign", "Width=-1\r\n",
         [this] { EXPECT_EQ("4294967295", Text(IDC_WIDTH)); }},
        {"border width -1 shown signed", "[Border]\r\nWidth=-1\r\n",
         [this] { EXPECT_EQ("-1", Text(IDC_BORDER_WIDTH)); }},
        {"colour byte 300", "[Border]\r\nColorR=300\r\nColorB=511\r\n",
         [this] { EXPECT_EQ(RGB(44, 0, 255), dlg.m_borderColor); }},
        {"hue 250", "[Image]\r\nHue=250\r\n", [this] {
             // The slider stops at its top, 200, but the value edit shows 250 - 100 = 150.
             EXPECT_EQ(200, Slider(IDC_HUE));
             EXPECT_EQ("150", Text(IDC_HUE_VALUE));
         }},
        {"crop 2", "DoCrop=2\r\n", [this] {
             EXPECT_TRUE(Checked(IDC_FIT_CROP));
             EXPECT_EQ(1, List(IDC_CROP_ANCHOR));
         }},
        {"crop 7 changes nothing", "DoCrop=7\r\n", [this] {
             // 7 is no crop choice, so crop stays unchecked and the anchor keeps the 2 selected
             // before the load.
             EXPECT_FALSE(Checked(IDC_FIT_CROP));
             EXPECT_EQ(2, List(IDC_CROP_ANCHOR));
         }},
        {"rotation 9", "[Rotate]\r\nRotate=9\r\n", [this] { EXPECT_EQ(CB_ERR, List(IDC_ROTATION)); }},
        {"pattern -1", "[File Names]\r\nName=-1\r\n",
         [this] { EXPECT_EQ(CB_ERR, List(IDC_NAME_PATTERN)); }},
        {"any non-zero check value checks", "EnableWidth=2\r\nEnableHeight=-1\r\n[File Names]\r\nExploreFiles=7\r\n",
         [this] {
             EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(hwnd, IDC_WIDTH_ON));
             EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(hwnd, IDC_HEIGHT_ON));
             EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(hwnd, IDC_EXPLORE_FILES));
         }},
        {"both fitting choices", "DoNothing=1\r\nDoStretch=1\r\n", [this] {
             // Radios set from the file are not exclusive, so two fit choices can both show
             // checked.
             EXPECT_TRUE(Checked(IDC_FIT_NOTHING));
             EXPECT_TRUE(Checked(IDC_FIT_STRETCH));
         }},
        {"percent after a number", "Width=50%\r\n", [this] { EXPECT_EQ("50", Text(IDC_WIDTH)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.ResetSettings();
        // Anchor 2 is selected before each load, so a case that leaves the anchor alone still
        // shows 2.
        Select(IDC_CROP_ANCHOR, 2);
        std::string path = File("odd.oxs");
        // Every case's lines follow a [Resize] section with EnableResize=1, unless they open a
        // section of their own.
        testutil::WriteFileBytes(path, std::string("[Resize]\r\nEnableResize=1\r\n") + c.lines);
        dlg.LoadSettings(path.c_str());
        c.check();
    }
}

TEST_F(SettingsDialog, FileWithoutSettingsChangesNothingAndKeepsTheHandlersState)
{
    SetEverything(1);
    const Snapshot before = Controls();
    const struct {
        const char* name;
        std::string bytes;
        bool write;
    } cases[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"GIF only", "[GIF]\r\nNoneTR=1\r\nColorTR=0\r\nColorR=100\r\nColorG=100\r\nColorB=100\r\n", true},
        {"binary", std::string("\x00\x9F\xFF[Resize]\x00\r\nEnableResize\x00=1\r\n\x01\x02", 28), true},
    };
    for (const auto& c : cases) {
        // Each file is loaded with m_updating both 0 and 1, and the load must hand back the flag
        // as it found it.
        for (BOOL updating : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (updating ? ", handlers off" : ", handlers on"));
            std::string path = File("none.oxs");
            DeleteFileA(path.c_str());
            if (c.write) {
                testutil::WriteFileBytes(path, c.bytes);
            }
            // The flag value set here must be the one the load returns.
            dlg.m_updating = updating;
            dlg.LoadSettings(path.c_str());
            EXPECT_EQ(updating, dlg.m_updating);
            EXPECT_EQ(before, Controls());
        }
    }
}

TEST_F(SettingsDialog, LoadReRunsTheChainAndFileValuesStayInsideItsBounds)
{
    // LoadImage must return 1 for the 100x1 image, and the chain's final image keeps its 100
    // columns.
    ASSERT_EQ(1, LoadImage(PlainImage(100, 1, RGB(200, 10, 10))));
    ASSERT_TRUE(dlg.m_finalImage);
    EXPECT_EQ(100u, dlg.m_finalImage->columns());
    std::string path = File();
    // Sizes no numeric edit would let through.
    testutil::WriteFileBytes(path, "[Resize]\r\nEnableResize=1\r\nEnableWidth=1\r\nWidth=2000000000\r\n"
                                   "EnableHeight=0\r\nHeight=-1\r\nDoNothing=1\r\n"
                                   "[Border]\r\nEnableBorder=1\r\nWidth=1000000000\r\n"
                                   "[Image]\r\nHue=100\r\nSaturation=100\r\nLightness=100\r\n");
    dlg.LoadSettings(path.c_str());
    ASSERT_TRUE(dlg.m_finalImage);
    EXPECT_EQ(10000u + 200u, dlg.m_finalImage->columns());
    EXPECT_EQ(100u + 200u, dlg.m_finalImage->rows());

    testutil::WriteFileBytes(path, "[Resize]\r\nEnableResize=1\r\nEnableWidth=1\r\nWidth=20\r\nEnableHeight=0\r\n"
                                   "[Image]\r\nHue=100\r\nSaturation=100\r\nLightness=100\r\n");
    // A second load with width 20 gives a 20-column image, so every load re-runs the chain.
    dlg.LoadSettings(path.c_str());
    ASSERT_TRUE(dlg.m_finalImage);
    EXPECT_EQ(20u, dlg.m_finalImage->columns());
}

// The Save and Load commands through the real file dialogs.
class SettingsCommands : public SettingsDialog {
protected:
    // Answers the dialogs in turn: a file dialog gets name typed and OK (or Cancel when name is
    // empty), a message box the button given. Returns the texts of the message boxes seen.
    std::vector<std::string> Run(bool save, std::vector<std::string> names, int boxAnswer)
    {
        std::vector<std::string> boxes;
        size_t fileDialogs = 0;
        testutil::ModalAnswerer answerer([&](HWND dialog) {
            // The main dialog itself is activated again when a dialog over it closes.
            if (dialog == hwnd)
                return;
            // A dialog with neither a combo-box nor an edit name field is treated as a message
            // box.
            HWND nameBox = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
            if (!nameBox) {
                char text[kPathCapacity + 64] = "";
                // Reads the message text from the control with id 0xFFFF.
                GetDlgItemTextA(dialog, 0xFFFF, text, sizeof(text));
                boxes.push_back(text);
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(boxAnswer, BN_CLICKED), 0);
                return;
            }
            // When the names run out, or a name is empty, the dialog is cancelled, which ends the
            // command.
            std::string name = fileDialogs < names.size() ? names[fileDialogs] : "";
            ++fileDialogs;
            if (name.empty()) {
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return;
            }
            SetWindowTextA(nameBox, name.c_str());
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        BOOL handled = TRUE;
        if (save)
            dlg.OnSaveSettings(BN_CLICKED, IDC_SAVE_SETTINGS, nullptr, handled);
        else
            dlg.OnLoadSettings(BN_CLICKED, IDC_LOAD_SETTINGS, nullptr, handled);
        // The command must have opened exactly one file dialog per name given.
        EXPECT_EQ(names.size(), fileDialogs);
        return boxes;
    }
};

TEST_F(SettingsCommands, SaveOverAnExistingFileAsksFirst)
{
    const std::string path = File("mine.txt");
    const std::string original = "[Notes]\r\nkeep=me\r\n";
    testutil::WriteFileBytes(path, original);

    // "No" goes back to the file dialog; cancelling it then leaves the file as it was.
    std::vector<std::string> boxes = Run(true, {path, ""}, IDNO);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].find(path + " already exists."));
    EXPECT_EQ(original, testutil::ReadFileBytes(path));

    // "Yes" overwrites the file with the settings, which contain an EnableResize key.
    boxes = Run(true, {path}, IDYES);
    EXPECT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, testutil::ReadFileBytes(path).find("EnableResize"));

    // A new file is written without a question.
    const std::string fresh = File("fresh.oxs");
    // The answer would be "No", but a new name raises no box at all.
    boxes = Run(true, {fresh}, IDNO);
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(std::string::npos, testutil::ReadFileBytes(fresh).find("EnableResize"));
}

TEST_F(SettingsCommands, LoadReadsTheChosenFile)
{
    const std::string path = File("chosen.oxs");
    testutil::WriteFileBytes(path, "[Resize]\r\nEnableResize=1\r\nWidth=77\r\n");
    // Loading asks nothing. Resize comes on and the width shows the file's 77.
    EXPECT_TRUE(Run(false, {path}, IDNO).empty());
    EXPECT_TRUE(Checked(IDC_RESIZE));
    EXPECT_EQ("77", Text(IDC_WIDTH));
}

} // namespace
} // namespace chaintest
