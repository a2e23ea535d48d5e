/*
 * Puts a real folder tree pane inside a host window and reads the tree back through tree-view
 * messages. PaneHost builds the host, creates the pane as its child and connects the pane to a
 * RecordingOwner and a RecordingListener, which store each notification and folder selection they
 * get. The walking helpers find items by their displayed text, one TVM_GETNEXTITEM step at a time.
 * OpenPath fills the top level from the desktop folder and then expands one level per path part,
 * so a test can reach a folder without clicking.
 */
#include "tests/shellbrowser/TreeFixture.h"

#include "shellbrowser/ComRef.h"

#include <sstream>

namespace treetest {

int RecordingListener::OnFolderSelected(HWND sender, int count, LPCITEMIDLIST absPidl, const char* path)
{
    // Stays empty when no list is lent, so Call::listPath is "" in that case.
    char listPath[MAX_PATH] = "";
    if (absPidl)
        SHGetPathFromIDListA(absPidl, listPath);
    // A null path is stored as "", and hadList records whether a list came with the call.
    calls.push_back(Call{sender, count, path ? path : "", absPidl != nullptr, listPath});
    return 0;
}

LRESULT RecordingOwner::OnNotify(UINT, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The header is copied by value, so the record stays valid after the sender's structure is
    // gone.
    const NMHDR header = *reinterpret_cast<const NMHDR*>(lParam);
    // Records a null window when no current message is set.
    seen.push_back(Seen{m_pCurrentMsg ? m_pCurrentMsg->hwnd : nullptr, wParam, header});
    // Every code except NM_CLICK goes back unhandled, and the owner returns 77 for NM_CLICK so a
    // test can check that the pane passed on its owner's answer.
    if (header.code != static_cast<UINT>(NM_CLICK)) {
        bHandled = FALSE;
        return 0;
    }
    return 77;
}

// A 420×520 host holds a pane placed at (10,10)–(330,500).
PaneHost::PaneHost() : host(420, 520)
{
    const RECT rect = {10, 10, 330, 500};
    pane.Create(host.hwnd(), rect, nullptr, WS_CHILD | WS_VISIBLE);
    // The owner gets the host's handle without subclassing it, so it only sees what the pane
    // passes to it directly.
    owner.m_hWnd = host.hwnd();
    pane.m_owner = &owner;
    pane.m_listener = &listener;
    // Delivers what creating the pane posted before any test looks at the tree.
    testutil::PumpMessages();
}

PaneHost::~PaneHost()
{
    // The pane's window goes while the object can still free what the tree holds.
    pane.DestroyWindow();
    // The owner no longer holds the handle of the host window, which is destroyed after it.
    owner.m_hWnd = nullptr;
    testutil::PumpMessages();
}

HTREEITEM PaneHost::FindChild(HTREEITEM parent, const std::string& text) const
{
    // The top level is read with TVGN_ROOT and every other level with TVGN_CHILD. The first
    // sibling whose text matches is returned, or null when none does.
    auto item = reinterpret_cast<HTREEITEM>(SendMessageA(
        tree(), TVM_GETNEXTITEM, parent == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
    for (; item; item = reinterpret_cast<HTREEITEM>(
                     SendMessageA(tree(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
        if (Text(item) == text)
            return item;
    return nullptr;
}

std::vector<std::string> PaneHost::ChildTexts(HTREEITEM parent) const
{
    std::vector<std::string> texts;
    auto item =
        reinterpret_cast<HTREEITEM>(SendMessageA(tree(), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
    for (; item; item = reinterpret_cast<HTREEITEM>(
                     SendMessageA(tree(), TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item))))
        texts.push_back(Text(item));
    return texts;
}

std::string PaneHost::Text(HTREEITEM item) const
{
    char text[MAX_PATH] = "";
    TVITEMA entry = {};
    entry.mask = TVIF_HANDLE | TVIF_TEXT;
    entry.hItem = item;
    entry.pszText = text;
    // Text longer than MAX_PATH characters comes back cut short.
    entry.cchTextMax = sizeof(text);
    SendMessageA(tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    return text;
}

int PaneHost::ChildrenFlag(HTREEITEM item) const
{
    TVITEMA entry = {};
    entry.mask = TVIF_HANDLE | TVIF_CHILDREN;
    entry.hItem = item;
    SendMessageA(tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    return entry.cChildren;
}

UINT PaneHost::State(HTREEITEM item) const
{
    // The 0xFFFF mask asks for every state bit, including the image and overlay fields.
    return static_cast<UINT>(SendMessageA(tree(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), 0xFFFF));
}

const TreeItemData* PaneHost::Record(HTREEITEM item) const
{
    TVITEMA entry = {};
    entry.mask = TVIF_HANDLE | TVIF_PARAM;
    entry.hItem = item;
    SendMessageA(tree(), TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    // The item's lParam is read as the pane's TreeItemData pointer; the tree holds it and the
    // caller must not free it.
    return reinterpret_cast<const TreeItemData*>(entry.lParam);
}

bool PaneHost::Expand(HTREEITEM item, UINT action)
{
    return SendMessageA(tree(), TVM_EXPAND, action, reinterpret_cast<LPARAM>(item)) != 0;
}

HTREEITEM PaneHost::OpenPath(const std::string& windowsPath)
{
    // The desktop is read only when "/" is missing, so a second call keeps the items and the
    // selection already there.
    if (!FindChild(TVI_ROOT, "/")) {
        ComRef<IShellFolder> desktop;
        SHGetDesktopFolder(desktop.put());
        pane.AddChildFolders(desktop.get(), nullptr, TVI_ROOT);
    }
    HTREEITEM item = FindChild(TVI_ROOT, "/");
    // For example, "Z:\tmp\a" gives the parts "tmp" and "a". A path shorter than three characters
    // makes substr throw.
    std::istringstream parts(windowsPath.substr(3)); // after "Z:\"
    std::string part;
    // Each part expands the current item first, so its children exist, then looks them up. The
    // loop stops at the first part that is not found and returns null.
    while (item && std::getline(parts, part, '\\')) {
        Expand(item);
        item = FindChild(item, part);
    }
    return item;
}

int PaneHost::ItemCount() const
{
    return static_cast<int>(SendMessageA(tree(), TVM_GETCOUNT, 0, 0));
}

} // namespace treetest
