// The folder tree pane: its tree control, the item records, the fill on first expansion and the
// selection report.
#include "shellbrowser/FolderTreePane.h"

#include "shellbrowser/ComRef.h"
#include "shellbrowser/Pidl.h"

#include <memory>
#include <new>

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

// Inserts one enumerated folder under parent; false when its name or record could not be made.
bool InsertFolder(HWND tree, IMalloc* malloc, IShellFolder* folder, LPCITEMIDLIST folderPidl, LPCITEMIDLIST item,
                  ULONG attributes, HTREEITEM parent)
{
    TVINSERTSTRUCTA insert = {};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST; // behind the one inserted before: the folder's own order
    TVITEMA& entry = insert.item;
    entry.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    if (attributes & SFGAO_HASSUBFOLDER) {
        // An expand button before the children are known.
        entry.mask |= TVIF_CHILDREN;
        entry.cChildren = 1;
    }
    TreeRecord record = NewRecord(malloc);
    if (!record)
        return false;
    char name[kDisplayNameCapacity];
    if (!GetItemDisplayName(folder, item, SHGDN_NORMAL, name))
        return false;
    // For the top level (no folder list) the item alone is its absolute list.
    ShellPidl absPidl(ConcatPidls(folderPidl, item), ShellFree{malloc});
    const TreeItemIcons icons = GetTreeItemIcons(absPidl.get());
    record->m_relPidl = CloneFirstPidlItem(malloc, item);
    if (!record->m_relPidl)
        return false;
    folder->AddRef();
    record->m_parentFolder = folder;
    record->m_absPidl = absPidl.release();
    entry.pszText = name;
    entry.iImage = icons.image;
    entry.iSelectedImage = icons.selectedImage;
    entry.lParam = reinterpret_cast<LPARAM>(record.get());
    if (SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)))
        record.release(); // the tree's now, until TVN_DELETEITEMA
    return true;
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

HRESULT CFolderTreePane::AddChildFolders(IShellFolder* folder, LPCITEMIDLIST absPidl, HTREEITEM parent)
{
    ComRef<IMalloc> malloc;
    HRESULT result = SHGetMalloc(malloc.put());
    if (FAILED(result) || !malloc)
        return FAILED(result) ? result : E_FAIL;
    ComRef<IEnumIDList> items;
    // The pane window owns whatever the shell has to ask the user; hidden items are not asked for.
    result = folder->EnumObjects(m_hWnd, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, items.put());
    if (FAILED(result))
        return result;
    int counted = 0;
    LPITEMIDLIST next = nullptr;
    ULONG fetched = 0;
    while (items && items->Next(1, &next, &fetched) == S_OK) {
        ShellPidl item(next, ShellFree{malloc.get()});
        next = nullptr;
        LPCITEMIDLIST one = item.get();
        ULONG attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER;
        result = folder->GetAttributesOf(1, &one, &attributes);
        if (FAILED(result) || !(attributes & (SFGAO_FOLDER | SFGAO_HASSUBFOLDER)))
            continue;
        ++counted;
        // An item with sub-folders that is no folder itself keeps its parent's button but is not shown.
        if (!(attributes & SFGAO_FOLDER))
            continue;
        if (!InsertFolder(m_tree, malloc.get(), folder, absPidl, one, attributes, parent))
            return E_FAIL;
    }
    items.reset();
    if (counted == 0) {
        TVITEMA entry = {};
        entry.mask = TVIF_HANDLE | TVIF_CHILDREN;
        entry.hItem = parent;
        entry.cChildren = 0;
        ::SendMessageA(m_tree, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&entry));
    }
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
    WCHAR wide[kDisplayNameCapacity];
    if (!MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, name, -1, wide, kDisplayNameCapacity))
        return nullptr;
    ULONG eaten = 0;
    LPITEMIDLIST list = nullptr;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide, &eaten, &list, nullptr))) {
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

LRESULT CFolderTreePane::OnSelChanged(int, LPNMHDR header, BOOL&)
{
    const TVITEMA& item = reinterpret_cast<NMTREEVIEWA*>(header)->itemNew;
    const TreeItemData* record = RecordOf(item);
    // No item (a cleared selection) or one that is not ours names no folder.
    if (!m_listener || !item.hItem || !record)
        return 0;
    char path[kDisplayNameCapacity];
    if (!GetItemDisplayName(record->m_parentFolder, record->m_relPidl, SHGDN_FORPARSING, path))
        return 0;
    ShellPidl list(GetItemPidl(record->m_parentFolder, record->m_relPidl));
    m_listener->OnFolderSelected(m_hWnd, 1, list.get(), path);
    return 0;
}

LRESULT CFolderTreePane::OnItemExpanding(int, LPNMHDR header, BOOL&)
{
    const TVITEMA& item = reinterpret_cast<NMTREEVIEWA*>(header)->itemNew;
    // Enumerated once only, whether the item opens or closes.
    if (item.state & TVIS_EXPANDEDONCE)
        return 0;
    const TreeItemData* record = RecordOf(item);
    if (!record)
        return 0;
    ComRef<IShellFolder> folder;
    const HRESULT bound =
        record->m_parentFolder->BindToObject(record->m_relPidl, nullptr, IID_IShellFolder, folder.put_void());
    if (FAILED(bound))
        return bound; // non-zero: the item stays closed
    if (!folder)
        return E_FAIL;
    AddChildFolders(folder.get(), record->m_absPidl, item.hItem);
    return 0;
}

LRESULT CFolderTreePane::OnDeleteItem(int, LPNMHDR header, BOOL&)
{
    auto* record = reinterpret_cast<TreeItemData*>(reinterpret_cast<NMTREEVIEWA*>(header)->itemOld.lParam);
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
