#include "base/TextBuffer.h"
#include "controls/FileDialog.h"
#include "tests/support/Gtest.h"
#include "tests/support/TempTree.h"
#include "tests/support/WindowTest.h"

#include <windows.h>
#include <dlgs.h>

#include <set>
#include <string>

namespace {

constexpr char kFilter[] = "Settings (*.oxs)\0*.oxs\0All files\0*.*\0";

// What one run of the dialog showed and gave back.
struct Seen {
    std::string title;
    std::string name;
    RECT dialog = {};
    RECT owner = {};
    int dialogs = 0; // distinct dialogs that opened (activation may come more than once)
    BOOL result = FALSE;
    std::string file; // the buffer afterwards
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

    // Runs ChooseFile from start over a large owner; the answerer notes what the dialog shows, then
    // presses button.
    Seen Run(const std::string& start, bool open, int button)
    {
        Seen seen;
        char file[kPathCapacity];
        CopyBounded(file, sizeof(file), start.c_str());
        testutil::HostWindow owner(900, 700);
        std::set<HWND> opened;
        testutil::ModalAnswerer answerer([&](HWND dialog) {
            opened.insert(dialog);
            char title[64] = {};
            GetWindowTextA(dialog, title, sizeof(title));
            seen.title = title;
            seen.name = NameBox(dialog);
            GetWindowRect(dialog, &seen.dialog);
            GetWindowRect(owner.hwnd(), &seen.owner);
            PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
        seen.result = ChooseFile(GetModuleHandleA(nullptr), owner.hwnd(), file, sizeof(file), tree.root().c_str(),
                                 kFilter, "oxs", 1, open, false);
        seen.dialogs = static_cast<int>(opened.size());
        seen.file = file;
        return seen;
    }
    TempTree tree;

private:
    WCHAR m_currentDirectory[MAX_PATH] = {};
};

TEST_F(FileDialog, MissingFileStartsEmptyAndCancelReturnsZero)
{
    Seen seen = Run(tree.Path("missing.oxs"), true, IDCANCEL);
    EXPECT_EQ(0, seen.result);
    EXPECT_EQ(1, seen.dialogs);
    EXPECT_EQ("Open file", seen.title);
    EXPECT_EQ("", seen.name);
    ExpectCentred(seen);
}

TEST_F(FileDialog, ExistingFileIsPreselectedAndChosen)
{
    std::string path = tree.Path("saved.oxs");
    Seen seen = Run(path, true, IDOK);
    EXPECT_NE(0, seen.result);
    EXPECT_NE(std::string::npos, seen.name.find("saved.oxs"));
    EXPECT_EQ(0, lstrcmpiA(path.c_str(), seen.file.c_str()));
}

TEST_F(FileDialog, SaveOverExistingFileAsksNothing)
{
    std::string path = tree.Path("saved.oxs");
    Seen seen = Run(path, false, IDOK);
    EXPECT_NE(0, seen.result);
    EXPECT_EQ("Select file", seen.title);
    EXPECT_EQ(1, seen.dialogs);
    EXPECT_EQ(0, lstrcmpiA(path.c_str(), seen.file.c_str()));
}

} // namespace
