#include "engine/FileDialog.h"
#include "engine/TextBuffer.h"
#include "tests/paths/TempTree.h"
#include "tests/support/Gtest.h"
#include "tests/support/WindowTest.h"

#include <windows.h>
#include <dlgs.h>

#include <string>

namespace {

constexpr char kFilter[] = "Settings (*.oxs)\0*.oxs\0All files\0*.*\0";

struct Seen {
    std::string title;
    std::string name;
    RECT dialog = {};
    RECT owner = {};
};

// Wine's dialog settles its height after its hook has centred it, so the vertical test has a margin.
void ExpectCentred(const Seen& seen)
{
    LONG width = seen.dialog.right - seen.dialog.left;
    EXPECT_EQ(seen.owner.left + (seen.owner.right - seen.owner.left - width) / 2, seen.dialog.left);
    LONG dialogMiddle = (seen.dialog.top + seen.dialog.bottom) / 2;
    LONG ownerMiddle = (seen.owner.top + seen.owner.bottom) / 2;
    EXPECT_NEAR(ownerMiddle, dialogMiddle, 16);
}

std::string NameBox(HWND dialog)
{
    char text[kPathCapacity] = {};
    if (!GetDlgItemTextA(dialog, cmb13, text, sizeof(text)))
        GetDlgItemTextA(dialog, edt1, text, sizeof(text));
    return text;
}

class FileDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetCurrentDirectoryW(MAX_PATH, m_currentDirectory);
        tree.MakeFile("saved.oxs", "[GIF]\r\n");
    }
    // The dialog makes the chosen folder current; the tree goes away after the test.
    void TearDown() override { SetCurrentDirectoryW(m_currentDirectory); }

    // Runs ChooseFile over a large owner; the answerer notes what the dialog shows, then presses button.
    BOOL Run(char* file, bool open, int button, Seen& seen, int& dialogs)
    {
        testutil::HostWindow owner(900, 700);
        testutil::ModalAnswerer answerer([&](HWND dialog) {
            char title[64] = {};
            GetWindowTextA(dialog, title, sizeof(title));
            seen.title = title;
            seen.name = NameBox(dialog);
            GetWindowRect(dialog, &seen.dialog);
            GetWindowRect(owner.hwnd(), &seen.owner);
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
        BOOL result = ChooseFile(GetModuleHandleA(nullptr), owner.hwnd(), file, kPathCapacity, tree.root().c_str(),
                                 kFilter, "oxs", 1, open, false);
        dialogs = answerer.answered();
        return result;
    }
    TempTree tree;

private:
    WCHAR m_currentDirectory[MAX_PATH] = {};
};

TEST_F(FileDialog, MissingFileStartsEmptyAndCancelReturnsZero)
{
    char file[kPathCapacity];
    CopyBounded(file, sizeof(file), tree.Path("missing.oxs").c_str());
    Seen seen;
    int dialogs = 0;
    EXPECT_EQ(0, Run(file, true, IDCANCEL, seen, dialogs));
    EXPECT_EQ(1, dialogs);
    EXPECT_EQ("Open file", seen.title);
    EXPECT_EQ("", seen.name);
    ExpectCentred(seen);
}

TEST_F(FileDialog, ExistingFileIsPreselectedAndChosen)
{
    std::string path = tree.Path("saved.oxs");
    char file[kPathCapacity];
    CopyBounded(file, sizeof(file), path.c_str());
    Seen seen;
    int dialogs = 0;
    EXPECT_NE(0, Run(file, true, IDOK, seen, dialogs));
    EXPECT_NE(std::string::npos, seen.name.find("saved.oxs"));
    EXPECT_EQ(0, lstrcmpiA(path.c_str(), file));
}

TEST_F(FileDialog, SaveOverExistingFileAsksNothing)
{
    std::string path = tree.Path("saved.oxs");
    char file[kPathCapacity];
    CopyBounded(file, sizeof(file), path.c_str());
    Seen seen;
    int dialogs = 0;
    EXPECT_NE(0, Run(file, false, IDOK, seen, dialogs));
    EXPECT_EQ("Select file", seen.title);
    EXPECT_EQ(1, dialogs);
    EXPECT_EQ(0, lstrcmpiA(path.c_str(), file));
}

} // namespace
