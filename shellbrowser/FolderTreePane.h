// The folder tree pane: a window holding one tree view of the shell's folders. An item's children
// are enumerated the first time it is expanded; a new selection is told to the pane's listener.
#pragma once

#include "framework/WindowImpl.h"
#include "shellbrowser/SelectListeners.h"

#include <commctrl.h>
#include <shlobj.h>

// One per tree item, in the item's lParam: allocated with the shell's allocator when the item is
// made and freed with it when the tree reports the item's deletion (also when the tree goes).
struct TreeItemData {
    IShellFolder* m_parentFolder; // the folder that contains the item; one reference held
    LPITEMIDLIST m_relPidl;       // the item's one-item list relative to m_parentFolder
    LPITEMIDLIST m_absPidl;       // the item's list from the desktop; null when it could not be made
};

// Records made and not yet freed, in the whole process.
int LiveTreeItemDataCount();

// The image and the selected image of an item, indexes into the system's small icon list: 0 for
// both when the item has no absolute list (none is ever given to the shell's lookup).
struct TreeItemIcons {
    int image;
    int selectedImage;
};
TreeItemIcons GetTreeItemIcons(LPCITEMIDLIST absPidl);

// Created as a child of the splitter with WS_CHILD | WS_VISIBLE; the tree fills the pane.
class CFolderTreePane : public CWindowImpl<CFolderTreePane, CWindow, CFrameWinTraits> {
public:
    HWND m_tree = nullptr;                       // the tree view; none until the pane is created
    CWindowImplRoot<CWindow>* m_owner = nullptr; // gets the tree notifications the pane leaves alone
    IFolderSelectListener* m_listener = nullptr; // told about selections; not owned

    BEGIN_MSG_MAP(CFolderTreePane)
        MESSAGE_HANDLER(WM_CREATE, OnCreate)
        MESSAGE_HANDLER(WM_SIZE, OnSize)
        NOTIFY_CODE_HANDLER(TVN_SELCHANGEDA, OnSelChanged)
        NOTIFY_CODE_HANDLER(TVN_ITEMEXPANDINGA, OnItemExpanding)
        NOTIFY_CODE_HANDLER(TVN_DELETEITEMA, OnDeleteItem)
        MESSAGE_HANDLER(WM_NOTIFY, OnOtherNotify)
    END_MSG_MAP()

    // Inserts folder's sub-folders under parent, in the folder's order; absPidl is the folder's
    // absolute list (null for the desktop). When no item counts as a folder, parent loses its
    // expand button. Returns the code of the last attribute query (the enumeration's without
    // items); E_FAIL when an item's name or record could not be made, keeping what was inserted.
    HRESULT AddChildFolders(IShellFolder* folder, LPCITEMIDLIST absPidl, HTREEITEM parent);

    // A new absolute list of item (relative to folder) made from its parsing name, owned by the
    // caller and freed with the shell's allocator; null when the name cannot be had or parsed.
    static LPITEMIDLIST GetItemPidl(IShellFolder* folder, LPCITEMIDLIST relPidl);

    // The start-up fill: the system's small icons, the desktop's folders as the top level, and the
    // first of them expanded and selected (the listener hears of it).
    void InitFolderTree();

    LRESULT OnItemExpanding(int, LPNMHDR header, BOOL&);
    LRESULT OnDeleteItem(int, LPNMHDR header, BOOL&);

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnSize(UINT, WPARAM wParam, LPARAM, BOOL& bHandled);
    LRESULT OnSelChanged(int, LPNMHDR header, BOOL&);
    LRESULT OnOtherNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, BOOL& bHandled);
};
