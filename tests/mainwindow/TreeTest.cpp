// The folder tree of the main window: the desktop's items when it opens, the first one selected
// and listed, and a folder reached through the tree listing its images.
#include "tests/mainwindow/MainWindowFixture.h"

#include "tests/support/WindowTest.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace mainwindow;

namespace {

// Reads an item's label with TVM_GETITEMA into a MAX_PATH buffer; the buffer starts empty, so a
// failed query returns "".
std::string ItemText(HWND tree, HTREEITEM item)
{
    char text[MAX_PATH] = "";
    TVITEMA data = {};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = sizeof(text);
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

// Wraps TVM_GETNEXTITEM, where how is a TVGN_ flag; the result is null when the tree has no such
// item.
HTREEITEM Next(HWND tree, HTREEITEM item, UINT how)
{
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

// A null parent lists the top level, starting at TVGN_ROOT; otherwise it starts at the first
// child. It then walks siblings with TVGN_NEXT. Nothing is expanded, so only children already in
// the tree are listed.
std::vector<std::string> Children(HWND tree, HTREEITEM parent)
{
    std::vector<std::string> names;
    for (HTREEITEM item = parent ? Next(tree, parent, TVGN_CHILD) : Next(tree, nullptr, TVGN_ROOT); item;
         item = Next(tree, item, TVGN_NEXT))
        names.push_back(ItemText(tree, item));
    return names;
}

// Expands parent (null: the top level) and finds its child named name.
HTREEITEM ExpandAndFind(HWND tree, HTREEITEM parent, const std::string& name)
{
    // Only a real parent is expanded; the top level is searched as it stands. Names match without
    // regard to case, the first match wins, and null means no match.
    if (parent)
        SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    for (HTREEITEM item = parent ? Next(tree, parent, TVGN_CHILD) : Next(tree, nullptr, TVGN_ROOT); item;
         item = Next(tree, item, TVGN_NEXT))
        if (lstrcmpiA(ItemText(tree, item).c_str(), name.c_str()) == 0)
            return item;
    return nullptr;
}

} // namespace

TEST_F(MainWindowTest, TreeShowsTheDesktopAndListsItsFirstFolder)
{
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    HWND tree = dlg.m_folderTree.m_tree;
    ASSERT_TRUE(IsWindow(tree));
    EXPECT_EQ(GetParent(dlg.m_folderTree.m_hWnd), dlg.m_splitter.m_hWnd);
    const std::vector<std::string> top = Children(tree, nullptr);
    ASSERT_GE(top.size(), 2u);
    // The Unix file system is one of the desktop's items under Wine.
    EXPECT_NE(std::find(top.begin(), top.end(), "/"), top.end());
    // The caret item equal to the first top-level item shows that the window selected that item
    // when it opened.
    HTREEITEM first = Next(tree, nullptr, TVGN_ROOT);
    EXPECT_EQ(Next(tree, nullptr, TVGN_CARET), first);
    EXPECT_NE(dlg.m_currentFolder[0], '\0'); // the first item became the current folder
    // Tree left, list right.
    RECT treeRect = {}, listRect = {};
    GetWindowRect(dlg.m_folderTree.m_hWnd, &treeRect);
    GetWindowRect(dlg.m_fileList.m_hWnd, &listRect);
    // Passes when the tree's right edge is at or left of the list's left edge; for example, right
    // 200 against left 200 passes.
    EXPECT_LT(treeRect.right, listRect.left + 1);
}

TEST_F(MainWindowTest, FolderChosenInTheTreeListsItsImages)
{
    MakeImageFolder();
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    HWND tree = dlg.m_folderTree.m_tree;
    // "Z:\tmp\name": through "/" and "tmp".
    const std::string root = m_tree->root();
    // For "Z:\tmp\abc", find_last_of finds the last backslash and the +1 starts after it, giving
    // "abc".
    const std::string name = root.substr(root.find_last_of('\\') + 1);
    HTREEITEM item = ExpandAndFind(tree, nullptr, "/");
    ASSERT_NE(item, nullptr);
    item = ExpandAndFind(tree, item, "tmp");
    ASSERT_NE(item, nullptr);
    item = ExpandAndFind(tree, item, name);
    ASSERT_NE(item, nullptr);
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    // Pumping lets the window handle the selection change before the folder and list are checked.
    testutil::PumpMessages();
    EXPECT_EQ(lstrcmpiA(dlg.m_currentFolder, root.c_str()), 0) << dlg.m_currentFolder;
    EXPECT_EQ(SendMessageA(dlg.m_fileList.m_hWnd, LVM_GETITEMCOUNT, 0, 0), 3);
    FocusItem(0);
    EXPECT_NE(dlg.m_previewBitmap.get(), nullptr);
}

TEST_F(MainWindowTest, ClosingTheFolderAboveTheSelectionListsItAndMakesItCurrent)
{
    MakeImageFolder();
    m_tree->MakeFolder("sub");
    ASSERT_TRUE(Open());
    CMainDialog& dlg = *m_dialog;
    HWND tree = dlg.m_folderTree.m_tree;
    const std::string root = m_tree->root();
    const std::string name = root.substr(root.find_last_of('\\') + 1);
    // The searches are chained, so a null from an inner call makes the next call search the top
    // level instead.
    HTREEITEM item = ExpandAndFind(tree, ExpandAndFind(tree, ExpandAndFind(tree, nullptr, "/"), "tmp"), name);
    ASSERT_NE(item, nullptr);
    HTREEITEM sub = ExpandAndFind(tree, item, "sub");
    ASSERT_NE(sub, nullptr);
    SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(sub));
    testutil::PumpMessages();
    ASSERT_EQ(lstrcmpiA(dlg.m_currentFolder, m_tree->Path("sub").c_str()), 0) << dlg.m_currentFolder;
    // The sub folder holds no images, so the list is empty before the folder above is closed.
    ASSERT_EQ(SendMessageA(dlg.m_fileList.m_hWnd, LVM_GETITEMCOUNT, 0, 0), 0);

    // The user closes the folder above with its box: it becomes the selection, the list and the
    // folder that Convert All converts.
    SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    RECT line = {};
    // On input, TVM_GETITEMRECT takes the item handle in the first bytes of the RECT, so the
    // handle is copied there.
    std::memcpy(&line, &item, sizeof(item));
    // FALSE asks for the whole line rather than the text alone, so the scan below covers the
    // expand button left of the label.
    ASSERT_TRUE(SendMessageA(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&line)));
    TVHITTESTINFO hit = {};
    hit.pt.y = (line.top + line.bottom) / 2;
    // Scans the middle row one pixel at a time until the hit test reports this item's button. If
    // no pixel hits it, x ends at line.right, which the assertion below rejects.
    for (hit.pt.x = line.left; hit.pt.x < line.right; ++hit.pt.x) {
        SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if ((hit.flags & TVHT_ONITEMBUTTON) && hit.hItem == item)
            break;
    }
    ASSERT_LT(hit.pt.x, line.right);
    // The release is posted before the press is sent, so it already waits in the queue while the
    // tree handles the press synchronously.
    PostMessageA(tree, WM_LBUTTONUP, 0, MAKELPARAM(hit.pt.x, hit.pt.y));
    SendMessageA(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(hit.pt.x, hit.pt.y));
    testutil::PumpMessages();
    EXPECT_FALSE(SendMessageA(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(Next(tree, nullptr, TVGN_CARET), item);
    EXPECT_EQ(lstrcmpiA(dlg.m_currentFolder, root.c_str()), 0) << dlg.m_currentFolder;
    EXPECT_EQ(SendMessageA(dlg.m_fileList.m_hWnd, LVM_GETITEMCOUNT, 0, 0), 3);
}
