// The folder tree pane: its tree control, the item records, the fill on first expansion and the
// selection report.
#include "shellbrowser/FolderTreePane.h"

#include "base/CodePage.h"
#include "base/FileSystem.h"
#include "base/WaitCursor.h"
#include "shellbrowser/ComRef.h"
#include "shellbrowser/Pidl.h"

#include <memory>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_HASBUTTONS |
                             TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
constexpr UINT kIconFlags = SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON;

int g_liveRecords = 0;

// Frees a block of the shell's allocator: the one given, or the one the shell gives now.
struct ShellFree {
    IMalloc* malloc = nullptr;
    void operator()(void* block) const
    {
        if (malloc) {
            malloc->Free(block);
            return;
        }
        ComRef<IMalloc> shell;
        if (SUCCEEDED(SHGetMalloc(shell.put())) && shell)
            shell->Free(block);
    }
};
using ShellPidl = std::unique_ptr<ITEMIDLIST, ShellFree>;

// Lets go of a record: its folder reference, its two lists and the record itself.
struct RecordFree {
    IMalloc* malloc;
    void operator()(TreeItemData* record) const
    {
        if (record->m_parentFolder)
            record->m_parentFolder->Release();
        malloc->Free(record->m_relPidl);
        malloc->Free(record->m_absPidl);
        malloc->Free(record);
        --g_liveRecords;
    }
};
using TreeRecord = std::unique_ptr<TreeItemData, RecordFree>;

TreeRecord NewRecord(IMalloc* malloc)
{
    void* block = malloc->Alloc(sizeof(TreeItemData));
    if (!block)
        return TreeRecord(nullptr, RecordFree{malloc});
    ++g_liveRecords;
    return TreeRecord(new (block) TreeItemData{nullptr, nullptr, nullptr}, RecordFree{malloc});
}

const TreeItemData* RecordOf(const TVITEMA& item)
{
    return reinterpret_cast<const TreeItemData*>(item.lParam);
}

const TreeItemData* RecordOf(HWND tree, HTREEITEM item)
{
    TVITEMA entry = {};
    entry.mask = TVIF_HANDLE | TVIF_PARAM;
    entry.hItem = item;
    if (!item || !::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry)))
        return nullptr;
    return RecordOf(entry);
}

HTREEITEM NextItem(HWND tree, HTREEITEM item, UINT relation)
{
    return reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

std::string ItemText(HWND tree, HTREEITEM item)
{
    char text[kDisplayNameCapacity] = "";
    TVITEMA entry = {};
    entry.mask = TVIF_HANDLE | TVIF_TEXT;
    entry.hItem = item;
    entry.pszText = text;
    entry.cchTextMax = sizeof(text);
    ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    return text;
}

void SetChildrenFlag(HWND tree, HTREEITEM item, int children)
{
    TVITEMA entry = {};
    entry.mask = TVIF_HANDLE | TVIF_CHILDREN;
    entry.hItem = item;
    entry.cChildren = children;
    ::SendMessageA(tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
}

// Asking the shell for a folder's icons by its item list binds every folder above it and reads
// their desktop.ini files, milliseconds a call. A plain file-system folder shows the same icons as
// every other, so those are looked up once; drives, the desktop's own items and folders with a
// desktop.ini of their own are still asked by their lists.
class FolderIcons {
public:
    // folderPidl: the absolute list of the folder whose children are looked up (null: the desktop).
    FolderIcons(LPCITEMIDLIST folderPidl, PlainFolderIcons& plain) : m_plain(plain)
    {
        char path[MAX_PATH] = "";
        // The desktop's items and everything outside the file system (drives among them) are special.
        if (folderPidl && CountPidlItems(folderPidl) > 0 && SHGetPathFromIDListA(folderPidl, path) && path[0]) {
            m_folderPath = path;
            if (m_folderPath.back() != '\\')
                m_folderPath += '\\';
        }
    }

    TreeItemIcons For(IShellFolder* folder, LPCITEMIDLIST item, ULONG attributes, LPCITEMIDLIST absPidl)
    {
        if (!absPidl)
            return {0, 0};
        if (!IsPlain(folder, item, attributes))
            return GetTreeItemIcons(absPidl);
        if (m_plain.image < 0) {
            SHFILEINFOA info = {};
            if (!SHGetFileInfoA("folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
                                SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON))
                return GetTreeItemIcons(absPidl);
            m_plain.image = info.iIcon;
        }
        // The lookup by attributes has no open icon: the first plain folder's list gives it.
        if (m_plain.selectedImage < 0)
            m_plain.selectedImage = GetIconIndex(absPidl, kIconFlags | SHGFI_OPENICON);
        return {m_plain.image, m_plain.selectedImage};
    }

private:
    bool IsPlain(IShellFolder* folder, LPCITEMIDLIST item, ULONG attributes) const
    {
        if (m_folderPath.empty() || !(attributes & SFGAO_FILESYSTEM))
            return false;
        char name[kDisplayNameCapacity];
        if (!GetItemDisplayName(folder, item, SHGDN_INFOLDER | SHGDN_FORPARSING, name))
            return false;
        const std::string settings = m_folderPath + name + "\\desktop.ini";
        return filesystem::Attributes(settings.c_str()) == INVALID_FILE_ATTRIBUTES;
    }

    PlainFolderIcons& m_plain;
    std::string m_folderPath; // with its closing "\\"; empty when no child can be plain
};

constexpr ULONG kAskedAttributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_FILESYSTEM;

// Inserts one enumerated folder under parent behind after; the new item, or null when the tree
// refused it. ok is false when its record or relative list could not be made.
HTREEITEM InsertFolder(HWND tree, IMalloc* malloc, IShellFolder* folder, LPCITEMIDLIST folderPidl, LPCITEMIDLIST item,
                       ULONG attributes, const char* name, FolderIcons& icons, HTREEITEM parent, HTREEITEM after,
                       bool& ok)
{
    ok = false;
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    TVITEMA& entry = insert.item;
    entry.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    if (attributes & SFGAO_HASSUBFOLDER) {
        // An expand button before the children are known.
        entry.mask |= TVIF_CHILDREN;
        entry.cChildren = 1;
    }
    TreeRecord record = NewRecord(malloc);
    if (!record)
        return nullptr;
    // For the top level (no folder list) the item alone is its absolute list.
    ShellPidl absPidl(ConcatPidls(folderPidl, item), ShellFree{malloc});
    const TreeItemIcons shown = icons.For(folder, item, attributes, absPidl.get());
    record->m_relPidl = CloneFirstPidlItem(malloc, item);
    if (!record->m_relPidl)
        return nullptr;
    ok = true;
    folder->AddRef();
    record->m_parentFolder = folder;
    record->m_absPidl = absPidl.release();
    entry.pszText = const_cast<char*>(name);
    entry.iImage = shown.image;
    entry.iSelectedImage = shown.selectedImage;
    entry.lParam = reinterpret_cast<LPARAM>(record.get());
    auto inserted = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    if (inserted)
        record.release(); // the tree's now, until TVN_DELETEITEMA
    return inserted;
}

} // namespace

int LiveTreeItemDataCount()
{
    return g_liveRecords;
}

TreeItemIcons GetTreeItemIcons(LPCITEMIDLIST absPidl)
{
    if (!absPidl)
        return {0, 0};
    return {GetIconIndex(absPidl, kIconFlags), GetIconIndex(absPidl, kIconFlags | SHGFI_OPENICON)};
}

// The first read of a folder is a re-read with nothing shown yet: every child is inserted, in the
// folder's own order.
HRESULT CFolderTreePane::AddChildFolders(IShellFolder* folder, LPCITEMIDLIST absPidl, HTREEITEM parent)
{
    return RefreshChildFolders(folder, absPidl, parent);
}

HRESULT CFolderTreePane::RefreshChildFolders(IShellFolder* folder, LPCITEMIDLIST absPidl, HTREEITEM parent)
{
    ComRef<IMalloc> malloc;
    HRESULT result = SHGetMalloc(malloc.put());
    if (FAILED(result) || !malloc)
        return FAILED(result) ? result : E_FAIL;
    ComRef<IEnumIDList> items;
    result = folder->EnumObjects(m_hWnd, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items.put());
    if (FAILED(result))
        return result; // the children shown stay as they are
    struct Found {
        ShellPidl item;
        ULONG attributes;
        std::string name;
    };
    std::vector<Found> found;
    int counted = 0;
    bool complete = true;
    LPITEMIDLIST next = nullptr;
    ULONG fetched = 0;
    while (items && items->Next(1, &next, &fetched) == S_OK) {
        ShellPidl item(next, ShellFree{malloc.get()});
        next = nullptr;
        LPCITEMIDLIST one = item.get();
        ULONG attributes = kAskedAttributes;
        result = folder->GetAttributesOf(1, &one, &attributes);
        if (FAILED(result) || !(attributes & (SFGAO_FOLDER | SFGAO_HASSUBFOLDER)))
            continue;
        ++counted;
        if (!(attributes & SFGAO_FOLDER))
            continue;
        char name[kDisplayNameCapacity];
        if (!GetItemDisplayName(folder, one, SHGDN_NORMAL, name)) {
            complete = false; // what the folder holds is not known: nothing shown is removed
            break;
        }
        found.push_back(Found{std::move(item), attributes, name});
    }
    items.reset();

    // The children shown, by the name they show.
    std::unordered_multimap<std::string, HTREEITEM> shown;
    for (HTREEITEM child = NextItem(m_tree, parent, TVGN_CHILD); child; child = NextItem(m_tree, child, TVGN_NEXT))
        shown.emplace(ItemText(m_tree, child), child);
    std::vector<HTREEITEM> kept(found.size(), nullptr);
    for (size_t i = 0; i < found.size(); ++i) {
        auto same = shown.find(found[i].name);
        if (same != shown.end()) {
            kept[i] = same->second;
            shown.erase(same);
        }
    }
    if (complete && !shown.empty()) {
        for (const auto& gone : shown)
            ::SendMessageA(m_tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(gone.second));
        // A selection inside what went has moved: the listener hears of where it went.
        FollowSelection(parent);
    }

    FolderIcons icons(absPidl, m_plainIcons);
    HTREEITEM after = TVI_FIRST;
    for (size_t i = 0; i < found.size(); ++i) {
        if (kept[i]) {
            // A folder looked into and found empty gets its button back while it may hold folders.
            if ((found[i].attributes & SFGAO_HASSUBFOLDER) && !NextItem(m_tree, kept[i], TVGN_CHILD))
                SetChildrenFlag(m_tree, kept[i], 1);
            after = kept[i];
            continue;
        }
        bool ok = false;
        HTREEITEM inserted = InsertFolder(m_tree, malloc.get(), folder, absPidl, found[i].item.get(), found[i].attributes,
                                          found[i].name.c_str(), icons, parent, after, ok);
        if (!ok)
            return E_FAIL;
        if (inserted)
            after = inserted;
    }
    if (!complete)
        return E_FAIL;
    if (counted == 0)
        SetChildrenFlag(m_tree, parent, 0);
    return result;
}

LPITEMIDLIST CFolderTreePane::GetItemPidl(IShellFolder* folder, LPCITEMIDLIST relPidl)
{
    char name[kDisplayNameCapacity];
    if (!GetItemDisplayName(folder, relPidl, SHGDN_FORPARSING, name))
        return nullptr;
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.put())) || !desktop)
        return nullptr;
    std::u16string wide;
    if (!codepage::ToWide(name, wide))
        return nullptr;
    ULONG eaten = 0;
    LPITEMIDLIST list = nullptr;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, reinterpret_cast<LPWSTR>(&wide[0]), &eaten, &list,
                                         nullptr))) {
        ShellPidl failed(list); // whatever a failed parse left behind
        return nullptr;
    }
    return list;
}

void CFolderTreePane::InitFolderTree()
{
    ComRef<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.put())) || !desktop)
        return;
    SHFILEINFOA info = {};
    auto icons = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA("C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (icons && ::IsWindow(m_tree))
        ::SendMessageA(m_tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(icons));
    AddChildFolders(desktop.get(), nullptr, TVI_ROOT);
    auto first = reinterpret_cast<HTREEITEM>(::SendMessageA(m_tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    if (!first)
        return;
    // The expansion fills the item's children; the selection tells the listener.
    ::SendMessageA(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(first));
    ::SendMessageA(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(first));
}

LRESULT CFolderTreePane::OnCreate(UINT, WPARAM, LPARAM, BOOL&)
{
    // Position and size zero until the first WM_SIZE.
    m_tree = CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "", kTreeStyle, 0, 0, 0, 0, m_hWnd, nullptr,
                             reinterpret_cast<HINSTANCE>(GetWindowLongPtr(GWLP_HINSTANCE)), nullptr);
    return 0;
}

LRESULT CFolderTreePane::OnSize(UINT, WPARAM wParam, LPARAM, BOOL& bHandled)
{
    if (wParam != SIZE_MINIMIZED && m_tree) {
        RECT client = {};
        GetClientRect(&client);
        ::SetWindowPos(m_tree, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER);
    }
    bHandled = FALSE;
    return 0;
}

bool CFolderTreePane::ReportSelection(HTREEITEM item)
{
    const TreeItemData* record = RecordOf(m_tree, item);
    // No item (a cleared selection) or one that is not ours names no folder.
    if (!m_listener || !item || !record)
        return false;
    char path[kDisplayNameCapacity];
    if (!record->m_absPidl || !GetItemDisplayName(record->m_parentFolder, record->m_relPidl, SHGDN_FORPARSING, path))
        return false;
    // The item's own list: the list shows the very folder the tree shows selected.
    m_reported = item;
    m_reportedGone = false;
    m_listener->OnFolderSelected(m_hWnd, 1, record->m_absPidl, path);
    return true;
}

void CFolderTreePane::FollowSelection(HTREEITEM fallback)
{
    if (!m_listener)
        return;
    HTREEITEM caret = NextItem(m_tree, nullptr, TVGN_CARET);
    if (!caret) {
        if (fallback && m_reportedGone)
            ::SendMessageA(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(fallback));
        return;
    }
    // A selection that names no folder goes back to the one the listener knows (its parents open).
    if (caret != m_reported && !ReportSelection(caret) && m_reported)
        ::SendMessageA(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(m_reported));
}

bool CFolderTreePane::SelectBeforeCollapse(HTREEITEM item)
{
    HTREEITEM caret = NextItem(m_tree, nullptr, TVGN_CARET);
    HTREEITEM above = caret ? NextItem(m_tree, caret, TVGN_PARENT) : nullptr;
    while (above && above != item)
        above = NextItem(m_tree, above, TVGN_PARENT);
    if (!above)
        return true; // the selection stays in sight
    ::SendMessageA(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    return NextItem(m_tree, nullptr, TVGN_CARET) == item;
}

LRESULT CFolderTreePane::OnSelChanging(int, LPNMHDR header, BOOL&)
{
    const TVITEMA& item = reinterpret_cast<NMTREEVIEWA*>(header)->itemNew;
    const TreeItemData* record = RecordOf(item);
    if (!m_listener || !item.hItem || !record)
        return FALSE;
    // A folder that cannot be named or listed is not selected: the list and the current folder
    // could not follow it.
    char path[kDisplayNameCapacity];
    if (!record->m_absPidl || !GetItemDisplayName(record->m_parentFolder, record->m_relPidl, SHGDN_FORPARSING, path))
        return TRUE;
    return FALSE;
}

LRESULT CFolderTreePane::OnSelChanged(int, LPNMHDR header, BOOL&)
{
    ReportSelection(reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem);
    return 0;
}

LRESULT CFolderTreePane::OnItemExpanding(int, LPNMHDR header, BOOL&)
{
    const auto* change = reinterpret_cast<NMTREEVIEWA*>(header);
    const TVITEMA& item = change->itemNew;
    if ((change->action & (TVE_EXPAND | TVE_COLLAPSE)) == TVE_COLLAPSE) {
        // The tree moves a hidden selection to the closing item without telling anyone: that
        // move is made here, reported; when it cannot be made the item stays open.
        if (SelectBeforeCollapse(item.hItem))
            return 0;
        // The tree may close the item all the same; once it is done the selection is put right.
        ::PostMessageA(m_hWnd, kFollowSelectionMessage, 0, 0);
        return TRUE;
    }
    const TreeItemData* record = RecordOf(item);
    if (!record)
        return 0;
    ScopedWaitCursor wait; // a large or slow folder makes the read long
    ComRef<IShellFolder> folder;
    const HRESULT bound =
        record->m_parentFolder->BindToObject(record->m_relPidl, nullptr, IID_IShellFolder, folder.put_void());
    if (FAILED(bound))
        return bound; // non-zero: the item stays closed
    if (!folder)
        return E_FAIL;
    // Read again on every opening, so that folders made or removed since show as they are.
    if (item.state & TVIS_EXPANDEDONCE)
        RefreshChildFolders(folder.get(), record->m_absPidl, item.hItem);
    else
        AddChildFolders(folder.get(), record->m_absPidl, item.hItem);
    return 0;
}

LRESULT CFolderTreePane::OnFollowSelection(UINT, WPARAM, LPARAM, BOOL&)
{
    FollowSelection(nullptr);
    return 0;
}

LRESULT CFolderTreePane::OnItemExpanded(int, LPNMHDR header, BOOL& bHandled)
{
    FollowSelection(reinterpret_cast<NMTREEVIEWA*>(header)->itemNew.hItem);
    bHandled = FALSE; // the owner sees it too
    return 0;
}

LRESULT CFolderTreePane::OnDeleteItem(int, LPNMHDR header, BOOL&)
{
    const TVITEMA& old = reinterpret_cast<NMTREEVIEWA*>(header)->itemOld;
    if (old.hItem && old.hItem == m_reported) {
        m_reported = nullptr;
        m_reportedGone = true;
    }
    auto* record = reinterpret_cast<TreeItemData*>(old.lParam);
    if (!record)
        return 0;
    ComRef<IMalloc> malloc;
    if (FAILED(SHGetMalloc(malloc.put())) || !malloc)
        return 0;
    TreeRecord owned(record, RecordFree{malloc.get()});
    return 0;
}

LRESULT CFolderTreePane::OnOtherNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled)
{
    // The owner's map sees the message as the pane got it, with the pane's window.
    LRESULT result = 0;
    if (m_owner && ::IsWindow(m_owner->m_hWnd) &&
        framework::CallMessageMap(*m_owner, m_owner->m_pCurrentMsg, m_hWnd, uMsg, wParam, lParam, result, 0))
        return result;
    bHandled = FALSE;
    return 0;
}
