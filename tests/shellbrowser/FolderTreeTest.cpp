// The folder tree pane on a real tree control and the real shell, over a temporary folder tree
// reached through the desktop's "/" item.
#include "tests/shellbrowser/TreeFixture.h"

#include "shellbrowser/ComRef.h"
#include "shellbrowser/Pidl.h"
#include "tests/support/TempTree.h"

#include <algorithm>
#include <cstring>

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

TEST(FolderTree, AnItemIsEnumeratedOnce)
{
    TempTree temp;
    MakeFolders(temp);
    PaneHost host;
    HTREEITEM a = host.OpenPath(temp.Path("a"));
    ASSERT_NE(nullptr, a);
    host.Expand(a);
    ASSERT_EQ(std::vector<std::string>{"sub"}, host.ChildTexts(a));
    host.Expand(a, TVE_COLLAPSE);
    EXPECT_FALSE(host.State(a) & TVIS_EXPANDED);
    // A folder made later is not shown, however often the item opens and closes.
    temp.MakeFolder("a\\late");
    for (int i = 0; i < 2; ++i) {
        host.Expand(a);
        EXPECT_TRUE(host.State(a) & TVIS_EXPANDED);
        EXPECT_EQ(std::vector<std::string>{"sub"}, host.ChildTexts(a));
        host.Expand(a, TVE_COLLAPSE);
    }
    // A user's expansion notifies even an item opened before; the pane still leaves it alone.
    NMTREEVIEWA change = {};
    change.hdr = {host.tree(), 0, static_cast<UINT>(TVN_ITEMEXPANDINGA)};
    change.action = TVE_EXPAND;
    change.itemNew.hItem = a;
    change.itemNew.state = host.State(a);
    change.itemNew.lParam = reinterpret_cast<LPARAM>(host.Record(a));
    EXPECT_EQ(0, host.pane.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change)));
    EXPECT_EQ(std::vector<std::string>{"sub"}, host.ChildTexts(a));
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
