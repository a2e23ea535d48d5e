/*
 * Checks CFolderBrowseDialog in two ways. The browse callback is called directly against a hidden
 * recorder window that logs the selection and status requests it receives. The real browser is
 * also run modally over a host window, with an answerer that reads what it shows and then presses
 * a button. The recorder log g_requests is shared by every callback test and is emptied by each
 * BrowserRecorder constructor, so a recorder must be built before the callback calls whose
 * requests a case counts.
 */
#include "controls/FolderBrowseDialog.h"
#include "base/CodePage.h"
#include "base/TextBuffer.h"
#include "tests/support/Gtest.h"
#include "tests/support/TempTree.h"
#include "tests/support/WindowTest.h"

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

// A stand-in for the browser window: it notes the selection and status requests it gets.
struct BrowserRequest {
    // The browser message that was received, one of the two that RecorderProc logs.
    UINT message;
    WPARAM wParam;
    // A copy of the string that lParam pointed to, taken when the message arrived, so the caller's
    // buffer may go away afterwards.
    std::string text;
};
// Appended to by RecorderProc and cleared by each BrowserRecorder, so its size counts only the
// requests made since the latest recorder was built.
std::vector<BrowserRequest> g_requests;

LRESULT CALLBACK RecorderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == BFFM_SETSELECTIONA || msg == BFFM_SETSTATUSTEXTA) {
        // The lParam of both logged messages is read as a char string and copied on the spot;
        // returning 0 keeps them away from DefWindowProcA.
        g_requests.push_back({msg, wParam, reinterpret_cast<const char*>(lParam)});
        return 0;
    }
    // Every other message, including those of window creation, gets default handling so the popup
    // can be created and destroyed normally.
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

class BrowserRecorder {
public:
    BrowserRecorder()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = RecorderProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "OmbrixBrowserRecorder";
        // The return value is ignored: a second registration of the same class fails once the
        // class exists, and later recorders reuse the first one.
        RegisterClassA(&wc);
        // An unowned popup without WS_VISIBLE, so it is never shown; it only serves as the target
        // window of the callback.
        m_hwnd = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        g_requests.clear();
    }
    ~BrowserRecorder() { DestroyWindow(m_hwnd); }
    HWND hwnd() const { return m_hwnd; }

private:
    HWND m_hwnd = nullptr;
};

// The item list of a path, freed at the end of the scope.
class ItemList {
public:
    explicit ItemList(const std::string& path)
    {
        std::u16string wide;
        // If the conversion fails, m_list stays null, no parse is attempted and ok() reports
        // false; the HRESULT of the parse is not checked either, so ok() is the only success test.
        if (codepage::ToWide(path.c_str(), wide))
            SHParseDisplayName(reinterpret_cast<LPCWSTR>(wide.c_str()), nullptr, &m_list, 0, nullptr);
    }
    // Gives the item list of a shell special folder; CSIDL_DRIVES is a virtual folder with no
    // file-system path.
    explicit ItemList(int csidl) { SHGetSpecialFolderLocation(nullptr, csidl, &m_list); }
    ~ItemList() { CoTaskMemFree(m_list); }
    // The item list pointer is passed as the LPARAM that the callback receives with
    // BFFM_SELCHANGED.
    LPARAM param() const { return reinterpret_cast<LPARAM>(m_list); }
    bool ok() const { return m_list != nullptr; }

private:
    LPITEMIDLIST m_list = nullptr;
};

TEST(FolderBrowseCallback, StartFolderIsSelectedOnlyWhenItIsAnExistingFolder)
{
    TempTree tree;
    tree.MakeFolder("photos");
    tree.MakeFile("photo.jpg");
    std::string folder = tree.Path("photos");
    std::string file = tree.Path("photo.jpg");
    std::string missing = tree.Path("gone");
    // The start strings are kept in locals because the cases hold only their c_str() pointers,
    // which must stay valid for the whole loop.
    struct Case {
        const char* name;
        const char* start;
        bool selected;
    } cases[] = {
        {"folder", folder.c_str(), true},
        {"drive root", "C:\\", true},
        {"file", file.c_str(), false},
        {"nothing there", missing.c_str(), false},
        {"no start folder", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder for each case empties g_requests, so the count below covers only this
        // case's single callback call.
        BrowserRecorder browser;
        EXPECT_EQ(0, CFolderBrowseDialog::BrowseCallbackProc(browser.hwnd(), BFFM_INITIALIZED, 0,
                                                            reinterpret_cast<LPARAM>(c.start)));
        // ASSERT ends the case before g_requests[0] is read when no request was made.
        ASSERT_EQ(c.selected ? 1u : 0u, g_requests.size());
        if (c.selected) {
            EXPECT_EQ(UINT(BFFM_SETSELECTIONA), g_requests[0].message);
            EXPECT_EQ(WPARAM(TRUE), g_requests[0].wParam); // the parameter is a path
            EXPECT_EQ(c.start, g_requests[0].text);
        }
    }
}

// Of the four calls, only the real folder's selection change should set status text. The virtual
// Computer item, a null item list and a validation failure must each send nothing.
TEST(FolderBrowseCallback, SelectionShowsAFoldersPathAndLeavesVirtualItemsAlone)
{
    TempTree tree;
    tree.MakeFolder("photos");
    std::string folder = tree.Path("photos");
    ItemList folderItem(folder);
    ItemList computer(CSIDL_DRIVES);
    ASSERT_TRUE(folderItem.ok());
    ASSERT_TRUE(computer.ok());

    BrowserRecorder browser;
    EXPECT_EQ(0, CFolderBrowseDialog::BrowseCallbackProc(browser.hwnd(), BFFM_SELCHANGED, folderItem.param(), 0));
    EXPECT_EQ(0, CFolderBrowseDialog::BrowseCallbackProc(browser.hwnd(), BFFM_SELCHANGED, computer.param(), 0));
    EXPECT_EQ(0, CFolderBrowseDialog::BrowseCallbackProc(browser.hwnd(), BFFM_SELCHANGED, 0, 0));
    EXPECT_EQ(0, CFolderBrowseDialog::BrowseCallbackProc(browser.hwnd(), BFFM_VALIDATEFAILEDA, 0, 0));
    ASSERT_EQ(1u, g_requests.size());
    EXPECT_EQ(UINT(BFFM_SETSTATUSTEXTA), g_requests[0].message);
    // Compared case-insensitively because the shell may report the path with different letter
    // case.
    EXPECT_EQ(0, lstrcmpiA(folder.c_str(), g_requests[0].text.c_str()));
}

BOOL CALLBACK AddChildText(HWND child, LPARAM param)
{
    // Room for MAX_PATH * 2 chars; longer window texts are cut by GetWindowTextA.
    char text[MAX_PATH * 2] = {};
    GetWindowTextA(child, text, sizeof(text));
    reinterpret_cast<std::vector<std::string>*>(param)->push_back(text);
    // TRUE keeps the enumeration going over every child.
    return TRUE;
}

BOOL CALLBACK FindTree(HWND child, LPARAM param)
{
    char name[32] = {};
    // A 32-char buffer is enough for the tree view class name being matched.
    GetClassNameA(child, name, sizeof(name));
    if (lstrcmpiA(name, WC_TREEVIEWA) != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = child;
    // FALSE stops EnumChildWindows at the first tree view found.
    return FALSE;
}

// The text of the item the browser's tree has selected.
std::string SelectedFolderName(HWND browser)
{
    HWND tree = nullptr;
    EnumChildWindows(browser, FindTree, reinterpret_cast<LPARAM>(&tree));
    // With no tree view or no selected item, the result is an empty string.
    HTREEITEM item = tree ? TreeView_GetSelection(tree) : nullptr;
    if (!item)
        return std::string();
    char text[MAX_PATH * 2] = {};
    TVITEMA entry = {};
    entry.mask = TVIF_TEXT;
    entry.hItem = item;
    entry.pszText = text;
    entry.cchTextMax = sizeof(text);
    // TVM_GETITEMA fills text through entry.pszText, cut at cchTextMax.
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    return text;
}

// Every text shown by the browser's child windows.
std::vector<std::string> ChildTexts(HWND dialog)
{
    std::vector<std::string> texts;
    EnumChildWindows(dialog, AddChildText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

class FolderBrowse : public ::testing::Test {
protected:
    // What one Run saw: Browse's return value, the path buffer afterwards, how many modal windows
    // were answered, the browser's owner and its child window texts.
    struct Seen {
        bool result = false;
        std::string path;
        int dialogs = 0;
        std::string title;
        HWND owner = nullptr;
        std::vector<std::string> texts;
    };

    // Runs the browser over the host window; the answerer notes what it shows, then presses button.
    // With a folder name, it first waits for the browser to select that folder: on a busy machine the
    // start folder's selection can come after the browser is shown.
    Seen Run(CFolderBrowseDialog& dialog, int button, const std::string& selected = std::string())
    {
        Seen seen;
        dialog.m_owner = host.hwnd();
        // Pre-filled so a test can tell whether Browse overwrote or emptied the buffer.
        char path[kPathCapacity] = "left over";
        testutil::ModalAnswerer answerer([&](HWND browser) {
            if (!selected.empty())
                testutil::PumpUntil([&] { return SelectedFolderName(browser) == selected; });
            seen.owner = GetWindow(browser, GW_OWNER);
            seen.texts = ChildTexts(browser);
            // Posted rather than sent, so the browser handles the click from its own message loop
            // after this lambda has returned.
            PostMessageA(browser, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
        seen.result = dialog.Browse(path, sizeof(path));
        seen.dialogs = answerer.answered();
        seen.path = path;
        return seen;
    }

    // True only when some child text matches the whole of text, ignoring case.
    static bool Shows(const Seen& seen, const std::string& text)
    {
        for (const std::string& shown : seen.texts)
            if (lstrcmpiA(shown.c_str(), text.c_str()) == 0)
                return true;
        return false;
    }

    // The 500 x 400 host is set as the browser's owner by Run.
    testutil::HostWindow host{500, 400};
    TempTree tree;
};

TEST_F(FolderBrowse, CancelGivesFalseAndAnEmptyPath)
{
    CFolderBrowseDialog dialog;
    dialog.m_title = "Choose a folder for saved of the transformed files";
    Seen seen = Run(dialog, IDCANCEL);
    EXPECT_EQ(1, seen.dialogs);
    EXPECT_EQ(host.hwnd(), seen.owner);
    // Run collects the browser's child texts, so the title is expected to appear as one of them.
    EXPECT_TRUE(Shows(seen, dialog.m_title));
    EXPECT_FALSE(seen.result);
    // The buffer held "left over" before Browse ran, so an empty result shows that cancelling
    // clears it.
    EXPECT_EQ("", seen.path);
}

TEST_F(FolderBrowse, StartFolderIsSelectedShownAndChosen)
{
    tree.MakeFolder("out");
    std::string folder = tree.Path("out");
    CFolderBrowseDialog dialog;
    ASSERT_TRUE(dialog.SetInitialFolder(folder.c_str()));
    EXPECT_EQ(folder, dialog.m_initialFolder);
    EXPECT_NE(folder.c_str(), dialog.m_initialFolder); // a copy of its own
    // Wine's browser ignores the first path selection of a process whose shell has parsed no
    // path yet; the program itself never preselects a folder.
    ASSERT_TRUE(ItemList(folder).ok());
    // Run waits until the tree selects "out" before the answerer presses OK.
    Seen seen = Run(dialog, IDOK, "out");
    EXPECT_EQ(1, seen.dialogs);
    EXPECT_TRUE(Shows(seen, folder)); // the status line
    EXPECT_TRUE(seen.result);
    EXPECT_EQ(0, lstrcmpiA(folder.c_str(), seen.path.c_str())) << seen.path;
}

// A folder of fewer than MAX_PATH characters whose UTF-8 path takes more than MAX_PATH bytes comes
// back whole.
TEST_F(FolderBrowse, AChosenPathLongerInBytesThanInCharactersComesBackWhole)
{
    std::string omegas;
    // Each turn adds a two-byte sequence, so the name is 120 bytes long but only 60 characters.
    for (int i = 0; i < 60; ++i)
        omegas += "\xce\xa9";
    ASSERT_TRUE(tree.MakeFolder(omegas));
    ASSERT_TRUE(tree.MakeFolder(omegas + "\\" + omegas));
    const std::string folder = tree.Path(omegas + "\\" + omegas);
    // Two such names plus the temporary root must exceed MAX_PATH bytes, while staying under
    // MAX_PATH characters, for the case to test anything.
    ASSERT_GT(folder.size(), static_cast<size_t>(MAX_PATH));
    CFolderBrowseDialog dialog;
    ASSERT_TRUE(dialog.SetInitialFolder(folder.c_str()));
    ASSERT_TRUE(ItemList(folder).ok());
    // The selection awaited is the inner folder, whose name is the same as its parent's.
    Seen seen = Run(dialog, IDOK, omegas);
    EXPECT_TRUE(seen.result);
    EXPECT_EQ(folder, seen.path);
}

TEST_F(FolderBrowse, MissingStartFolderLeavesTheDefaultSelection)
{
    CFolderBrowseDialog dialog;
    ASSERT_TRUE(dialog.SetInitialFolder(tree.Path("gone").c_str()));
    Seen seen = Run(dialog, IDCANCEL);
    EXPECT_EQ(1, seen.dialogs);
    // The missing path must not appear as status text, since the callback only selects existing
    // folders.
    EXPECT_FALSE(Shows(seen, tree.Path("gone")));
    EXPECT_FALSE(seen.result);
    // Passing null is accepted and clears the stored start folder back to null.
    EXPECT_TRUE(dialog.SetInitialFolder(nullptr));
    EXPECT_EQ(nullptr, dialog.m_initialFolder);
}

} // namespace
