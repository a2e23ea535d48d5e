// Names outside ASCII from the folder to the preview and the batch: "a.png" and "\u0101.png", and the
// folders "Omega" and "\u03a9mega", stay different files and folders all the way.
#include "tests/mainwindow/MainWindowFixture.h"

#include "engine/FileIO.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>

#include <map>
#include <string>
#include <vector>

using namespace mainwindow;

namespace {

const std::string kMacron = "\xc4\x81", kOmega = "\xce\xa9", kGrin = "\xf0\x9f\x98\x80"; // ā Ω U+1F600

void NoExplorer(const char*) {}

// The logical screen width of a GIF file, 0 when it is none.
int GifWidth(const std::string& path)
{
    std::string bytes;
    if (!ReadWholeFile(path.c_str(), bytes) || bytes.size() < 10 || bytes.compare(0, 4, "GIF8") != 0)
        return 0;
    return static_cast<unsigned char>(bytes[6]) | static_cast<unsigned char>(bytes[7]) << 8;
}

} // namespace

TEST_F(MainWindowTest, NamesOutsideAsciiStayTheirOwnFilesFromListToBatch)
{
    ASSERT_EQ(65001u, GetACP());
    m_tree = std::make_unique<TempTree>();
    const std::string folder = kOmega + "mega";
    ASSERT_TRUE(m_tree->MakeFolder("Omega"));
    ASSERT_TRUE(m_tree->MakeFolder(folder));
    m_tree->MakeFile("Omega\\a.png", PngBytes(11, 11));
    // Each file its own width, so that every result tells which file it came from.
    const std::map<std::string, int> widths = {{"a", 64}, {kMacron, 40}, {kGrin, 24}};
    for (const auto& w : widths)
        m_tree->MakeFile(folder + "\\" + w.first + ".png", PngBytes(w.second, 16));
    TempTree out;
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    dlg.m_openFolder = NoExplorer;

    // The other folder lists its own single file.
    ASSERT_EQ(1, SelectFolder(m_tree->Path("Omega")));
    ASSERT_EQ(3, SelectFolder(m_tree->Path(folder)));
    EXPECT_EQ(m_tree->Path(folder), dlg.m_currentFolder);

    // Every row names a file of its own, and focusing it previews that file.
    const HWND list = dlg.m_fileList.m_hWnd;
    std::map<std::string, int> rows;
    for (int i = 0; i < 3; ++i) {
        char text[MAX_PATH] = "";
        LVITEMA cell = {};
        cell.pszText = text;
        cell.cchTextMax = sizeof(text);
        ::SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&cell));
        rows[text] = i;
    }
    ASSERT_EQ(3u, rows.size());
    for (const auto& w : widths) {
        const std::string name = w.first + ".png";
        SCOPED_TRACE(name);
        ASSERT_EQ(1u, rows.count(name));
        FocusItem(rows[name]);
        EXPECT_EQ(m_tree->Path(folder + "\\" + name), dlg.m_currentFile);
        ASSERT_TRUE(dlg.m_sourceImage);
        EXPECT_EQ(static_cast<size_t>(w.second), dlg.m_sourceImage->columns());
    }

    ::SetWindowTextA(Item(IDC_OUTPUT_FOLDER), out.root().c_str());
    testutil::ModalAnswerer answerer([&](HWND modal) {
        char caption[64] = "";
        ::GetWindowTextA(modal, caption, sizeof(caption));
        if (modal != dlg.m_hWnd && std::string(caption) == "Ombrix")
            ::PostMessageA(modal, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // Each output file, by the width of its picture; the files are removed afterwards.
    auto written = [&] {
        std::map<std::string, int> found;
        for (const auto& w : widths) {
            const std::string path = out.Path(w.first + ".gif");
            if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES)
                found[w.first] = GifWidth(path);
            ::DeleteFileA(path.c_str());
        }
        return found;
    };

    // The selection of the one row "ā.png" converts that file alone.
    LVITEMA none = {};
    none.stateMask = LVIS_SELECTED;
    ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    FocusItem(rows[kMacron + ".png"]);
    Command(IDC_CONVERT, BN_CLICKED);
    EXPECT_EQ((std::map<std::string, int>{{kMacron, 40}}), written());

    ::SendMessageA(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(ID_CONVERT_ALL, 0), 0);
    testutil::PumpMessages();
    EXPECT_EQ(widths, written());
}
