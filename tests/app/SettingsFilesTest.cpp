// Settings files that hold odd values or none, values that must not break the chain, and the Save
// and Load commands through the real file dialogs.
#include "tests/app/SettingsFixture.h"

#include "app/ProgramPath.h"
#include "tests/support/IniText.h"
#include "tests/support/TempTree.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>
#include <dlgs.h>

#include <functional>
#include <vector>

namespace chaintest {
namespace {

// Each case loads a file made of "[Resize] EnableResize=1" plus its own lines, then checks how the
// controls and the border colour show the odd value.
TEST_F(SettingsDialog, OddValuesApplyAsTheControlsShowThem)
{
    const struct {
        const char* name;
        const char* lines; // under [Resize] EnableResize=1 unless they name their own section
        // Each check captures this, so it reads the fixture's dialog after the load in the loop
        // below.
        std::function<void()> check;
    } cases[] = {
        {"resize width -1 shown without sign", "Width=-1\r\n",
         [this] { EXPECT_EQ("4294967295", Text(IDC_WIDTH)); }},
        {"border width -1 shown signed", "[Border]\r\nWidth=-1\r\n",
         [this] { EXPECT_EQ("-1", Text(IDC_BORDER_WIDTH)); }},
        {"colour byte 300", "[Border]\r\nColorR=300\r\nColorB=511\r\n",
         [this] { EXPECT_EQ(RGB(44, 0, 255), dlg.m_borderColor); }},
        {"hue 250", "[Image]\r\nHue=250\r\n", [this] {
             // Hue 250 puts the slider at 200, its limit, but the value text shows 150, the file's
             // value minus 100 rather than the slider's.
             EXPECT_EQ(200, Slider(IDC_HUE));
             EXPECT_EQ("150", Text(IDC_HUE_VALUE));
         }},
        {"crop 2", "DoCrop=2\r\n", [this] {
             EXPECT_TRUE(Checked(IDC_FIT_CROP));
             // DoCrop=2 checks the crop choice and selects anchor 1. By the same rule, colour keys
             // keep their low byte: 300 gives 44, 511 gives 255, and missing green gives 0.
             EXPECT_EQ(1, List(IDC_CROP_ANCHOR));
         }},
        {"crop 7 changes nothing", "DoCrop=7\r\n", [this] {
             // DoCrop=7 checks no crop choice and leaves the anchor at 2, the selection made
             // before the load.
             EXPECT_FALSE(Checked(IDC_FIT_CROP));
             EXPECT_EQ(2, List(IDC_CROP_ANCHOR));
         }},
        {"rotation 9", "[Rotate]\r\nRotate=9\r\n", [this] { EXPECT_EQ(CB_ERR, List(IDC_ROTATION)); }},
        {"pattern -1", "[File Names]\r\nName=-1\r\n",
         [this] { EXPECT_EQ(CB_ERR, List(IDC_NAME_PATTERN)); }},
        {"any non-zero check value checks", "EnableWidth=2\r\nEnableHeight=-1\r\n[File Names]\r\nExploreFiles=7\r\n",
         [this] {
             // Any non-zero value checks a box, including 2, -1 and 7.
             EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(hwnd, IDC_WIDTH_ON));
             EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(hwnd, IDC_HEIGHT_ON));
             EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(hwnd, IDC_EXPLORE_FILES));
         }},
        {"both fitting choices", "DoNothing=1\r\nDoStretch=1\r\n", [this] {
             // The file can check both fitting choices at once. Nothing on load picks one of them.
             EXPECT_TRUE(Checked(IDC_FIT_NOTHING));
             EXPECT_TRUE(Checked(IDC_FIT_STRETCH));
         }},
        {"percent after a number", "Width=50%\r\n", [this] { EXPECT_EQ("50", Text(IDC_WIDTH)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dlg.ResetSettings();
        // The anchor is preselected at 2 so the "crop 7" case can show the load left it alone.
        Select(IDC_CROP_ANCHOR, 2);
        std::string path = File("odd.oxs");
        // Each case overwrites the same file, so nothing from the previous case remains in it.
        testutil::WriteFileBytes(path, std::string("[Resize]\r\nEnableResize=1\r\n") + c.lines);
        dlg.LoadSettings(path.c_str());
        c.check();
    }
}

// For each file without settings, the controls must equal the snapshot taken before, and
// m_updating must keep whatever value it had.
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
        // Both m_updating values are tried, so a load that forced it either way would show up.
        for (BOOL updating : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (updating ? ", handlers off" : ", handlers on"));
            std::string path = File("none.oxs");
            DeleteFileA(path.c_str());
            if (c.write) {
                testutil::WriteFileBytes(path, c.bytes);
            }
            dlg.m_updating = updating;
            dlg.LoadSettings(path.c_str());
            // LoadSettings must restore m_updating to the value it found, whether 0 or 1.
            EXPECT_EQ(updating, dlg.m_updating);
            EXPECT_EQ(before, Controls());
        }
    }
}

// Loading a file runs the chain again. Sizes too large for the edits are held to bounds: a 100x1
// image asked for width 2000000000, with the aspect kept, comes out 10000 wide and 100 tall, and a
// border of 1000000000 adds 100 on each side.
TEST_F(SettingsDialog, LoadReRunsTheChainAndFileValuesStayInsideItsBounds)
{
    ASSERT_EQ(1, LoadImage(PlainImage(100, 1, RGB(200, 10, 10))));
    ASSERT_TRUE(dlg.m_finalImage);
    // The baseline keeps the image at its loaded width of 100.
    EXPECT_EQ(100u, dlg.m_finalImage->columns());
    std::string path = File();
    // Sizes no numeric edit would let through.
    testutil::WriteFileBytes(path, "[Resize]\r\nEnableResize=1\r\nEnableWidth=1\r\nWidth=2000000000\r\n"
                                   "EnableHeight=0\r\nHeight=-1\r\nDoNothing=1\r\n"
                                   "[Border]\r\nEnableBorder=1\r\nWidth=1000000000\r\n"
                                   "[Image]\r\nHue=100\r\nSaturation=100\r\nLightness=100\r\n");
    dlg.LoadSettings(path.c_str());
    ASSERT_TRUE(dlg.m_finalImage);
    // 10000 columns plus a 100-pixel border on each side gives 10200, and 100 rows plus the same
    // border gives 300.
    EXPECT_EQ(10000u + 200u, dlg.m_finalImage->columns());
    EXPECT_EQ(100u + 200u, dlg.m_finalImage->rows());

    testutil::WriteFileBytes(path, "[Resize]\r\nEnableResize=1\r\nEnableWidth=1\r\nWidth=20\r\nEnableHeight=0\r\n"
                                   "[Image]\r\nHue=100\r\nSaturation=100\r\nLightness=100\r\n");
    dlg.LoadSettings(path.c_str());
    ASSERT_TRUE(dlg.m_finalImage);
    // The second file has no Border section, so the border is off and the width is exactly the 20
    // asked for.
    EXPECT_EQ(20u, dlg.m_finalImage->columns());
}

// The Save and Load commands through the real file dialogs.
class SettingsCommands : public SettingsDialog {
protected:
    // Answers the dialogs in turn: a file dialog gets name typed and OK (or Cancel when name is
    // empty), a message box the button given. Returns the texts of the message boxes seen.
    std::vector<std::string> Run(bool save, std::vector<std::string> names, int boxAnswer)
    {
        // boxes collects the text of each message box seen, in order.
        std::vector<std::string> boxes;
        // fileDialogs counts the file dialogs answered, to index names and to check against
        // names.size() at the end.
        size_t fileDialogs = 0;
        // The answerer calls this for each window that becomes active while the command runs.
        testutil::ModalAnswerer answerer([&](HWND dialog) {
            // The main dialog itself is activated again when a dialog over it closes.
            if (dialog == hwnd)
                return;
            // The file name box is looked up as the combo box first and then as the edit control.
            // A window with neither is taken to be a message box.
            HWND nameBox = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
            if (!nameBox) {
                char text[kPathCapacity + 64] = "";
                // 0xFFFF is the control id a message box gives its text.
                GetDlgItemTextA(dialog, 0xFFFF, text, sizeof(text));
                boxes.push_back(text);
                // The button is posted, not sent, so the dialog closes from its own message loop
                // after this callback returns.
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(boxAnswer, BN_CLICKED), 0);
                return;
            }
            char folder[kPathCapacity] = "";
            ::SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof(folder), reinterpret_cast<LPARAM>(folder));
            folders.push_back(folder);
            // When names runs out, the dialog gets an empty name and is cancelled.
            std::string name = fileDialogs < names.size() ? names[fileDialogs] : "";
            ++fileDialogs;
            if (name.empty()) {
                PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return;
            }
            SetWindowTextA(nameBox, name.c_str());
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        // handled is passed by reference, as a message handler expects. Its value is not checked.
        BOOL handled = TRUE;
        if (save)
            dlg.OnSaveSettings(BN_CLICKED, IDC_SAVE_SETTINGS, nullptr, handled);
        else
            dlg.OnLoadSettings(BN_CLICKED, IDC_LOAD_SETTINGS, nullptr, handled);
        // Every name given must have been used by a file dialog. No dialog may be skipped.
        EXPECT_EQ(names.size(), fileDialogs);
        return boxes;
    }

    // The folders the file dialogs opened in.
    std::vector<std::string> folders;
};

// Saving over an existing file asks before writing. "No" returns to the file dialog, and "Yes"
// overwrites the file.
TEST_F(SettingsCommands, SaveOverAnExistingFileAsksFirst)
{
    const std::string path = File("mine.txt");
    const std::string original = "[Notes]\r\nkeep=me\r\n";
    testutil::WriteFileBytes(path, original);

    // "No" goes back to the file dialog; cancelling it then leaves the file as it was.
    std::vector<std::string> boxes = Run(true, {path, ""}, IDNO);
    // The single question comes from the first name. The second, empty name cancels the file
    // dialog.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, boxes[0].find(path + " already exists."));
    // Without a "Yes", the existing file's bytes stay exactly as written.
    EXPECT_EQ(original, testutil::ReadFileBytes(path));

    // With "Yes", the file is overwritten with the main settings.
    boxes = Run(true, {path}, IDYES);
    EXPECT_EQ(1u, boxes.size());
    EXPECT_NE(std::string::npos, testutil::ReadFileBytes(path).find("EnableResize"));

    // A new file is written without a question.
    const std::string fresh = File("fresh.oxs");
    // IDNO is passed but never used: a new file raises no question.
    boxes = Run(true, {fresh}, IDNO);
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(std::string::npos, testutil::ReadFileBytes(fresh).find("EnableResize"));
}

TEST_F(SettingsCommands, LoadReadsTheChosenFile)
{
    const std::string path = File("chosen.oxs");
    testutil::WriteFileBytes(path, "[Resize]\r\nEnableResize=1\r\nWidth=77\r\n");
    // Load asks no question. The chosen file's values reach the controls.
    EXPECT_TRUE(Run(false, {path}, IDNO).empty());
    EXPECT_TRUE(Checked(IDC_RESIZE));
    EXPECT_EQ("77", Text(IDC_WIDTH));
}

// The file dialogs open in the Settings folder beside the program when that folder exists.
// Otherwise they open in the program's own folder.
TEST_F(SettingsCommands, FileDialogsOpenInTheSettingsFolderOrElseBesideTheProgram)
{
    char settings[kPathCapacity], program[kPathCapacity];
    ASSERT_TRUE(PathBesideProgram("Settings", settings, sizeof(settings)));
    ASSERT_TRUE(PathBesideProgram("", program, sizeof(program)));
    std::string programFolder = program;
    programFolder.pop_back(); // the dialog names a folder without its final separator
    // Started from elsewhere, as a build's program is.
    TempTree elsewhere;
    char current[kPathCapacity] = "";
    ::GetCurrentDirectoryA(sizeof(current), current);
    // The current directory is moved to a temporary folder, so the dialogs cannot fall back on the
    // folder the tests started in.
    ASSERT_TRUE(::SetCurrentDirectoryA(elsewhere.Path("").c_str()));
    ::RemoveDirectoryA(settings);
    // The Settings folder is removed before the loop and created only on its second pass.
    for (bool made : {false, true}) {
        SCOPED_TRACE(made ? "with the folder" : "without it");
        if (made)
            ASSERT_TRUE(::CreateDirectoryA(settings, nullptr));
        folders.clear();
        // Both dialogs are cancelled at once. Only the folders they opened in are recorded.
        Run(true, {""}, IDNO);
        Run(false, {""}, IDNO);
        const std::string expected = made ? std::string(settings) : programFolder;
        // Save and Load must each have opened in the expected folder.
        EXPECT_EQ((std::vector<std::string>{expected, expected}), folders);
    }
    ::RemoveDirectoryA(settings);
    ::SetCurrentDirectoryA(current);
}

} // namespace
} // namespace chaintest
