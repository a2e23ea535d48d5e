// The main window fixture: the dialog opened modeless from template 129, its settings file and
// view value removed around each test.
#include "tests/mainwindow/MainWindowFixture.h"

#include "app/ProgramPath.h"
#include "app/ViewValue.h"
#include "controls/FlatButton.h"
#include "shellbrowser/Pidl.h"
#include "tests/support/TestImages.h"
#include "tests/support/WindowTest.h"

#include <commctrl.h>
#include <shlobj.h>

namespace mainwindow {

namespace {

// Opens the key with KEY_SET_VALUE only and deletes the "View" value in it; when the key is absent
// nothing is done, so this can run before any test has written there.
void RemoveViewValue()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kViewKeyPath, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, "View");
        RegCloseKey(key);
    }
}

} // namespace

// Encodes the quadrant image as PNG in memory and copies the blob into a string for MakeFile; the
// string is built from data and length, so zero bytes inside the PNG are kept.
std::string PngBytes(size_t width, size_t height)
{
    Magick::Image image = testimages::QuadrantImage(width, height);
    image.magick("PNG");
    Magick::Blob blob;
    image.write(&blob);
    return std::string(static_cast<const char*>(blob.data()), blob.length());
}

static std::string MarkOf(const std::unique_ptr<Magick::Image>& stage)
{
    // "-" marks a stage with no image at all, so it cannot be taken for the empty mark of an image
    // copied from the source.
    return stage ? stage->attribute("ombrix:mark") : std::string("-");
}

std::string StageMarks(const CMainDialog& dialog)
{
    return MarkOf(dialog.m_resizedImage) + "," + MarkOf(dialog.m_borderedImage) + "," + MarkOf(dialog.m_finalImage);
}

// Dereferences all three stages unchecked: an image must be focused first, as the tests do after
// FocusItem and a check of m_finalImage.
void MarkStages(CMainDialog& dialog)
{
    dialog.m_resizedImage->attribute("ombrix:mark", "R");
    dialog.m_borderedImage->attribute("ombrix:mark", "B");
    dialog.m_finalImage->attribute("ombrix:mark", "F");
}

void MainWindowTest::SetUp()
{
    // The shell allocator is fetched once for the process and kept in the global.
    if (!g_shellMalloc)
        SHGetMalloc(&g_shellMalloc);
    StartFlatButtons();
    char path[kPathCapacity];
    ASSERT_TRUE(PathBesideProgram("settings.oxs", path, sizeof(path)));
    m_settingsPath = path;
    // Only a file a test run left behind is ever here.
    DeleteFileA(m_settingsPath.c_str());
    RemoveViewValue();
}

void MainWindowTest::TearDown()
{
    // The window goes first, then the temporary folder; the settings file is deleted last, since
    // Exit writes it.
    Close();
    m_tree.reset();
    DeleteFileA(m_settingsPath.c_str());
    RemoveViewValue();
}

bool MainWindowTest::Open()
{
    // Any open window is closed first, so m_dialog holds one window at most; the pump lets the
    // start-up messages run before the test looks.
    Close();
    m_dialog = std::make_unique<CMainDialog>();
    if (!m_dialog->Create(nullptr))
        return false;
    ::ShowWindow(m_dialog->m_hWnd, SW_SHOW);
    testutil::PumpMessages();
    return true;
}

void MainWindowTest::Close()
{
    // Also called with no dialog, or with one whose window Exit already ended; the pump lets the
    // destroy messages run before the object is freed.
    if (m_dialog && m_dialog->m_hWnd)
        m_dialog->DestroyWindow();
    testutil::PumpMessages();
    m_dialog.reset();
}

int MainWindowTest::SelectFolder(const std::string& folder)
{
    // The item list may be null for a path the shell cannot parse; it is passed on as it is, and
    // only a non-null one is freed.
    LPITEMIDLIST list = ILCreateFromPathA(folder.c_str());
    m_dialog->OnFolderSelected(nullptr, 1, list, folder.c_str());
    if (list)
        ILFree(list);
    return static_cast<int>(::SendMessageA(m_dialog->m_fileList.m_hWnd, LVM_GETITEMCOUNT, 0, 0));
}

void MainWindowTest::FocusItem(int index)
{
    LVITEMA item = {};
    item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    // Focused and selected are set together; the pump then lets the notifications, and the load
    // they start, finish before returning.
    item.state = LVIS_FOCUSED | LVIS_SELECTED;
    ::SendMessageA(m_dialog->m_fileList.m_hWnd, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&item));
    testutil::PumpMessages();
}

void MainWindowTest::Click(int id, bool check)
{
    ::CheckDlgButton(m_dialog->m_hWnd, id, check ? BST_CHECKED : BST_UNCHECKED);
    Command(id, BN_CLICKED);
}

void MainWindowTest::Command(int id, WORD code)
{
    ::SendMessageA(m_dialog->m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
    testutil::PumpMessages();
}

std::string MainWindowTest::Text(int id) const
{
    char text[kPathCapacity] = "";
    ::GetWindowTextA(Item(id), text, sizeof(text));
    return text;
}

void MainWindowTest::MakeImageFolder()
{
    m_tree = std::make_unique<TempTree>();
    // MakeImageFolder lists three of the four files, including c.png, which does not load as a
    // picture; notes.txt stays out.
    m_tree->MakeFile("a.png", PngBytes(64, 48));
    m_tree->MakeFile("b.png", PngBytes(40, 40));
    m_tree->MakeFile("c.png", "not a picture at all");
    m_tree->MakeFile("notes.txt", "text");
}

} // namespace mainwindow
