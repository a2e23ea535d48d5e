// The three Convert commands through the main window as the user gives them: the files of the
// listed folder become GIF files in the output folder.
#include "tests/mainwindow/MainWindowFixture.h"

#include "engine/FileIO.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>

#include <string>
#include <vector>

using namespace mainwindow;

namespace {

bool IsGifFile(const std::string& path)
{
    std::string bytes;
    return ReadWholeFile(path.c_str(), bytes) && bytes.compare(0, 4, "GIF8") == 0;
}

void NoExplorer(const char*) {}

} // namespace

TEST_F(MainWindowTest, ConvertCommandsWriteTheirFilesIntoTheOutputFolder)
{
    MakeImageFolder();
    m_tree->MakeFolder("sub");
    m_tree->MakeFile("sub\\d.png", PngBytes(20, 30));
    TempTree out;
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    dlg.m_openFolder = NoExplorer;
    ASSERT_EQ(SelectFolder(m_tree->root()), 3);
    ::SetWindowTextA(Item(IDC_OUTPUT_FOLDER), out.root().c_str());
    // A message box of the batch, if any, is answered; the progress dialog is left to itself.
    testutil::ModalAnswerer answerer([&](HWND modal) {
        char caption[64] = "";
        ::GetWindowTextA(modal, caption, sizeof(caption));
        if (modal != dlg.m_hWnd && std::string(caption) == "Ombrix") {
            ::PostMessageA(modal, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    });
    auto written = [&](std::initializer_list<const char*> names) {
        std::vector<std::string> found;
        for (const char* name : {"a.gif", "b.gif", "c.gif", "d.gif"})
            if (::GetFileAttributesA(out.Path(name).c_str()) != INVALID_FILE_ATTRIBUTES)
                found.push_back(name);
        std::vector<std::string> wanted(names.begin(), names.end());
        for (const std::string& name : found)
            EXPECT_TRUE(IsGifFile(out.Path(name))) << name;
        for (const std::string& name : found)
            ::DeleteFileA(out.Path(name).c_str());
        return found == wanted;
    };

    // Only the selected file; the list lives in the splitter, not among the dialog's own items.
    LVITEMA item = {};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    ::SendMessageA(dlg.m_fileList.m_hWnd, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&item));
    Command(IDC_CONVERT, BN_CLICKED);
    EXPECT_TRUE(written({"b.gif"}));
    EXPECT_EQ(dlg.m_convertCommand, ID_CONVERT_SELECTION);

    ::SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_CONVERT_ALL, 0), 0);
    testutil::PumpMessages();
    EXPECT_EQ(Text(IDC_CONVERT), "Convert All");
    EXPECT_TRUE(written({"a.gif", "b.gif"}));
    // A later click on the button's body runs the same command.
    Command(IDC_CONVERT, BN_CLICKED);
    EXPECT_TRUE(written({"a.gif", "b.gif"}));

    ::SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_CONVERT_ALL_RECURSIVELY, 0), 0);
    testutil::PumpMessages();
    EXPECT_EQ(Text(IDC_CONVERT), "Convert All Recursively");
    EXPECT_TRUE(written({"a.gif", "b.gif", "d.gif"}));
    EXPECT_TRUE(::IsWindowEnabled(dlg.m_hWnd)); // input back after each batch
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
}
