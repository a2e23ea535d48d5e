// The file list: a subclassed list view that lists the supported image files of one shell folder,
// answers its Name, Size, Type and Modified cells and icons on request, and reports the focused file.
#pragma once

#include "framework/WindowImpl.h"
#include "shellbrowser/Pidl.h"
#include "shellbrowser/SelectListeners.h"

#include <commctrl.h>

// One per list item, in the item's lParam: made when the file is listed, destroyed when the list
// reports the item's deletion.
struct ListItemData {
    ListItemData() = default;
    ~ListItemData();
    ListItemData(const ListItemData&) = delete;
    ListItemData& operator=(const ListItemData&) = delete;

    IShellFolder* m_parentFolder = nullptr; // the listed folder; one reference held
    CPidl m_absPidl;                        // the folder's absolute list followed by the file's item
    CPidl m_relPidl;                        // the file's item, relative to m_parentFolder
    ULONG m_attributes = 0;                 // as the folder gave them when the file was listed
};

// Needs its parent to reflect notifications back (OCM_NOTIFY), LVS_SHAREIMAGELISTS and the system
// image lists (InitImageLists), and the four report columns inserted by its owner.
class CFileListView : public CWindowImpl<CFileListView> {
public:
    IFileSelectListener* m_listener = nullptr; // not owned

    BEGIN_MSG_MAP(CFileListView)
        MESSAGE_HANDLER(WM_STYLECHANGED, OnStyleChanged)
        REFLECTED_NOTIFY_CODE_HANDLER(LVN_GETDISPINFOA, OnGetDispInfo)
        REFLECTED_NOTIFY_CODE_HANDLER(LVN_DELETEITEM, OnDeleteItem)
        REFLECTED_NOTIFY_CODE_HANDLER(LVN_ITEMCHANGED, OnItemChanged)
        DEFAULT_REFLECTION_HANDLER()
    END_MSG_MAP()

    // Gives the list the system's small and large icon lists, which it must never destroy. Returns 1.
    int InitImageLists();

    // Lists the supported files of the folder named by an absolute list (lent, not taken over),
    // binding from the desktop one item at a time; the empty list is the desktop. Returns 1 when the
    // folder was reached and listed; 0, listing nothing, for no list or a folder that cannot be reached.
    int ShowFolder(LPCITEMIDLIST absPidl);

    // Replaces the items with folder's supported image files, in the folder's order. absPidl is the
    // folder's absolute list (null taken as the empty list). Returns 1.
    int FillFromFolder(IShellFolder* folder, LPCITEMIDLIST absPidl);

    LRESULT OnGetDispInfo(int, LPNMHDR header, BOOL&);
    LRESULT OnItemChanged(int, LPNMHDR header, BOOL&);
    LRESULT OnDeleteItem(int, LPNMHDR header, BOOL&);
    // A new view type repaints the whole list: the list view leaves the old view's pixels.
    LRESULT OnStyleChanged(UINT, WPARAM wParam, LPARAM lParam, BOOL&);

private:
    // Inserts one enumerated item when its name has a supported extension.
    void AddItem(IShellFolder* folder, LPCITEMIDLIST absPidl, LPCITEMIDLIST item);
};
