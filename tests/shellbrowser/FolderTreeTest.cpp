// The folder tree pane on a real tree control and the real shell, over a temporary folder tree
// reached through the desktop's "/" item.
#include "tests/shellbrowser/TreeFixture.h"

#include "shellbrowser/ComRef.h"
#include "shellbrowser/Pidl.h"
#include "tests/shellbrowser/ShellSupport.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <cstring>
#include <fstream>

using namespace treetest;
using testutil::PumpMessages;

namespace {

std::vector<std::string> Sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

// root: a/ (sub/, .hidden/, three files), b/ (a file only), a file of its own.
void MakeFolders(const TempTree& tree)
{
    tree.MakeFolder("a");
    tree.MakeFolder("a\\sub");
    tree.MakeFolder("a\\.hidden");
    tree.MakeFile("a\\x.txt");
    tree.MakeFile("a\\y.jpg");
    tree.MakeFile("a\\z");
    tree.MakeFolder("b");
    tree.MakeFile("b\\only.gif");
    tree.MakeFile("top.png");
}

HCURSOR g_cursorAtInsert = nullptr;
WNDPROC g_treeProc = nullptr;

LRESULT CALLBACK CursorAtInsert(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == TVM_INSERTITEMA)
        g_cursorAtInsert = GetCursor();
    return CallWindowProcA(g_treeProc, hWnd, uMsg, wParam, lParam);
}

// A click on the expand or collapse box of item, as the user makes it.
void ClickButton(PaneHost& host, HTREEITEM item)
{
    RECT line = {};
    std::memcpy(&line, &item, sizeof(item));
    ASSERT_TRUE(SendMessageA(host.tree(), TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&line)));
    TVHITTESTINFO hit = {};
    hit.pt.y = (line.top + line.bottom) / 2;
    for (hit.pt.x = line.left; hit.pt.x < line.right; ++hit.pt.x) {
        SendMessageA(host.tree(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if ((hit.flags & TVHT_ONITEMBUTTON) && hit.hItem == item)
            break;
    }
    ASSERT_LT(hit.pt.x, line.right) << "no button on the item's line";
    // The test owner's map answers NM_CLICK, which would keep the tree from its own handling.
    CWindowImplRoot<CWindow>* owner = host.pane.m_owner;
    host.pane.m_owner = nullptr;
    const LPARAM at = MAKELPARAM(hit.pt.x, hit.pt.y);
    PostMessageA(host.tree(), WM_LBUTTONUP, 0, at);
    SendMessageA(host.tree(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PumpMessages();
    host.pane.m_owner = owner;
}

TEST(FolderTree, PaneHoldsATreeOfTheGivenStyleThatFillsIt)
{
    PaneHost host;
    ASSERT_NE(nullptr, host.tree());
    EXPECT_EQ(host.pane.m_hWnd, GetParent(host.tree()));
    char cls[32] = "";
    GetClassNameA(host.tree(), cls, sizeof(cls));
    EXPECT_STREQ(WC_TREEVIEWA, cls);
    // A tab stop, so that Tab reaches the tree.
    EXPECT_EQ(0x56000027u | WS_TABSTOP, static_cast<DWORD>(GetWindowLongPtrA(host.tree(), GWL_STYLE)));
    EXPECT_TRUE(GetWindowLongPtrA(host.tree(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT pane = {};
    RECT tree = {};
    host.pane.GetClientRect(&pane);
    GetWindowRect(host.tree(), &tree);
    EXPECT_EQ(pane.right, tree.right - tree.left);
    EXPECT_EQ(pane.bottom, tree.bottom - tree.top);
    host.pane.MoveWindow(0, 0, 200, 150);
    host.pane.GetClientRect(&pane);
    GetWindowRect(host.tree(), &tree);
    EXPECT_EQ(pane.right, tree.right - tree.left);
    EXPECT_EQ(pane.bottom, tree.bottom - tree.top);
}

TEST(FolderTree, StartUpExpandsAndSelectsTheFirstDesktopFolder)
{
    PaneHost host;
    host.pane.InitFolderTree();
    PumpMessages();
    auto first = reinterpret_cast<HTREEITEM>(SendMessageA(host.tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(host.State(first) & TVIS_EXPANDED);
    EXPECT_EQ(first, reinterpret_cast<HTREEITEM>(SendMessageA(host.tree(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
    EXPECT_NE(nullptr, reinterpret_cast<HIMAGELIST>(SendMessageA(host.tree(), TVM_GETIMAGELIST, TVSIL_NORMAL, 0)));
    EXPECT_NE(nullptr, host.FindChild(TVI_ROOT, "/"));
    // The listener hears of the first item once, with a list of the same folder.
    ASSERT_EQ(1u, host.listener.calls.size());
    const auto& call = host.listener.calls[0];
    EXPECT_EQ(host.pane.m_hWnd, call.sender);
    EXPECT_EQ(1, call.count);
    ASSERT_TRUE(call.hadList);
    const TreeItemData* record = host.Record(first);
    ASSERT_NE(nullptr, record);
    char expected[MAX_PATH] = "";
    ASSERT_TRUE(GetItemDisplayName(record->m_parentFolder, record->m_relPidl, SHGDN_FORPARSING, expected));
    EXPECT_EQ(expected, call.path);
}

TEST(FolderTree, ShowsFoldersOnlyWithTheirExpandButtons)
{
    TempTree temp;
    MakeFolders(temp);
    PaneHost host;
    HTREEITEM root = host.OpenPath(temp.root());
    ASSERT_NE(nullptr, root) << temp.root();
    host.Expand(root);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), Sorted(host.ChildTexts(root)));
    HTREEITEM a = host.FindChild(root, "a");
    HTREEITEM b = host.FindChild(root, "b");
    EXPECT_EQ(1, host.ChildrenFlag(a));
    // Neither the hidden folder nor a plain file is shown.
    host.Expand(a);
    EXPECT_EQ(std::vector<std::string>{"sub"}, host.ChildTexts(a));
    EXPECT_TRUE(host.State(a) & TVIS_EXPANDED);
    // Folders that hold no folders lose their button once they have been looked into.
    HTREEITEM sub = host.FindChild(a, "sub");
    host.Expand(sub);
    host.Expand(b);
    EXPECT_EQ(0, host.ChildrenFlag(sub));
    EXPECT_EQ(0, host.ChildrenFlag(b));
    EXPECT_TRUE(host.ChildTexts(b).empty());
    // Each record names its item inside its folder and from the desktop.
    const TreeItemData* record = host.Record(sub);
    ASSERT_NE(nullptr, record);
    char path[MAX_PATH] = "";
    ASSERT_TRUE(GetItemDisplayName(record->m_parentFolder, record->m_relPidl, SHGDN_FORPARSING, path));
    EXPECT_STREQ(temp.Path("a\\sub").c_str(), path);
    ASSERT_TRUE(SHGetPathFromIDListA(record->m_absPidl, path));
    EXPECT_STREQ(temp.Path("a\\sub").c_str(), path);
    TVITEMA entry = {};
    entry.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    entry.hItem = sub;
    SendMessageA(host.tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    const TreeItemIcons icons = GetTreeItemIcons(record->m_absPidl);
    EXPECT_EQ(icons.image, entry.iImage);
    EXPECT_EQ(icons.selectedImage, entry.iSelectedImage);
}

TEST(FolderTree, EachOpeningReadsTheFolderAgain)
{
    TempTree temp;
    MakeFolders(temp);
    temp.MakeFolder("a\\gone");
    temp.MakeFolder("a\\sub\\deep");
    PaneHost host;
    HTREEITEM a = host.OpenPath(temp.Path("a"));
    ASSERT_NE(nullptr, a);
    host.Expand(a);
    ASSERT_EQ((std::vector<std::string>{"gone", "sub"}), Sorted(host.ChildTexts(a)));
    HTREEITEM sub = host.FindChild(a, "sub");
    host.Expand(sub);
    const TreeItemData* subRecord = host.Record(sub);
    // The user's clicks on the box: the tree tells nothing of a program's second opening.
    ClickButton(host, a);
    EXPECT_FALSE(host.State(a) & TVIS_EXPANDED);
    // A folder made later shows on the next opening; one removed goes; the others stay as they were.
    temp.MakeFolder("a\\late");
    ASSERT_TRUE(RemoveDirectoryA(temp.Path("a\\gone").c_str()));
    const int live = LiveTreeItemDataCount();
    ClickButton(host, a);
    EXPECT_TRUE(host.State(a) & TVIS_EXPANDED);
    EXPECT_EQ((std::vector<std::string>{"late", "sub"}), Sorted(host.ChildTexts(a)));
    EXPECT_EQ(sub, host.FindChild(a, "sub"));
    EXPECT_EQ(subRecord, host.Record(sub));
    EXPECT_TRUE(host.State(sub) & TVIS_EXPANDED);
    EXPECT_EQ(std::vector<std::string>{"deep"}, host.ChildTexts(sub));
    EXPECT_EQ(live, LiveTreeItemDataCount()) << "one record in, one out";
    // The new item is a full one: named from the desktop, with an expand button until looked into.
    HTREEITEM late = host.FindChild(a, "late");
    ASSERT_NE(nullptr, host.Record(late));
    char path[MAX_PATH] = "";
    ASSERT_TRUE(SHGetPathFromIDListA(host.Record(late)->m_absPidl, path));
    EXPECT_STREQ(temp.Path("a\\late").c_str(), path);
    EXPECT_EQ(1, host.ChildrenFlag(late));
    // A folder that lost its button when found empty gets it back once it holds a folder.
    host.Expand(late);
    EXPECT_EQ(0, host.ChildrenFlag(late));
    temp.MakeFolder("a\\late\\inner");
    ClickButton(host, a);
    ClickButton(host, a);
    EXPECT_EQ(1, host.ChildrenFlag(late));
    ClickButton(host, late);
    EXPECT_EQ(std::vector<std::string>{"inner"}, host.ChildTexts(late));
    // A folder that has gone as a whole cannot be opened; what it showed stays.
    ClickButton(host, sub);
    EXPECT_FALSE(host.State(sub) & TVIS_EXPANDED);
    RemoveDirectoryA(temp.Path("a\\sub\\deep").c_str());
    ASSERT_TRUE(RemoveDirectoryA(temp.Path("a\\sub").c_str()));
    ClickButton(host, sub);
    EXPECT_FALSE(host.State(sub) & TVIS_EXPANDED);
}

TEST(FolderTree, ReadingAFolderShowsTheWaitCursor)
{
    TempTree temp;
    MakeFolders(temp);
    PaneHost host;
    HTREEITEM a = host.OpenPath(temp.Path("a"));
    ASSERT_NE(nullptr, a);
    // The cursor as it is while the tree takes each new item.
    g_cursorAtInsert = nullptr;
    g_treeProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(host.tree(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CursorAtInsert)));
    const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(arrow);
    host.Expand(a);
    SetWindowLongPtrA(host.tree(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_treeProc));
    EXPECT_EQ(LoadCursorA(nullptr, IDC_WAIT), g_cursorAtInsert);
    EXPECT_EQ(arrow, GetCursor()) << "the cursor comes back";
}

// Every item under parent, down to depth levels (the Unix root's only one level down), shows the
// icons the shell gives for its own list.
void ExpectShellIcons(PaneHost& host, HTREEITEM parent, int depth, int& checked, bool intoUnix = false)
{
    for (HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(
             host.tree(), TVM_GETNEXTITEM, parent == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
         item; item = reinterpret_cast<HTREEITEM>(
                   SendMessageA(host.tree(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
        const TreeItemData* record = host.Record(item);
        ASSERT_NE(nullptr, record);
        char path[MAX_PATH] = "";
        GetItemDisplayName(record->m_parentFolder, record->m_relPidl, SHGDN_FORPARSING, path);
        SCOPED_TRACE(path);
        TVITEMA entry = {};
        entry.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        entry.hItem = item;
        SendMessageA(host.tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
        const TreeItemIcons icons = GetTreeItemIcons(record->m_absPidl);
        EXPECT_EQ(icons.image, entry.iImage);
        EXPECT_EQ(icons.selectedImage, entry.iSelectedImage);
        ++checked;
        const bool unixRoot = host.Text(item) == "/" || std::strcmp(path, "Z:\\") == 0;
        if (depth > 1 && !unixRoot && (intoUnix || std::strncmp(path, "Z:\\", 3) != 0)) {
            host.Expand(item);
            ExpectShellIcons(host, item, depth - 1, checked, intoUnix);
        } else if (unixRoot) {
            host.Expand(item);
            ExpectShellIcons(host, item, 1, checked);
        }
    }
}

TEST(FolderTree, EveryKindOfFolderShowsTheShellsIcons)
{
    TempTree temp;
    temp.MakeFolder("plain");
    temp.MakeFolder("plain\\inner");
    temp.MakeFolder("custom");
    temp.MakeFolder("custom\\inner");
    {
        std::ofstream ini(shelltest::UnixPathOf(temp.Path("custom\\desktop.ini")));
        ini << "[.ShellClassInfo]\r\nIconResource=C:\\windows\\system32\\shell32.dll,4\r\n"
               "IconFile=C:\\windows\\system32\\shell32.dll\r\nIconIndex=4\r\n";
    }
    SetFileAttributesA(temp.Path("custom").c_str(), FILE_ATTRIBUTE_READONLY);
    PaneHost host;
    // The desktop's items, the drives and the user's folders below them, and the folders above the
    // temporary ones.
    ComRef<IShellFolder> desktop;
    ASSERT_TRUE(SUCCEEDED(SHGetDesktopFolder(desktop.put())));
    host.pane.AddChildFolders(desktop.get(), nullptr, TVI_ROOT);
    int checked = 0;
    ExpectShellIcons(host, TVI_ROOT, 5, checked);
    EXPECT_GT(checked, 10);
    HTREEITEM root = host.OpenPath(temp.root());
    ASSERT_NE(nullptr, root);
    host.Expand(root);
    checked = 0;
    ExpectShellIcons(host, root, 2, checked, true);
    EXPECT_EQ(4, checked);
    SetFileAttributesA(temp.Path("custom").c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FolderTree, SelectionTellsThePathAndAListOfIt)
{
    TempTree temp;
    MakeFolders(temp);
    PaneHost host;
    HTREEITEM sub = host.OpenPath(temp.Path("a\\sub"));
    ASSERT_NE(nullptr, sub);
    EXPECT_TRUE(host.listener.calls.empty());
    SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(sub));
    HTREEITEM b = host.FindChild(host.OpenPath(temp.root()), "b");
    SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
    ASSERT_EQ(2u, host.listener.calls.size());
    const std::string expected[] = {temp.Path("a\\sub"), temp.Path("b")};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i]);
        const auto& call = host.listener.calls[i];
        EXPECT_EQ(host.pane.m_hWnd, call.sender);
        EXPECT_EQ(1, call.count);
        EXPECT_EQ(expected[i], call.path);
        EXPECT_TRUE(call.hadList);
        EXPECT_EQ(expected[i], call.listPath);
    }
}

// "Omega" and "\u03a9mega" are two items, and selecting either reports its own folder.
TEST(FolderTree, FolderNamesOutsideAsciiAreItemsOfTheirOwn)
{
    ASSERT_EQ(65001u, GetACP());
    TempTree temp;
    const std::vector<std::string> names = {"Omega", "\xce\xa9mega", "\xf0\x9f\x98\x80"};
    for (const std::string& name : names)
        ASSERT_TRUE(temp.MakeFolder(name));
    PaneHost host;
    HTREEITEM root = host.OpenPath(temp.root());
    ASSERT_NE(nullptr, root);
    ASSERT_TRUE(host.Expand(root));
    std::vector<std::string> texts = host.ChildTexts(root);
    std::sort(texts.begin(), texts.end());
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, texts);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        HTREEITEM item = host.FindChild(root, name);
        ASSERT_NE(nullptr, item);
        host.listener.calls.clear();
        SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        ASSERT_EQ(1u, host.listener.calls.size());
        EXPECT_EQ(temp.Path(name), host.listener.calls[0].path);
        EXPECT_EQ(temp.Path(name), host.listener.calls[0].listPath);
    }
}

TEST(FolderTree, ClosingTheFolderAboveTheSelectionSelectsAndReportsIt)
{
    TempTree temp;
    MakeFolders(temp);
    temp.MakeFolder("a\\sub\\deep");
    PaneHost host;
    HTREEITEM a = host.OpenPath(temp.Path("a"));
    ASSERT_NE(nullptr, a);
    host.Expand(a);
    HTREEITEM sub = host.FindChild(a, "sub");
    host.Expand(sub);
    HTREEITEM deep = host.FindChild(sub, "deep");
    ASSERT_NE(nullptr, deep);
    // A child, a grandchild, and the grandchild below a closed child.
    struct Case {
        HTREEITEM selected, closed;
        std::string expected;
    } cases[] = {{sub, a, temp.Path("a")}, {deep, a, temp.Path("a")}, {deep, sub, temp.Path("a\\sub")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        if (!(host.State(a) & TVIS_EXPANDED))
            ClickButton(host, a);
        if (!(host.State(sub) & TVIS_EXPANDED))
            ClickButton(host, sub);
        SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(c.selected));
        host.listener.calls.clear();
        ClickButton(host, c.closed);
        EXPECT_FALSE(host.State(c.closed) & TVIS_EXPANDED);
        EXPECT_EQ(c.closed, reinterpret_cast<HTREEITEM>(SendMessageA(host.tree(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
        ASSERT_FALSE(host.listener.calls.empty());
        EXPECT_EQ(c.expected, host.listener.calls.back().path);
        EXPECT_EQ(c.expected, host.listener.calls.back().listPath);
    }
    // Closing a folder beside the selection leaves the selection and tells nothing.
    if (!(host.State(a) & TVIS_EXPANDED))
        ClickButton(host, a);
    HTREEITEM b = host.FindChild(host.OpenPath(temp.root()), "b");
    SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
    host.listener.calls.clear();
    ClickButton(host, a);
    EXPECT_FALSE(host.State(a) & TVIS_EXPANDED);
    EXPECT_EQ(b, reinterpret_cast<HTREEITEM>(SendMessageA(host.tree(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
    EXPECT_TRUE(host.listener.calls.empty());
}

TEST(FolderTree, AFolderThatCannotBeListedIsNotSelected)
{
    TempTree temp;
    MakeFolders(temp);
    PaneHost host;
    HTREEITEM root = host.OpenPath(temp.root());
    ASSERT_NE(nullptr, root);
    host.Expand(root);
    HTREEITEM a = host.FindChild(root, "a");
    HTREEITEM b = host.FindChild(root, "b");
    SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
    ASSERT_EQ(1u, host.listener.calls.size());
    // b as if its absolute list could not be made.
    auto* record = const_cast<TreeItemData*>(host.Record(b));
    ASSERT_NE(nullptr, record);
    LPITEMIDLIST absPidl = record->m_absPidl;
    record->m_absPidl = nullptr;
    SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
    EXPECT_EQ(a, reinterpret_cast<HTREEITEM>(SendMessageA(host.tree(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
    EXPECT_EQ(1u, host.listener.calls.size());
    // The folder above a selection in it cannot close when it cannot be selected itself.
    HTREEITEM sub = host.FindChild(a, "sub");
    host.Expand(a);
    sub = host.FindChild(a, "sub");
    ASSERT_NE(nullptr, sub);
    SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(sub));
    auto* aRecord = const_cast<TreeItemData*>(host.Record(a));
    LPITEMIDLIST aPidl = aRecord->m_absPidl;
    aRecord->m_absPidl = nullptr;
    ClickButton(host, a);
    PumpMessages();
    EXPECT_TRUE(host.State(a) & TVIS_EXPANDED);
    EXPECT_EQ(sub, reinterpret_cast<HTREEITEM>(SendMessageA(host.tree(), TVM_GETNEXTITEM, TVGN_CARET, 0)));
    EXPECT_EQ(temp.Path("a\\sub"), host.listener.calls.back().path);
    aRecord->m_absPidl = aPidl;
    record->m_absPidl = absPidl;
    // Given its list back, b is selected and told.
    SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
    EXPECT_EQ(temp.Path("b"), host.listener.calls.back().path);
}

TEST(FolderTree, SelectionsWithoutAFolderAreIgnored)
{
    PaneHost host;
    // A cleared selection, and an item that is not the pane's (no record).
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>("stranger");
    auto stranger = reinterpret_cast<HTREEITEM>(
        SendMessageA(host.tree(), TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    ASSERT_NE(nullptr, stranger);
    SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(stranger));
    SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_CARET, 0);
    NMTREEVIEWA change = {};
    change.hdr = {host.tree(), 0, static_cast<UINT>(TVN_SELCHANGEDA)};
    EXPECT_EQ(0, host.pane.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change)));
    change.itemNew.hItem = stranger;
    EXPECT_EQ(0, host.pane.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change)));
    EXPECT_TRUE(host.listener.calls.empty());
    // Expanding and deleting it free nothing and fail nothing.
    const int live = LiveTreeItemDataCount();
    change.hdr.code = static_cast<UINT>(TVN_ITEMEXPANDINGA);
    EXPECT_EQ(0, host.pane.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change)));
    change.hdr.code = static_cast<UINT>(TVN_DELETEITEMA);
    change.itemOld.hItem = stranger;
    EXPECT_EQ(0, host.pane.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change)));
    host.Expand(stranger);
    SendMessageA(host.tree(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(stranger));
    EXPECT_EQ(live, LiveTreeItemDataCount());
    EXPECT_EQ(0, host.ItemCount());
}

TEST(FolderTree, IconsOfAnItemWithoutAListAreTheFirst)
{
    const TreeItemIcons none = GetTreeItemIcons(nullptr);
    EXPECT_EQ(0, none.image);
    EXPECT_EQ(0, none.selectedImage);
    TempTree temp;
    temp.MakeFolder("f");
    ComRef<IShellFolder> desktop;
    ASSERT_TRUE(SUCCEEDED(SHGetDesktopFolder(desktop.put())));
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, temp.Path("f").c_str(), -1, wide, MAX_PATH);
    LPITEMIDLIST list = nullptr;
    ASSERT_TRUE(SUCCEEDED(desktop->ParseDisplayName(nullptr, nullptr, wide, nullptr, &list, nullptr)));
    const TreeItemIcons icons = GetTreeItemIcons(list);
    EXPECT_EQ(GetIconIndex(list, SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON), icons.image);
    EXPECT_EQ(GetIconIndex(list, SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON),
              icons.selectedImage);
    CoTaskMemFree(list);
}

TEST(FolderTree, OtherNotificationsReachTheOwnersMap)
{
    TempTree temp;
    MakeFolders(temp);
    PaneHost host;
    HTREEITEM root = host.OpenPath(temp.root());
    ASSERT_NE(nullptr, root);
    host.owner.seen.clear();
    // A real click on an item: the owner's map gets NM_CLICK with the pane's window and its answer is kept.
    RECT item = {};
    std::memcpy(&item, &root, sizeof(root)); // the message takes the item in the rectangle
    ASSERT_TRUE(SendMessageA(host.tree(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&item)));
    const LPARAM at = MAKELPARAM(item.left + 2, (item.top + item.bottom) / 2);
    // The release waits in the queue: the tree watches the queue for it before it reports the click.
    PostMessageA(host.tree(), WM_LBUTTONUP, 0, at);
    SendMessageA(host.tree(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PumpMessages();
    auto clicked = std::find_if(host.owner.seen.begin(), host.owner.seen.end(),
                                [](const RecordingOwner::Seen& s) { return s.header.code == static_cast<UINT>(NM_CLICK); });
    ASSERT_NE(host.owner.seen.end(), clicked);
    EXPECT_EQ(host.pane.m_hWnd, clicked->window);
    EXPECT_EQ(host.tree(), clicked->header.hwndFrom);
    // The owner's answer comes back; a code it leaves gets the default; an owner without a window sees nothing.
    NMHDR header = {host.tree(), 0, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(77, host.pane.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)));
    header.code = static_cast<UINT>(NM_RCLICK);
    EXPECT_EQ(0, host.pane.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)));
    const size_t seen = host.owner.seen.size();
    host.owner.m_hWnd = reinterpret_cast<HWND>(0x7ffe);
    header.code = static_cast<UINT>(NM_CLICK);
    EXPECT_EQ(0, host.pane.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(seen, host.owner.seen.size());
    host.owner.m_hWnd = host.host.hwnd();
}

TEST(FolderTree, EveryRecordIsFreedWithItsItem)
{
    TempTree temp;
    MakeFolders(temp);
    const int baseline = LiveTreeItemDataCount();
    {
        PaneHost host;
        HTREEITEM a = host.OpenPath(temp.Path("a"));
        ASSERT_NE(nullptr, a);
        host.Expand(a);
        ASSERT_GT(host.ItemCount(), 4);
        EXPECT_EQ(host.ItemCount(), LiveTreeItemDataCount() - baseline);
        // Closed with its children removed: they go, and the item is looked into afresh.
        HTREEITEM slash = host.FindChild(TVI_ROOT, "/");
        // Wine's tree faults when the first visible item is among the children a reset removes.
        SendMessageA(host.tree(), TVM_SELECTITEM, TVGN_FIRSTVISIBLE,
                     SendMessageA(host.tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
        host.Expand(slash, TVE_COLLAPSE | TVE_COLLAPSERESET);
        EXPECT_TRUE(host.ChildTexts(slash).empty());
        EXPECT_EQ(host.ItemCount(), LiveTreeItemDataCount() - baseline);
        SendMessageA(host.tree(), TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        EXPECT_EQ(0, host.ItemCount());
        EXPECT_EQ(baseline, LiveTreeItemDataCount());
        // Filled again and left for the pane's destruction to clear.
        ASSERT_NE(nullptr, host.OpenPath(temp.Path("a\\sub")));
        EXPECT_EQ(host.ItemCount(), LiveTreeItemDataCount() - baseline);
    }
    EXPECT_EQ(baseline, LiveTreeItemDataCount());
}

} // namespace
