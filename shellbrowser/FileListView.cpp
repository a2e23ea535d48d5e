// The file list: binding a folder, listing its image files and answering the list's requests.
#include "shellbrowser/FileListView.h"

#include "base/PathHelpers.h"
#include "base/SupportedExtensions.h"
#include "shellbrowser/ComRef.h"
#include "shellbrowser/FileListText.h"

#include <memory>
#include <new>

namespace {

constexpr ULONG kListedAttributes = SFGAO_LINK | SFGAO_SHARE | SFGAO_READONLY | SFGAO_HIDDEN | SFGAO_FOLDER |
                                    SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR;

// The record's file as a path. Asked of the listed folder with the file's own item, which gives the
// name the desktop gives for the absolute list without binding every level again on each request
// (under Wine that costs milliseconds per level in a large folder).
bool ParsingNameOf(const ListItemData& record, char* path)
{
    if (record.m_parentFolder && record.m_relPidl)
        return GetItemDisplayName(record.m_parentFolder, record.m_relPidl.get(), SHGDN_FORPARSING, path);
    if (!record.m_absPidl)
        return false; // with no list the desktop would name itself
    ComRef<IShellFolder> desktop;
    return SUCCEEDED(SHGetDesktopFolder(desktop.put())) && desktop &&
           GetItemDisplayName(desktop.get(), record.m_absPidl.get(), SHGDN_FORPARSING, path);
}

bool HasSupportedExtension(const char* name)
{
    return IsSupportedExtension(SplitPath(name).ext.c_str());
}

// The cell text of sub-item for a file the file system still has. A record whose absolute list could
// not be made leaves the shell's cells unwritten.
void CellText(int subItem, const ListItemData& record, const WIN32_FILE_ATTRIBUTE_DATA& file, char* out, int capacity)
{
    SHFILEINFOA info = {};
    const auto pidl = reinterpret_cast<LPCSTR>(record.m_absPidl.get());
    char text[96];
    switch (subItem) {
    case 0:
        if (pidl && SHGetFileInfoA(pidl, 0, &info, sizeof(info), SHGFI_PIDL | SHGFI_DISPLAYNAME))
            CopyCellText(out, capacity, info.szDisplayName);
        break;
    case 1:
        FormatSizeText((static_cast<ULONGLONG>(file.nFileSizeHigh) << 32) | file.nFileSizeLow, text, sizeof(text));
        CopyCellText(out, capacity, text);
        break;
    case 2:
        if (pidl && SHGetFileInfoA(pidl, 0, &info, sizeof(info), SHGFI_PIDL | SHGFI_TYPENAME))
            CopyCellText(out, capacity, info.szTypeName);
        break;
    case 3:
        FormatModifiedText(file.ftLastWriteTime, text, sizeof(text));
        CopyCellText(out, capacity, text);
        break;
    default:
        CopyCellText(out, capacity, "No data");
        break;
    }
}

} // namespace

ListItemData::~ListItemData()
{
    m_relPidl.reset();
    m_absPidl.reset();
    if (m_parentFolder)
        m_parentFolder->Release();
}

int CFileListView::InitImageLists()
{
    if (!(GetStyle() & LVS_SHAREIMAGELISTS))
        ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, GetStyle() | LVS_SHAREIMAGELISTS);
    SHFILEINFOA info = {};
    auto smallIcons = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA("C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(smallIcons));
    auto largeIcons = reinterpret_cast<HIMAGELIST>(SHGetFileInfoA("C:\\", 0, &info, sizeof(info), SHGFI_SYSICONINDEX));
    SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(largeIcons));
    return 1;
}

int CFileListView::ShowFolder(LPCITEMIDLIST absPidl)
{
    // No list names no folder: only the empty list is the desktop.
    if (!absPidl)
        return 0;
    ComRef<IShellFolder> folder;
    if (FAILED(SHGetDesktopFolder(folder.put())) || !folder)
        return 0;
    // Down from the desktop, each item bound from the folder reached before it.
    for (LPCITEMIDLIST item = absPidl; CountPidlItems(item) > 0; item = GetNextItemId(item)) {
        CPidl one(CloneFirstPidlItem(item));
        if (!one || CountPidlItems(one.get()) == 0)
            return 0;
        ComRef<IShellFolder> child;
        if (FAILED(folder->BindToObject(one.get(), nullptr, IID_IShellFolder, child.put_void())) || !child)
            return 0;
        folder = std::move(child);
    }
    return FillFromFolder(folder.get(), absPidl);
}

int CFileListView::FillFromFolder(IShellFolder* folder, LPCITEMIDLIST absPidl)
{
    SetRedraw(FALSE);
    SendMessage(LVM_DELETEALLITEMS);
    ComRef<IEnumIDList> items;
    // Non-folders only, and without SHCONTF_INCLUDEHIDDEN: hidden files stay out.
    if (folder && SUCCEEDED(folder->EnumObjects(nullptr, SHCONTF_NONFOLDERS, items.put())) && items) {
        LPITEMIDLIST next = nullptr;
        ULONG fetched = 0;
        while (items->Next(1, &next, &fetched) == S_OK && fetched == 1) {
            CPidl item(next);
            // An item that fails (out of memory) is left out; the list still gets its redrawing back.
            framework::Guarded([&] { AddItem(folder, absPidl, item.get()); }, [] {});
            next = nullptr;
        }
    }
    items.reset();
    SetRedraw(TRUE);
    Invalidate(TRUE);
    return 1;
}

void CFileListView::AddItem(IShellFolder* folder, LPCITEMIDLIST absPidl, LPCITEMIDLIST item)
{
    ULONG attributes = kListedAttributes;
    if (FAILED(folder->GetAttributesOf(1, &item, &attributes)))
        attributes = 0;
    char name[kDisplayNameCapacity];
    if (!GetItemDisplayName(folder, item, SHGDN_FORPARSING, name) || !HasSupportedExtension(name))
        return;

    std::unique_ptr<ListItemData> record(new (std::nothrow) ListItemData);
    if (!record)
        return;
    folder->AddRef();
    record->m_parentFolder = folder;
    record->m_absPidl = ClonePidl(absPidl);
    record->m_absPidl.Append(item);
    record->m_relPidl = ClonePidl(item);
    record->m_attributes = attributes;

    LVITEMA row = {};
    row.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    row.iItem = static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
    row.pszText = LPSTR_TEXTCALLBACKA;
    row.iImage = I_IMAGECALLBACK;
    row.lParam = reinterpret_cast<LPARAM>(record.get());
    // A shared link shows the link's overlay: it says more about where the file lives.
    const UINT overlay = (attributes & SFGAO_LINK) ? 2 : (attributes & SFGAO_SHARE) ? 1 : 0;
    if (overlay) {
        row.mask |= LVIF_STATE;
        row.stateMask = LVIS_OVERLAYMASK;
        row.state = INDEXTOOVERLAYMASK(overlay);
    }
    if (SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)) != -1)
        record.release(); // the list owns it now, until LVN_DELETEITEM
}

LRESULT CFileListView::OnDeleteItem(int, LPNMHDR header, BOOL&)
{
    delete reinterpret_cast<ListItemData*>(reinterpret_cast<NMLISTVIEW*>(header)->lParam);
    return 0;
}

LRESULT CFileListView::OnStyleChanged(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    const LRESULT result = DefWindowProc(message, wParam, lParam);
    const auto* change = reinterpret_cast<const STYLESTRUCT*>(lParam);
    if (wParam == static_cast<WPARAM>(GWL_STYLE) && change &&
        ((change->styleOld ^ change->styleNew) & LVS_TYPEMASK))
        InvalidateRect(nullptr, TRUE);
    return result;
}

LRESULT CFileListView::OnItemChanged(int, LPNMHDR header, BOOL&)
{
    const auto* change = reinterpret_cast<NMLISTVIEW*>(header);
    // A change for all items (-1) or of an item without a record names no file.
    const auto* record = reinterpret_cast<const ListItemData*>(change->lParam);
    if (change->iItem < 0 || !record || !(change->uNewState & LVIS_FOCUSED))
        return 0;
    char path[kDisplayNameCapacity];
    if (ParsingNameOf(*record, path) && m_listener)
        m_listener->OnFileSelected(m_hWnd, 1, nullptr, path);
    return 0;
}

LRESULT CFileListView::OnGetDispInfo(int, LPNMHDR header, BOOL&)
{
    auto* request = reinterpret_cast<NMLVDISPINFOA*>(header);
    LVITEMA& item = request->item;
    const auto* record = reinterpret_cast<const ListItemData*>(item.lParam);
    if (!record)
        return 0;
    // Nothing is kept between requests: the file is named and looked up afresh every time. The
    // lookup takes the name literally, so a "?" or "*" in it never reaches another file.
    char path[kDisplayNameCapacity];
    WIN32_FILE_ATTRIBUTE_DATA file = {};
    if (!ParsingNameOf(*record, path) || !GetFileAttributesExA(path, GetFileExInfoStandard, &file)) {
        if (item.mask & LVIF_TEXT)
            CopyCellText(item.pszText, item.cchTextMax, " ");
        return 0;
    }
    if (item.mask & LVIF_TEXT)
        CellText(item.iSubItem, *record, file, item.pszText, item.cchTextMax);
    if ((item.mask & LVIF_IMAGE) && record->m_absPidl) {
        // Only a link asks for the link overlay: Wine answers that flag with a picture of the overlay
        // alone for every other file.
        UINT flags = SHGFI_PIDL | SHGFI_SYSICONINDEX | SHGFI_SMALLICON;
        if (record->m_attributes & SFGAO_LINK)
            flags |= SHGFI_LINKOVERLAY;
        SHFILEINFOA info = {};
        if (SHGetFileInfoA(reinterpret_cast<LPCSTR>(record->m_absPidl.get()), 0, &info, sizeof(info), flags))
            item.iImage = info.iIcon;
    }
    return 0;
}
